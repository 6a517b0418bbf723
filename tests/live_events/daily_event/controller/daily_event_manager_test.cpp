/*
 * Checks when the manager resets a player's progress: at start-up, and when the day changes while
 * the game runs. At start-up it compares the kind loaded from the model with the running one.
 * Later the device clock drives a real day change listener, which tells the manager, which then
 * works through the controller on the rig's clock. The two clocks are separate and have to be
 * moved together. The tests look at both the player data in memory and the model, because a reset
 * does not always reach the model.
 */
#include "live_events/daily_event/controller/daily_event_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/network_time/day_change_listener_utc.h"
#include "live_events/daily_event/daily_event_test_support.h"
#include "platform/base/device_clock.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using test::DailyEventRig;
using test::DayD;

// A player part-way through an event of `kind`, as the saved file holds it.
void SaveProgress(DailyEventDataModel& model, const std::string& kind) {
    // Progress 7 on step 1 with the popup already viewed: all three differ from a fresh state, so
    // a reset shows in each of them.
    model.SetEventState(kind, 7, 1, true);
}

TEST(DailyEventManagerTest, StartUpResetsProgressOfAnotherKindAndKeepsProgressOfTheSame) {
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        bool resets;
    };
    for (const Case& x : std::vector<Case>{{"another kind", std::string("blueColor"), true},
                                           {"the same kind", std::string("redColor"), false},
                                           {"no kind yet", std::nullopt, true}}) {
        DailyEventRig rig;
        rig.clock->now = DayD(0.5);  // "redColor"
        if (x.saved) SaveProgress(*rig.model, *x.saved);
        // Has to come before the manager is built, as the manager compares the loaded kind with
        // the running one in its constructor.
        rig.controller->LoadData();
        int resets = 0;
        DailyEventManager& manager = rig.Manage();
        auto sub = manager.OnPlayerDataReset().Subscribe([&] { ++resets; });
        const DailyEventPlayerData& data = rig.controller->PlayerData();
        EXPECT_EQ(data.currentEvent, "redColor") << x.name;
        EXPECT_EQ(data.currentProgress, x.resets ? 0 : 7) << x.name;
        EXPECT_EQ(data.currentStep, x.resets ? 0 : 1) << x.name;
        EXPECT_EQ(data.hasPopupViewed, !x.resets) << x.name;
        EXPECT_EQ(rig.model->EventType(), std::optional<std::string>("redColor")) << x.name;
        // The test itself never calls SaveData(), so a reset at start-up has to be written by the
        // manager's own work.
        EXPECT_EQ(rig.model->EventProgress(), x.resets ? 0 : 7) << x.name << ": saved";
        // The temporary copy has to follow the player data, or progress counted next would build
        // on the old value.
        EXPECT_EQ(rig.controller->TempPlayerData().currentProgress, data.currentProgress) << x.name;
        EXPECT_EQ(manager.DailyEventOpeningLevel, 0);
    }
}

// The UTC day change of the device clock, heard through the real listener.
class DailyEventDayChangeTest : public ::testing::Test {
  protected:
    // Puts both clocks on the same day, lets the listener run, and only then builds the manager on
    // it.
    void Start(double day) {
        device.SetUtcNow(DayD(day));
        rig.clock->now = DayD(day);
        listener = engine::GameObject::Create("DayChange")->AddComponent<DayChangeListenerUtc>();
        // The listener runs its first ticks with no manager attached, so nothing raised here can
        // reach the controller.
        world.RunSeconds(2);
        rig.Manage(listener);
        // Subscribed after the manager is built, so a reset done at start-up is not counted;
        // resets holds only those caused by later day changes.
        reset = rig.manager->OnPlayerDataReset().Subscribe([this] { ++resets; });
    }
    // Both clocks move on to the day; the listener's next slow tick raises the change.
    void MoveTo(double day) {
        // Both clocks are set before the world runs, so the controller already answers for the new
        // day when the manager hears of the change.
        device.SetUtcNow(DayD(day));
        rig.clock->now = DayD(day);
        world.RunSeconds(2);
    }

    // Members are destroyed in reverse order, so the subscription and the rig with its manager go
    // while the world and the overridden device clock still stand.
    DeviceClockOverrideScope device = DeviceClockOverrideScope::Fixed(DayD(0));
    test::EngineWorld world{0.25};
    // Opening level 1 with the rig's player on level 20, so the level never closes an event in
    // these tests.
    DailyEventRig rig{test::ThreeEventSchedule(1)};
    DayChangeListenerUtc* listener = nullptr;
    Subscription reset;
    int resets = 0;
};

