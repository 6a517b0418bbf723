/*
 * These tests drive an animator frame by frame and check its state machine, clip events,
 * cross-fades, behaviour when disabled, and the loading of clips and controllers from JSON. The
 * fixture builds a controller in memory, validates it and gives it to an Animator on the same
 * object as a WinScreen, which records the calls made by clip events. The world is stepped in
 * frames of 0.1 s, so with clips of 1 s a frame at speed 1 adds 0.1 to the normalised time. A
 * change asked for through a parameter shows after the next frame, while Play switches the state
 * at once.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/animation/animation_types.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/named_methods.h"
#include "platform/engine/asset_library.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

// A screen whose clips call back into it.
class WinScreen : public Behaviour {
  public:
    // Keeps the calls in order. The three methods take nothing, a string and an int, so the
    // entries also show which value of an event was passed on.
    std::vector<std::string> calls;
    void TriggerWinSound() { calls.push_back("sound"); }
    void TakePhoto(const std::string& who) { calls.push_back("photo " + who); }
    void Stars(int n) { calls.push_back("stars " + std::to_string(n)); }
};

// Idle (loops, 1 s) -> Show (1 s, events) on trigger "Show"; Show -> Idle at its end;
// any state -> Hidden while bool "Hidden"; Idle -> Fast when float "Speed" > 2.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        // Clip events name their methods by text, so the methods have to be in the shared table
        // before an event is due. The constructor runs for each test and simply registers them
        // again.
        MessageTable::Instance().Register<WinScreen>("TriggerWinSound",
                                                     &WinScreen::TriggerWinSound);
        MessageTable::Instance().Register<WinScreen>("TakePhoto", &WinScreen::TakePhoto);
        MessageTable::Instance().Register<WinScreen>("Stars", &WinScreen::Stars);

        idle = Clip("Idle", 1.0f, true);
        show = Clip("Show", 1.0f, false);
        // The values after the method name are a float, an int and a string; the parameter type of
        // the method decides which one it gets. Stars receives 3, and TakePhoto below receives
        // "teddy".
        show->AddEvent({0.0f, "Stars", 0.0f, 3, ""});
        show->AddEvent({0.5f, "TriggerWinSound", 0.0f, 0, ""});
        show->AddEvent({0.75f, "TakePhoto", 0.0f, 0, "teddy"});

        controller = std::make_unique<AnimatorController>();
        // The fourth parameter field is the default value. Speed starts at 1, below the limit of 2
        // for Fast, and goes back to 1 when the animator is reset.
        controller->parameters() = {{"Show", AnimatorControllerParameterType::Trigger},
                                    {"Hidden", AnimatorControllerParameterType::Bool},
                                    {"Speed", AnimatorControllerParameterType::Float, 1.0f},
                                    {"Stage", AnimatorControllerParameterType::Int}};
        AnimatorControllerLayer layer;
        layer.defaultState = "Idle";
        // Hidden has no clip at all. Fast plays the Idle clip at speed 2 multiplied by the Speed
        // parameter.
        layer.states = {State("Idle", idle.get()), State("Show", show.get(), 1.0f, "", "popup"),
                        State("Hidden", nullptr), State("Fast", idle.get(), 2.0f, "Speed")};
        AnimatorStateTransition toShow = Transition("Idle", "Show");
        toShow.conditions = {{AnimatorConditionMode::If, "Show"}};
        AnimatorStateTransition back = Transition("Show", "Idle");
        // The exit time is in passes of the state, not seconds: 1 means one full run of Show. With
        // no conditions, reaching it is enough to leave.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        AnimatorStateTransition hide = Transition("*", "Hidden");
        // "*" matches Hidden as well, so without this the state would be entered anew while the
        // bool stays true and its time would keep starting over.
        hide.canTransitionToSelf = false;
        hide.conditions = {{AnimatorConditionMode::If, "Hidden"}};
        AnimatorStateTransition fast = Transition("Idle", "Fast");
        fast.conditions = {{AnimatorConditionMode::Greater, "Speed", 2.0f}};
        layer.transitions = {toShow, back, hide, fast};
        controller->layers() = {layer};
        // Comes after the parameters and layers are filled in, and before the animator receives
        // the controller.
        controller->Validate();

        GameObject* go = GameObject::Create("Screen_GameWin");
        screen = go->AddComponent<WinScreen>();
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller.get());
    }

    static AnimatorState State(const char* name, AnimationClip* clip, float speed = 1.0f,
                               const char* speedParameter = "", const char* tag = "") {
        AnimatorState s;
        s.name = name;
        // The state only refers to the clip; the fixture's idle and show own them. A null clip
        // makes an empty state.
        s.motion = Ref<AnimationClip>(clip);
        s.speed = speed;
        s.speedParameter = speedParameter;
        s.tag = tag;
        return s;
    }
    static AnimatorStateTransition Transition(const char* from, const char* to) {
        AnimatorStateTransition t;
        t.from = from;
        t.to = to;
        return t;
    }

    std::unique_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
        auto c = std::make_unique<AnimationClip>();
        c->SetName(name);
        c->SetLength(length);
        c->SetLooping(loop);
        return c;
    }

    std::string Current() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    // The argument is the length of a frame in seconds, on which the expected times in these tests
    // are based.
    test::EngineWorld world{0.1};
    std::unique_ptr<AnimationClip> idle, show;
    std::unique_ptr<AnimatorController> controller;
    WinScreen* screen = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerMovesToItsStateAndIsUsedUp) {
    EXPECT_EQ(Current(), "Idle");
    animator->SetTrigger("Show");
    EXPECT_EQ(Current(), "Idle");  // the animator moves in its update, not at once
    world.RunFrame();
    EXPECT_EQ(Current(), "Show");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("popup"));
    // Taking the transition used up the trigger. A bool such as Hidden would stay set.
    EXPECT_FALSE(animator->GetTrigger("Show"));

    // Show runs to its end, then goes back to Idle by its exit time.
    world.RunSeconds(1.05);
    // Show lasts 1 s, so 1.05 s carries it past its exit time.
    EXPECT_EQ(Current(), "Idle");
    // A trigger set and reset before the update does nothing.
    animator->SetTrigger("Show");
    animator->ResetTrigger("Show");
    world.RunFrame();
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTest, AnimationEventsCallTheirMethodsWhenTheirTimeComes) {
    animator->SetTrigger("Show");
    world.RunFrame();  // enters Show
    world.RunFrame();  // Show at 0.1: the event at 0 fires as the state starts
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"stars 3"}));
    // Four frames bring Show from 0.1 to 0.5, and an event exactly at the time reached is already
    // due.
    world.RunFrames(4);  // 0.5
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"stars 3", "sound"}));
    world.RunFrames(3);  // 0.8
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"stars 3", "sound", "photo teddy"}));

    // Every pass of a looping clip raises its events again.
    idle->AddEvent({0.5f, "TriggerWinSound", 0, 0, ""});
    screen->calls.clear();
    // Starts Idle from 0. Two seconds are two passes of the 1 s clip, so the event at 0.5 comes
    // due at 0.5 s and again at 1.5 s.
    animator->Play("Idle", 0, 0.0f);
    world.RunSeconds(2.0);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"sound", "sound"}));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLogged) {
    show->AddEvent({0.2f, "Explode", 0, 0, ""});
    std::vector<std::string> raised;
    // Listeners here hear of an event even when no component has a method for it.
    auto sub = animator->animationEventRaised.Subscribe(
        [&](const AnimationEvent& e) { raised.push_back(e.functionName); });
    test::LogCapture logs;
    // Starting at 0.1 skips the Stars event at 0, and two frames lead to 0.3, past the event at
    // 0.2. That leaves "Explode" as the only one raised.
    animator->Play("Show", 0, 0.1f);
    world.RunFrames(2);
    EXPECT_TRUE(logs.Contains(
        "Animation event 'Explode' of clip 'Show' has no receiver on 'Screen_GameWin'"));
    EXPECT_EQ(raised, (std::vector<std::string>{"Explode"}));
}

TEST_F(AnimatorTest, ConditionsOnBoolsFloatsAndAnyState) {
    animator->SetFloat("Speed", 2.0f);
    world.RunFrame();
    EXPECT_EQ(Current(), "Idle");  // not greater than 2
    animator->SetFloat("Speed", 3.0f);
    world.RunFrame();
    EXPECT_EQ(Current(), "Fast");
    // The speed parameter drives the state: 2 x 3 = 6 passes a second.
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 3.0f);
    // The reported length takes speed into account: the 1 s clip at six passes a second lasts a
    // sixth of a second.
    EXPECT_NEAR(info.length, 1.0f / 6.0f, 1e-6);
    world.RunFrame();
    // The frame that entered Fast left it at 0; this one adds 0.1 s at six passes a second, which
    // is 0.6.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5);

    animator->SetBool("Hidden", true);
    world.RunFrame();
    EXPECT_EQ(Current(), "Hidden");
    // An empty state lasts a second; the any-state transition does not re-enter it.
    world.RunFrames(3);
    EXPECT_EQ(Current(), "Hidden");
    // Three frames of 0.1 s in a state that counts as 1 s long give 0.3. Had the state been
    // entered again on each frame, the time would have stayed near 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5);
}

TEST_F(AnimatorTest, PlayFromNormalisedTimeAndClipLengths) {
    animator->Play("Show", 0, 0.25f);
    // No frame has run: Play switches immediately, unlike a trigger.
    EXPECT_EQ(Current(), "Show");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
    // Playing the state it is in with no time keeps it going.
    world.RunFrame();
    animator->Play("Show");
    // 0.25 from the first Play plus one frame of 0.1; a restart would have given 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.35f, 1e-5);
    ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip, show.get());
    // Idle and Fast share a clip, which is listed once, and the empty Hidden state adds nothing.
    EXPECT_EQ(controller->animationClips(), (std::vector<AnimationClip*>{idle.get(), show.get()}));

    test::LogCapture logs;
    // An unknown state, an unknown parameter and a parameter of another type are each logged and
    // otherwise ignored, so the animator is still in Show at the end.
    animator->Play("Nowhere");
    animator->SetTrigger("Nope");
    animator->SetBool("Show", true);
    EXPECT_TRUE(logs.Contains("state 'Nowhere' could not be found"));
    EXPECT_TRUE(logs.Contains("parameter 'Nope' does not exist"));
    EXPECT_TRUE(logs.Contains("parameter 'Show' is a Trigger, not a Bool"));
    EXPECT_EQ(Current(), "Show");
}

TEST_F(AnimatorTest, TimedTransitionAndCrossFade) {
    // The 0.3 is in seconds. While the fade lasts, the state being left is still the current one
    // and the target is reported as the next.
    animator->CrossFadeInFixedTime("Show", 0.3f, 0);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Show");
    // Two frames cover 0.2 s of the 0.3 s fade; the third completes it.
    world.RunFrames(2);
    EXPECT_TRUE(animator->IsInTransition(0));
    world.RunFrame();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Show");
    // The target plays during the fade, so Show is already at 0.3 when it becomes the current
    // state.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5);
}

TEST_F(AnimatorTest, DisablingResetsUnlessKept) {
    // Differs from the default of 1 so that a reset can be seen, but stays under the limit that
    // would lead to Fast.
    animator->SetFloat("Speed", 1.5f);
    animator->Play("Show", 0, 0.5f);
    animator->SetEnabled(false);
    world.RunFrame();
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f,
                1e-6);  // stands still
    animator->SetEnabled(true);
    // The reset shows on enabling, not on disabling: while disabled the animator still reported
    // Show at 0.5. It restores the default state and the default values of the parameters.
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);

    animator->SetKeepAnimatorStateOnDisable(true);
    animator->Play("Show", 0, 0.5f);
    // Switching off the whole object counts as disabling too, and with the setting on, the state
    // survives it.
    animator->gameObject()->SetActive(false);
    animator->gameObject()->SetActive(true);
    EXPECT_EQ(Current(), "Show");
}

TEST(AnimatorControllerDataTest, DocumentsLoadAndBadPartsAreDropped) {
    // The documents name their types as text, so the types are registered before anything is
    // loaded.
    RegisterAnimationTypes();
    auto& lib = AssetLibrary::Instance();
    // The events are out of order and one lies at 3, beyond the length of 2.5. Loading sorts them
    // by time and pulls the late one back to 2.5.
    const char* clipDoc = R"({"type": "AnimationClip", "fields": {"length": 2.5, "loop": true,
        "events": [{"time": 3, "functionName": "Late"}, {"time": 1, "functionName": "Early"}]}})";
    // Holds several mistakes at once: a parameter name used twice, an unknown default state, a
    // transition to the unknown state Z, one that could never fire, and a Greater condition on a
    // trigger.
    const char* controllerDoc = R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Go", "type": "Bool"}],
        "layers": [{"defaultState": "Missing",
          "states": [{"name": "A", "motion": {"asset": "anim/Pulse"}}, {"name": "B"}],
          "transitions": [
            {"from": "A", "to": "B", "conditions": [{"mode": "If", "parameter": "Go"}]},
            {"from": "A", "to": "Z", "hasExitTime": true},
            {"from": "B", "to": "A"},
            {"from": "B", "to": "A", "conditions": [{"mode": "Greater", "parameter": "Go"}], "hasExitTime": true}
          ]}]}})";
    test::LogCapture logs;
    // The clip is loaded first because state A of the controller refers to it by the name
    // "anim/Pulse".
    auto* clip = dynamic_cast<AnimationClip*>(
        lib.LoadFromJson("anim/Pulse", nlohmann::json::parse(clipDoc)));
    auto* controller = dynamic_cast<AnimatorController*>(
        lib.LoadFromJson("anim/Screen", nlohmann::json::parse(controllerDoc)));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 2.5f);
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "Early");
    EXPECT_FLOAT_EQ(clip->events()[1].time, 2.5f);  // moved into the clip

    EXPECT_EQ(controller->parameters().size(), 1u);
    const auto& layer = controller->layers().at(0);
    // An unknown default state is replaced by the first state of the layer.
    EXPECT_EQ(layer.defaultState, "A");
    ASSERT_EQ(layer.transitions.size(),
              2u);  // the unknown target and the never-firing one are gone
    // The last B to A transition loses its condition but has an exit time, so it can still fire
    // and is kept.
    EXPECT_TRUE(layer.transitions[1].conditions.empty());  // Greater on a trigger dropped
    EXPECT_TRUE(logs.Contains("default state 'Missing' does not exist; using 'A'"));
    EXPECT_TRUE(logs.Contains("transition 'A' -> 'Z' names an unknown state"));
    EXPECT_TRUE(logs.Contains("transition 'B' -> 'A' has neither an exit time nor conditions"));
    EXPECT_EQ(controller->animationClips(), (std::vector<AnimationClip*>{clip}));
    // The library is shared beyond this test, so both assets are taken out again, the controller
    // ahead of the clip it uses.
    lib.Unload("anim/Screen");
    lib.Unload("anim/Pulse");
}

}  // namespace
}  // namespace pev::engine
