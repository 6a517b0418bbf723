/*
 * Checks the countdown of the active treasure and the map button that carries it, with the
 * components running in a simulated frame loop. The timer's texts and its end arrive through the
 * system controller, and the fixture records them in shown and ended. When a treasure ends, the
 * next one is set up, and the button reopens or stays closed by what is then available. The game
 * clock and the frame loop are separate, so a test moves both, as Tick does, or the clock alone to
 * imitate time spent in a pause.
 */
#include "live_features/endless_treasure/timers/endless_treasure_timers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/localization/localization_editor_classes.h"
#include "foundation/models/core_data_model.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/endless_treasure_test_support.h"
#include "live_features/endless_treasure/map/endless_treasure_map_button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

using test::Utc;

// The weekly "Three" (finish Monday 2025-03-17 08:00) on the object world of the fixture's
// frame loop; the game clock moves with each slow second.
class EndlessTreasureTimerTest : public test::TreasureScheduleFixture {
  protected:
    // The runtime is attached before the tests create objects. Start has to come before Construct,
    // because controller and liveEvent are null until it has run.
    void SetUp() override {
        runtime->AttachTo(app.Loop());
        LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
        Start(test::ScheduleText());
        system = std::make_shared<EndlessTreasureSystemController>();
        system->Construct(controller, model, clock, nullptr, {}, core, liveEvent, nullptr);
        // Subscribed before a timer exists, so that the first text is caught as well.
        texts = system->OnEndlessTreasureWhileActiveDurationChangedAction.Subscribe(
            [this](const std::string& text) { shown.push_back(text); });
        updates = system->UpdateEndlessTreasureMapButtonAction.Subscribe([this] { ++ended; });
    }
    void TearDown() override {
        // The subscriptions go first, so nothing signalled during the shutdown reaches the
        // records. The runtime goes while the app whose loop it is attached to still exists.
        texts.Reset();
        updates.Reset();
        runtime.reset();
        LocalizationEditorClasses::Unload();
    }
    EndlessTreasureWhileActiveDurationTimer* MakeActiveTimer(engine::GameObject* on = nullptr) {
        // The timer gets its system within AddComponent, so RemainingTime can be read as soon as
        // this returns.
        auto* object = on ? on : engine::GameObject::Create("Timer");
        return object->AddComponent<EndlessTreasureWhileActiveDurationTimer>(
            [&](EndlessTreasureWhileActiveDurationTimer& t) { t.Construct(system); });
    }
    void Tick() {
        // The clock moves first, so the frames that follow already see the new second.
        clock->now = clock->now.AddSeconds(1);
        app.RunSeconds(1.0, 0.25);
    }

    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<EndlessTreasureSystemController> system;
    std::vector<std::string> shown;
    int ended = 0;
    Subscription texts;
    Subscription updates;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

TEST_F(EndlessTreasureTimerTest, NinetySecondsShowNinetyToZeroAndFinishOnce) {
    clock->now = Utc(2025, 3, 17, 8).AddSeconds(-90);
    auto* timer = MakeActiveTimer();
    EXPECT_EQ(timer->RemainingTime, 90);
    // Counting from 90 down to 0 gives 91 texts, one more than the seconds. The ticks run on to 95
    // to show that neither another text nor a second finish follows.
    for (int i = 0; i < 95; ++i) Tick();
    ASSERT_EQ(shown.size(), 91u);
    EXPECT_EQ(shown.front(), "01:30");
    EXPECT_EQ(shown[1], "01:29");
    EXPECT_EQ(shown.back(), "00:00");
    EXPECT_EQ(ended, 1);
    // The count goes one below the last text shown and rests there, however many ticks follow.
    EXPECT_EQ(timer->RemainingTime, -1);
    EXPECT_EQ(controller->GetActiveTreasureKey(), "Six") << "the next treasure is set up";
}

TEST_F(EndlessTreasureTimerTest, APauseIsCaughtUpAtTheResumeAndAnEndedTimeFinishesAtOnce) {
    clock->now = Utc(2025, 3, 17, 7);
    auto* timer = MakeActiveTimer();
    for (int i = 0; i < 3; ++i) Tick();
    // The clock jumps with no frame run, so only the resume can take these seconds off: 3600 - 3 -
    // 30 = 3567.
    clock->now = clock->now.AddSeconds(30);
    runtime->SendApplicationPause(true);
    runtime->SendApplicationPause(false);
    EXPECT_EQ(timer->RemainingTime, 3600 - 3 - 30);
    shown.clear();
    Tick();
    ASSERT_FALSE(shown.empty());
    // The tick shows the count as the resume left it, 3567; its own second is not yet taken off in
    // this text.
    EXPECT_EQ(shown.front(), EndlessTreasureExtensions::GetFormattedTimerStringWithDays(3567));

    clock->now = Utc(2025, 3, 17, 8, 5);
    // No tick follows, so the end must be signalled while the timer is being added.
    MakeActiveTimer();
    EXPECT_EQ(ended, 1) << "enabled after the end: finished at once";
}

// The map button: shown with its countdown while a treasure is available.
class EndlessTreasureMapButtonTest : public EndlessTreasureTimerTest {
  protected:
    void MakeButton() {
        // The object starts inactive and its timer disabled, so Shown() turns true only if code
        // that runs later opens both. The map controller sits on an object of its own, which is
        // not switched off with the button.
        button = engine::GameObject::Create("EndlessTreasureMapButton");
        button->SetActive(false);
        timer = MakeActiveTimer(button);
        timer->SetEnabled(false);
        badge = engine::GameObject::Create("Badge");
        badge->transform()->SetParent(button->transform());
        auto* map = engine::GameObject::Create("Map");
        buttonController = map->AddComponent<EndlessTreasureMapButtonController>(
            [&](EndlessTreasureMapButtonController& c) {
                c.activeTimer = engine::Ref<EndlessTreasureWhileActiveDurationTimer>(timer);
                c.mapButtonObject = engine::Ref<engine::GameObject>(button);
                c.Construct(system);
            });
        ui = button->AddComponent<EndlessTreasureMapButtonUI>([&](EndlessTreasureMapButtonUI& u) {
            u.leftNotificationButton = engine::Ref<engine::GameObject>(badge);
            u.Construct(controller, system, model);
        });
    }
    // An active object is not enough: the timer that drives the countdown must be enabled too.
    bool Shown() const { return button->activeSelf() && timer->enabled(); }

