/*
 * Tests components that drive visuals, sounds and haptics over time: button press scaling,
 * particle seeds, a fading popover, fireworks sounds and animation events called by name. The base
 * fixture gives them a world with a fixed frame length and an audio controller that records what
 * is played. Objects that act on being enabled are created inactive, filled in and activated
 * afterwards. The popover tests record a sample after each frame and then check the whole curve of
 * the fade.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/routines/coroutine_runner.h"
#include "platform/engine/animation/named_methods.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/pointer_event_data.h"
#include "platform/sdk/haptics.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/haptics/ui_haptic_constant_runner.h"
#include "ui/views/button_animations_controller.h"
#include "ui/views/concept_quest_popover_fade_animation.h"
#include "ui/views/game_win_screen_animations.h"
#include "ui/views/random_visuals.h"

namespace pev {
namespace {

// Frames of an eighth of a second, so the waits land on exact frames.
class AnimationBridgesTest : public ::testing::Test {
  protected:
    // An eighth is exact in binary floating point, so adding up frames brings no rounding error.
    static constexpr double kFrame = 0.125;

    test::EngineWorld world{kFrame};
    test::LogCapture log;
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
};

TEST_F(AnimationBridgesTest, PressScalesTheBackgroundOnlyWhileTheButtonIsInteractable) {
    auto* go = engine::GameObject::Create("Button");
    auto* button = go->AddComponent<engine::Button>();
    auto* background = engine::GameObject::Create("Background")->transform();
    auto* press = go->AddComponent<ButtonAnimationsController>();
    press->buttonBackground = engine::Ref<engine::Transform>(background);
    press->scaleSize = 0.8f;
    // Two frames long; each run of 0.5 seconds is four frames, so the scaling is over before it is
    // checked.
    press->animationDuration = 0.25f;
    engine::PointerEventData pointer;

    button->SetInteractable(false);
    press->OnPointerDown(pointer);
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(background->localScale().x, 1.0f);
    background->SetLocalScale(0.5f);  // as left by something else: release must not touch it
    // The press was ignored because the button was off, so there is nothing to undo. A release
    // that always restored the scale would turn 0.5 into 1.
    press->OnPointerUp(pointer);
    press->OnPointerExit(pointer);
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(background->localScale().x, 0.5f);

    background->SetLocalScale(1.0f);
    button->SetInteractable(true);
    press->OnPointerDown(pointer);
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(background->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(background->localScale().y, 0.8f);
    EXPECT_FLOAT_EQ(background->localScale().z, 0.8f);
    // Leaving with the pointer ends an accepted press just as a release does, and the scale goes
    // back to 1.
    press->OnPointerExit(pointer);
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(background->localScale().x, 1.0f);
}

struct Pairing {
    int particles, shadows;
    bool reseeds;
};

TEST_F(AnimationBridgesTest, ShadowSeedsPairByIndexAndOnlyWhenTheListsMatch) {
    // Two effects with one shadow and two empty lists must leave the systems as they were; only
    // two with two gives new seeds.
    for (const auto& c : {Pairing{2, 1, false}, Pairing{0, 0, false}, Pairing{2, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.particles) + " effects, " + std::to_string(c.shadows) +
                     " shadows");
        auto* go = engine::GameObject::Create("Effects");
        // Kept inactive until both lists are filled, because the seeding happens on activation.
        go->SetActive(false);
        auto* seeder = go->AddComponent<ParticleShadowSeed>();
        auto system = [&](const char* name) {
            auto* ps = engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
            // Stopped and cleared before it gets seed 7, so the unchanged cases have a known seed
            // and state to compare with.
            ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            ps->SetRandomSeed(7);
            return ps;
        };
        // Effects go in first and shadows after them, so with two of each the pairs are 0 with 2
        // and 1 with 3.
        std::vector<engine::ParticleSystem*> all;
        for (int i = 0; i < c.particles; ++i) {
            all.push_back(system("Effect"));
            seeder->particles.emplace_back(all.back());
        }
        for (int i = 0; i < c.shadows; ++i) {
            all.push_back(system("Shadow"));
            seeder->shadowParticles.emplace_back(all.back());
        }

        go->SetActive(true);
        if (!c.reseeds) {
            for (auto* ps : all) {
                EXPECT_EQ(ps->randomSeed(), 7u);
                EXPECT_TRUE(ps->useAutoRandomSeed());
                EXPECT_TRUE(ps->isStopped());
            }
            // The checks below index up to all[3], which exists only in the case with two effects
            // and two shadows.
            continue;
        }
        const auto first = all[0]->randomSeed();
        EXPECT_EQ(all[2]->randomSeed(), first);  // effect 0 and shadow 0
        EXPECT_EQ(all[3]->randomSeed(), all[1]->randomSeed());
        EXPECT_LT(first, 2147483647u);
        for (auto* ps : all) {
            EXPECT_FALSE(ps->useAutoRandomSeed());
            EXPECT_TRUE(ps->isPlaying());
        }
        // Each enabling gives a new pattern.
        go->SetActive(false);
        // Activating again must draw a new seed, and the shadow must receive that same new one, or
        // the two would drift apart.
        go->SetActive(true);
        EXPECT_NE(all[0]->randomSeed(), first);
        EXPECT_EQ(all[2]->randomSeed(), all[0]->randomSeed());
    }
}

// One frame's look at the popover.
struct Sample {
    double time;
    float alpha;
    bool active;
};

class PopoverFadeTest : public AnimationBridgesTest {
  protected:
    static constexpr float kFade = 0.25f;  // two frames
    static constexpr float kStay = 0.5f;   // four frames

    // The object is inactive before the component is added, so the references and durations are in
    // place when it is first enabled.
    void SetUp() override {
        popover = engine::GameObject::Create("QuestPopover");
        popover->SetActive(false);
        group = popover->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        fade = popover->AddComponent<ConceptQuestPopoverFadeAnimation>();
        fade->_canvasGroup = engine::Ref<engine::CanvasGroup>(group);
        fade->_fadeDuration = kFade;
        fade->_stayOpenDuration = kStay;
    }
    // Enables the popover and watches it frame by frame until it has switched itself off.
    std::vector<Sample> ShowAndWatch() {
        popover->SetActive(true);
        std::vector<Sample> samples;
        // At most 40 frames, or 5 seconds. If the popover never switches off, the last sample is
        // still active and the check on it fails instead of the loop running forever.
        for (int frame = 1; frame <= 40 && popover->activeSelf(); ++frame) {
            world.RunFrame();
            samples.push_back({frame * kFrame, group->alpha(), popover->activeSelf()});
        }
        return samples;
    }
    // One index moves through the samples in three stages: rising alpha, full alpha, falling
    // alpha. Each stage starts where the one before stopped. The function returns void because the
    // ASSERT macros leave it with a plain return.
    static void ExpectInStayOutOff(const std::vector<Sample>& samples) {
        ASSERT_FALSE(samples.empty());
        ASSERT_FALSE(samples.back().active) << "the popover switches itself off";
        EXPECT_FLOAT_EQ(samples.back().alpha, 0.0f);
        std::size_t i = 0;
        for (float last = 0; i < samples.size() && samples[i].alpha < 1.0f; ++i) {
            EXPECT_GE(samples[i].alpha, last) << "fading in at " << samples[i].time;
            last = samples[i].alpha;
        }
        ASSERT_LT(i, samples.size()) << "the alpha reaches 1";
        EXPECT_NEAR(samples[i].time, kFade, kFrame + 1e-6);
        const double stayStart = samples[i].time;
        // The empty loop steps over the samples at full alpha, so i ends at the first one of the
        // fade-out and i - 1 is the last one of the stay.
        for (; i < samples.size() && samples[i].alpha == 1.0f; ++i) {
        }
        ASSERT_LT(i, samples.size());
        EXPECT_GE(samples[i - 1].time - stayStart, kStay - 1e-6) << "stays for its time";
        for (float last = 1; i < samples.size(); ++i) {
            EXPECT_LE(samples[i].alpha, last) << "fading out at " << samples[i].time;
            last = samples[i].alpha;
        }
        // The tween's one-frame-late resume makes the whole show a frame or two longer.
        EXPECT_LE(samples.back().time, kFade + kStay + kFade + 3 * kFrame);
    }

    engine::GameObject* popover = nullptr;
    engine::CanvasGroup* group = nullptr;
    ConceptQuestPopoverFadeAnimation* fade = nullptr;
};

TEST_F(PopoverFadeTest, FadesInStaysFadesOutAndSwitchesOffEachTimeItIsEnabled) {
    ExpectInStayOutOff(ShowAndWatch());
    // The second run starts from what the first one left behind, so it also shows that nothing has
    // to be reset by hand.
    ExpectInStayOutOff(ShowAndWatch());  // enabled again after hiding itself
}

TEST_F(PopoverFadeTest, HiddenDuringItsFadeOutAndShownAgainItPlaysTheWholeShow) {
    popover->SetActive(true);
    // Into the fade-out: past full alpha and falling.
    ASSERT_TRUE(world.RunUntil([&] { return group->alpha() == 1.0f; }, 10));
    ASSERT_TRUE(world.RunUntil([&] { return group->alpha() < 1.0f; }, 10));
    ASSERT_TRUE(popover->activeSelf());
    popover->SetActive(false);
    // The stopped fade-out does not switch off the shown-again popover before its stay ends.
    const auto samples = ShowAndWatch();
    ExpectInStayOutOff(samples);
    // ShowAndWatch counts time from the second activation. A leftover of the first fade-out would
    // end the show before 0.25 + 0.5 = 0.75 seconds.
    EXPECT_GE(samples.back().time, kFade + kStay);
}

TEST_F(AnimationBridgesTest, FireworksPlayEverySecondUntilDeactivatedAndNeverRestart) {
    auto* screen = engine::GameObject::Create("WinScreen");
    screen->SetActive(false);
    // No container is used here, so Construct is called by hand, before the activation that leads
    // to Start.
    screen->AddComponent<GameWinScreenFireworksSound>()->Construct(audio);
    screen->SetActive(true);
    world.RunFrame();  // Start
    // One sound at the start and one after each full second gives three within 2.05 seconds. The
    // extra 0.05 keeps the third from falling right on the limit.
    world.RunSeconds(2.05);
    EXPECT_EQ(audio->played, (std::vector<std::string>(3, "WinScreenSounds/Fireworks")));
    screen->SetActive(false);
    world.RunSeconds(2);
    screen->SetActive(true);
    // Two more seconds would add sounds if activation started them again; the count staying at 3
    // shows that it does not.
    world.RunSeconds(2);
    EXPECT_EQ(audio->played.size(), 3u);
}

TEST_F(AnimationBridgesTest, AnimationEventsAreCalledByNameAndTheStarsStartTheWinHaptics) {
    auto device = std::make_shared<sdk::LocalHaptics>();
    // The haptics instance and the runner's lock are static and outlive this test. Both are put
    // into a known state here and reset at the end, so that other tests do not inherit them.
    sdk::IHaptics::SetInstance(device);
    UIHapticConstantRunner::ResetLockForTests();
    auto settings = std::make_shared<SettingsDataModel>();
    settings->SetVibration(true);
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    UIHapticConstantAsset preset;
    // A single entry, which matches the single vibration expected after the star event.
    preset.hapticConstants = {{0.6f, 0.4f, 0.1f}};

    auto* screen = engine::GameObject::Create("WinScreen");
    auto* relay = screen->AddComponent<GameWinScreenAnimationEventTrigger>();
    relay->_audioController = audio;
    auto* haptics = screen->AddComponent<GameWinScreenAnimationHaptics>();
    haptics->gameWinScreenAnimationEventTrigger =
        engine::Ref<GameWinScreenAnimationEventTrigger>(relay);
    haptics->hapticConstantAsset = engine::Ref<UIHapticConstantAsset>(&preset);
    haptics->_settingsDataModel = settings;
    haptics->coroutineRunner = engine::Ref<CoroutineRunner>(runner);
    // The star event reaches the haptics only through this subscription, so the frame has to run
    // before the first Invoke.
    world.RunFrame();  // Start subscribes

    auto& messages = engine::MessageTable::Instance();
    // True means that the name was found and called. It says nothing about a sound, which is why
    // the recorded list is checked separately.
    EXPECT_TRUE(messages.Invoke(*relay, "TriggerGameWinSound"));
    EXPECT_TRUE(messages.Invoke(*relay, "TriggerFireworksSound"));
    EXPECT_TRUE(audio->played.empty());  // both have their own players
    EXPECT_TRUE(device->Vibrations().empty());
    EXPECT_TRUE(messages.Invoke(*relay, "TriggerWinScreenStarSound"));
    EXPECT_EQ(audio->played, std::vector<std::string>{"WinScreenSounds/WinStars"});
    // No frame has run since the event, so the first vibration must be sent during the call
    // itself.
    EXPECT_EQ(device->Vibrations().size(), 1u);

    EXPECT_FALSE(messages.Invoke(*relay, "TriggerNothing"));  // not offered: not called

    sdk::IHaptics::SetInstance(nullptr);
    UIHapticConstantRunner::ResetLockForTests();
}

}  // namespace
}  // namespace pev
