/*
 * Puts timer components on a text in a test engine world and checks what they show as time passes,
 * lives arrive and the app resumes. Place binds the rig's two player data copies and its
 * controller, creates the timer and runs one frame; Tick then advances the engine and the game
 * clock together, and Text reads the result. The device clock is separate and is moved by hand
 * where a test needs time to pass in the background.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/life/life_test_support.h"
#include "economy/timers/energy_timer.h"
#include "economy/timers/mp_power_up_timer.h"
#include "foundation/localization/language_files_scope.h"
#include "foundation/localization/localization_editor_classes.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using test::kS;

// A timer placed on screen over the rig's two copies; the game clock follows the frames.
class TimerTest : public ::testing::Test {
  protected:
    // The locale member is already set when this runs, so texts loaded afterwards come from the
    // German locale; the destructor drops them again for later tests.
    TimerTest() { LocalizationEditorClasses::Unload(); }
    ~TimerTest() override { LocalizationEditorClasses::Unload(); }

    template <class Timer>
    Timer* Place(test::LifeRig& rig, bool canBeFull) {
        // Only a pointer is kept, so the rig must outlive the calls to Tick. The unnamed
        // PlayerData is the model and the one with the id is the UI copy. The text and the flag
        // are set before the first frame runs.
        rig_ = &rig;
        container->Bind<PlayerData>().FromInstance(rig.model);
        container->Bind<PlayerData>().WithId("UIPlayerData").FromInstance(rig.ui);
        container->Bind<LifeController>().FromInstance(rig.controller);
        container->Build();
        auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
        auto* timer = container->InstantiateComponent<Timer>(*engine::GameObject::Create("T"));
        timer->_timerText = engine::Ref<engine::Text>(text);
        timer->_canBeFull = canBeFull;
        text_ = text;
        world.RunFrame();
        return timer;
    }
    // One slow tick per call; the game clock moves on after it, as the first tick shows the
    // value read at creation once more.
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            world.RunSeconds(1.0);
            rig_->clock.Set(rig_->clock.Seconds() + 1);
        }
    }
    std::string Text() const { return text_->text(); }

    test::DeviceLocaleScope locale{"de_DE.UTF-8"};
    test::MockedNowScope device{kS};
    test::EngineWorld world{0.25};
    std::shared_ptr<di::Container> container = di::Container::Create();
    test::LifeRig* rig_ = nullptr;
    engine::Text* text_ = nullptr;
};

TEST_F(TimerTest, FullLivesShowTheLocalisedWordOnlyWhereTheTimerMayBeFull) {
    for (bool canBeFull : {true, false}) {
        SCOPED_TRACE(canBeFull);
        test::LifeRig rig(5, 5, LifeController::kFullMarker, kS);
        // Place binds into the container and builds it, so each round needs a new one.
        container = di::Container::Create();
        Place<EnergyTimer>(rig, canBeFull);
        EXPECT_EQ(Text(), canBeFull ? "Voll" : "5");
        Tick(2);
        EXPECT_EQ(Text(), canBeFull ? "Voll" : "5");
    }
}

TEST_F(TimerTest, TheCountdownRunsDownAndTurnsIntoTheNextPeriodOrFull) {
    struct Case {
        std::int64_t lives;
        const char* afterZero;
    };
    for (const Case& c : {Case{3, "15:00"}, Case{4, "Voll"}}) {
        SCOPED_TRACE(c.lives);
        // 775 of 900 s have passed, which leaves 125 s, or 02:05.
        test::LifeRig rig(c.lives, 5, kS, kS + 775);
        container = di::Container::Create();
        auto* timer = Place<EnergyTimer>(rig, true);
        EXPECT_EQ(Text(), "02:05");
        std::vector<std::string> texts;
        for (int i = 0; i < 3; ++i) {
            Tick();
            texts.push_back(Text());
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"02:05", "02:04", "02:03"}));
        // The text trails the clock by one tick: after 3 + 122 = 125 ticks it shows 125 - 124 = 1
        // s. The next tick sees 900 s elapsed and the life arrives.
        Tick(122);
        EXPECT_EQ(Text(), "00:01");
        Tick();
        // The life arrived in both copies and the text moved on at once.
        EXPECT_EQ(Text(), c.afterZero);
        EXPECT_EQ(rig.UILives(), c.lives + 1);
        EXPECT_EQ(timer->ConsumableCount(), c.lives + 1);
        if (c.lives == 3) {
            Tick();
            EXPECT_EQ(Text(), "14:59");
        }
    }
}

TEST_F(TimerTest, UnlimitedLivesCountDownTheirTimeThenShowTheCount) {
    test::LifeRig rig(5, 5, LifeController::kFullMarker, kS);
    // Only the UI copy gets the unlimited time, so the countdown proves which copy the timer
    // reads. 7500 s is 2 h 5 min.
    rig.ui->ConsumableData().Item(ConsumableNames::UnlimitedEnergy)->SetAmount(kS + 7500);
    Place<EnergyTimer>(rig, false);
    EXPECT_EQ(Text(), "02:05:00");
    Tick(2);
    EXPECT_EQ(Text(), "02:04:59");

    // Ends while the app was away: the resume re-reads and shows the count.
    device.SetSeconds(kS + 8000);
    world.Runtime().SendApplicationPause(true);
    EXPECT_EQ(Text(), "02:04:59");
    world.Runtime().SendApplicationPause(false);
    EXPECT_EQ(Text(), "5");
}

TEST_F(TimerTest, APowerUpShowsItsCountAndNeverFull) {
    test::LifeRig rig(5, 5, LifeController::kFullMarker, kS);
    rig.ui->ConsumableData().Add(ConsumableData{ConsumableItem(ConsumableNames::MPPowerUp2, 3)});
    // The flag that makes full lives read "Voll" is set on purpose, and the count must still show.
    Place<MPPowerUp2Timer>(rig, true);
    EXPECT_EQ(Text(), "3");
    Tick(2);
    EXPECT_EQ(Text(), "3");
}

TEST_F(TimerTest, AnUnlimitedPowerUpThatEndedInTheBackgroundShowsItsCountOnResume) {
    test::LifeRig rig(5, 5, LifeController::kFullMarker, kS);
    // The amount of an unlimited item is its end time, so 600 s ahead reads as 10:00.
    ConsumableItem unlimited(ConsumableNames::MPPowerUpUnlimited1, kS + 600);
    unlimited.SetIsUnlimited(true);
    rig.ui->ConsumableData().Add(ConsumableData{ConsumableItem(ConsumableNames::MPPowerUp1, 0)});
    rig.ui->ConsumableData().ConsumableItems.push_back(std::make_shared<ConsumableItem>(unlimited));
    std::vector<bool> states;
    auto* timer = Place<MPPowerUp1Timer>(rig, false);
    // Subscribed after Place, so the list holds just the changes that follow: false when the
    // unlimited time is found over with a count of 0, then true once two are added.
    auto sub = timer->UpdateRocket().Subscribe([&](bool hasAny) { states.push_back(hasAny); });
    EXPECT_EQ(Text(), "10:00");

    device.SetSeconds(kS + 700);
    world.Runtime().SendApplicationPause(false);
    EXPECT_EQ(Text(), "0");
    EXPECT_EQ(states, (std::vector<bool>{false}));
    // No frame runs before the checks, so the timer has to react to the balance change itself.
    rig.ui->ConsumableData().Add(ConsumableData{ConsumableItem(ConsumableNames::MPPowerUp1, 2)});
    EXPECT_EQ(Text(), "2");
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace pev