    engine::GameObject* button = nullptr;
    engine::GameObject* badge = nullptr;
    EndlessTreasureWhileActiveDurationTimer* timer = nullptr;
    EndlessTreasureMapButtonController* buttonController = nullptr;
    EndlessTreasureMapButtonUI* ui = nullptr;
};

TEST_F(EndlessTreasureMapButtonTest, ShownWhileAvailableAndTheBadgeFollowsTheStep) {
    core->SetCurrentLevel(20);
    MakeButton();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(badge->activeSelf()) << "step 0 is free";
    // In "FRPFPFPF" steps 0 and 3 are free and step 1 is rewarded. The test moves the model by
    // hand, then makes the call that follows a claim to bring the badge up to date.
    model->SetCurrentStepProgress(1);
    system->AfterEndlessTreasureStepClaimed();
    EXPECT_FALSE(badge->activeSelf()) << "a rewarded step";
    model->SetCurrentStepProgress(3);
    system->AfterEndlessTreasureStepClaimed();
    EXPECT_TRUE(badge->activeSelf());

    // A treasure's end reopens the button on the next one.
    clock->now = Utc(2025, 3, 17, 8);
    // The end is called directly, without ticks. The clock stands on the finish itself, and 08:00
    // already counts for the next treasure.
    system->OnEndlessTreasureWhileActiveDurationTimerFinished();
    EXPECT_TRUE(Shown());
}

TEST_F(EndlessTreasureMapButtonTest, WithNoTreasureAvailableAfterTheEndItStaysClosed) {
    core->SetCurrentLevel(20);
    MakeButton();
    ASSERT_TRUE(Shown());
    // The clock fails at the end: the feature is off for the run.
    clock->now = Utc(2078, 1, 2);
    system->OnEndlessTreasureWhileActiveDurationTimerFinished();
    EXPECT_FALSE(system->IsAnyEndlessTreasureAvailable());
    EXPECT_FALSE(Shown()) << "no treasure to open";
    // Shown() is also false when only the timer is off, so the object is checked by itself.
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace pev