TEST_F(DailyEventDayChangeTest, ADayChangeToANewKindResetsAndSaves) {
    Start(0.9);  // "redColor"
    rig.controller->MutablePlayerData().currentProgress = 6;
    rig.controller->SaveData();
    MoveTo(1.1);  // "blueColor"
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(rig.controller->PlayerData().currentProgress, 0);
    EXPECT_EQ(rig.model->EventType(), std::optional<std::string>("blueColor"));
    // The model held 6 from the save above, so the 0 shows that the reset was written without
    // another SaveData() from the test.
    EXPECT_EQ(rig.model->EventProgress(), 0);
}

TEST_F(DailyEventDayChangeTest, TwoEventsOfOneKindInARowCarryTheProgressOver) {
    std::vector<daily_event::Event> events;
    events.push_back(test::MakeEvent("redColor", 0, 1));
    events.push_back(test::MakeEvent("redColor", 1, 1));
    events.push_back(test::MakeEvent("blueColor", 2, 1));
    // The rig is replaced before Start(), which builds the manager on whatever rig is there at
    // that time.
    rig = DailyEventRig(DailyEventEventData(1, 1, std::move(events)));
    Start(0.9);
    rig.controller->MutablePlayerData().currentProgress = 6;
    rig.controller->MutablePlayerData().currentStep = 1;
    MoveTo(1.1);
    // The day and the event both changed, but the kind's name did not, and the name decides
    // whether progress is reset.
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(rig.controller->PlayerData().currentProgress, 6);
    EXPECT_EQ(rig.controller->PlayerData().currentStep, 1);
}

// A clock set back across a day change, and forward again: the event running (or already
// claimed) is not restarted, so no step of it is paid twice; meanwhile there is no event.
TEST_F(DailyEventDayChangeTest, AClockSetBackAcrossADayChangeRestartsNothing) {
    struct Case {
        const char* name;
        int step, progress;
    };
    // "claimed" is step 3 of three steps, a finished event, whose progress is 0.
    for (const Case& x : std::vector<Case>{{"running", 1, 6}, {"claimed", 3, 0}}) {
        SCOPED_TRACE(x.name);
        // Each row needs its own controller, manager and model, and a count starting from zero;
        // otherwise the first row's reset would show in the second.
        rig = DailyEventRig(test::ThreeEventSchedule(1));
        resets = 0;
        Start(1.1);  // "blueColor"
        rig.controller->MutablePlayerData().currentStep = x.step;
        rig.controller->MutablePlayerData().currentProgress = x.progress;
        rig.controller->SaveData();
        // The running kind now differs from the saved one, as in an ordinary day change, but the
        // clock has gone backwards and so nothing is reset.
        MoveTo(0.9);  // "redColor"'s day
        EXPECT_EQ(resets, 0);
        EXPECT_FALSE(rig.controller->IsEventAvailable());
        EXPECT_FALSE(rig.controller->TryIncreaseTempProgress(5));
        // Saving while the clock is behind must leave the model alone, or "blueColor" and its step
        // would be lost before the clock returns.
        rig.controller->SaveData();
        EXPECT_EQ(rig.model->EventType(), std::optional<std::string>("blueColor"));
        EXPECT_EQ(rig.model->EventStep(), x.step);
        MoveTo(1.2);
        EXPECT_EQ(resets, 0);
        EXPECT_TRUE(rig.controller->IsEventAvailable());
        EXPECT_EQ(rig.controller->PlayerData().currentStep, x.step);
        EXPECT_EQ(rig.controller->PlayerData().currentProgress, x.progress);
        // Goes from B's day straight over the gap to C, so there is one change of kind and one
        // reset.
        MoveTo(3.1);  // the next event starts afresh
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(rig.controller->PlayerData().currentStep, 0);
        EXPECT_EQ(rig.model->EventType(), std::optional<std::string>("greenColor"));
        // Dropped before the next row replaces the rig whose manager it came from.
        reset.Reset();
    }
}

TEST_F(DailyEventDayChangeTest, ADayChangeIntoAGapResetsInMemoryOnly) {
    Start(1.9);  // "blueColor"
    rig.controller->MutablePlayerData().currentProgress = 6;
    rig.controller->SaveData();
    MoveTo(2.1);  // the gap
    // The gap counts as a change of kind, from "blueColor" to "blank", so memory is cleared while
    // the model keeps the 6 saved before.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(rig.controller->PlayerData().currentProgress, 0);
    EXPECT_EQ(rig.controller->PlayerData().currentEvent, "blank");
    EXPECT_EQ(rig.model->EventType(), std::optional<std::string>("blueColor"))
        << "the closed event writes nothing";
    EXPECT_EQ(rig.model->EventProgress(), 6);
}

}  // namespace
}  // namespace pev
