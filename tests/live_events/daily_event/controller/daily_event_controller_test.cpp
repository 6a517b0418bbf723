/*
 * Checks which event the controller gives for a clock time, how it counts progress and steps, and
 * when it lets progress reach the saved model. Each test builds a rig, sets the rig's clock and
 * then asks the controller, which looks the event up from that clock at the time of the call.
 * Counted progress goes from temporary progress to player data to the model, and each stage is
 * driven by its own call. Notices collected in one list show in what order a step's end, the value
 * change and the next step's start are raised.
 */
#include "live_events/daily_event/controller/daily_event_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "live_events/daily_event/daily_event_test_support.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using test::DailyEventRig;
using test::DayD;
using test::MakeEvent;

TEST(DailyEventScheduleTest, TheCycleWithAGapAnswersEachTimeWithItsEvent) {
    DailyEventRig rig;
    const DailyEventController& c = *rig.controller;
    struct Case {
        double day;
        const char* kind;
    };
    // The cycle runs from the first start to the last end, D to D+4. D+5.5 is therefore looked up
    // as D+1.5, and D+1003.5, after 250 full passes, as D+3.5. The row at 2.0 fixes that an
    // event's end is exclusive, since B ends at that very moment.
    for (const Case& x : std::vector<Case>{{0.5, "redColor"},
                                           {1.0, "blueColor"},
                                           {2.0, "blank"},  // the gap, exactly at its start
                                           {2.5, "blank"},
                                           {3.0, "greenColor"},
                                           {4.0, "redColor"},  // the four-day cycle restarts
                                           {5.5, "blueColor"},
                                           {4 * 250 + 3.5, "greenColor"}}) {
        rig.clock->now = DayD(x.day);
        EXPECT_EQ(c.CurrentEventRef().eventTypeString, x.kind) << "at D+" << x.day;
    }
    // Events of later passes are the list's own objects, dated by the first pass.
    rig.clock->now = DayD(5.5);
    EXPECT_EQ(c.CurrentEventRef().StartDate(), DayD(1));
    // B ends at D+2, which is 3.5 days before D+5.5; adding the four-day cycle gives the half day
    // that is left.
    EXPECT_EQ(c.RemainingTime(), TimeSpan::FromDays(0.5)) << "B's end 3.5 days back, plus a cycle";
    rig.clock->now = DayD(0.25);
    EXPECT_EQ(c.RemainingTime(), TimeSpan::FromDays(0.75));

    rig.clock->now = DayD(1.5);
    EXPECT_EQ(c.NextEvent().eventTypeString, "blank") << "B is followed by the gap";
    rig.clock->now = DayD(3.5);
    EXPECT_EQ(c.NextEvent().eventTypeString, "redColor") << "C wraps to A";

    // Opened just before the early read, so the single warning below belongs to that read. A time
    // before the first start still answers with the first event and not with the blank one.
    test::LogCapture log;
    rig.clock->now = DayD(-3);
    EXPECT_EQ(c.CurrentEventRef().eventTypeString, "redColor");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("first event start dat"));
}

TEST(DailyEventScheduleTest, SchedulesThatCannotRunAnswerBlankAtEveryTime) {
    auto withEvents = [](std::vector<daily_event::Event> events) {
        return DailyEventEventData(1, 1, std::move(events));
    };
    std::vector<daily_event::Event> unparsed;
    unparsed.push_back(daily_event::Event("redColor", test::Steps({10}), "not a date", 1));
    unparsed.push_back(MakeEvent("blueColor", 1, 1));
    std::vector<daily_event::Event> unordered;
    // The last end, D+1, lies before the first start, D+2, so last end minus first start is minus
    // one day.
    unordered.push_back(MakeEvent("redColor", 2, 1));
    unordered.push_back(MakeEvent("blueColor", 0, 1));
    // Here last end minus first start is still one day, D+1 minus D. The schedule is refused all
    // the same, because one event in it lasts nothing.
    std::vector<daily_event::Event> zeroLength;
    zeroLength.push_back(MakeEvent("redColor", 0, 1));
    zeroLength.push_back(MakeEvent("blueColor", 1, 0));

    // logsCycle separates schedules refused with the "positive cycle" error from those that answer
    // blank without it.
    struct Case {
        const char* name;
        DailyEventEventData schedule;
        bool logsCycle;
    };
    std::vector<Case> cases;
    cases.push_back({"unparsed first start", withEvents(std::move(unparsed)), false});
    cases.push_back({"starts out of order", withEvents(std::move(unordered)), true});
    cases.push_back({"an event of no length", withEvents(std::move(zeroLength)), true});
    cases.push_back({"no events", withEvents({}), false});
    for (Case& x : cases) {
        // The capture has to stand before the rig is built, because the error is expected as soon
        // as the controller exists, before its first read.
        test::LogCapture log;
        DailyEventRig rig(std::move(x.schedule));
        EXPECT_EQ(log.Contains("positive cycle"), x.logsCycle) << x.name;
        for (double day : {0.5, 1.5, 365.0 * 10}) {
            rig.clock->now = DayD(day);
            // Compares addresses, so an equal blank event from elsewhere would not pass; callers
            // get the one shared empty event.
            EXPECT_EQ(&rig.controller->CurrentEventRef(), &daily_event::Event::Empty())
                << x.name << " at D+" << day;
        }
        EXPECT_FALSE(rig.controller->IsEventAvailable()) << x.name;
        EXPECT_EQ(rig.controller->RemainingTime(), TimeSpan::Zero) << x.name;
        // Five reads have gone by here: three look-ups, the availability check and the remaining
        // time. The count still has to be one.
        EXPECT_EQ(log.Count(engine::LogType::Error), x.logsCycle ? 1 : 0)
            << x.name << ": logged once, not at every read";
    }
}

// Writes four kinds of notice into one list, so a test can compare their order across the separate
// streams and not just their number.
struct Notices {
    // The handlers capture this, so the object must stay where it was built for as long as the
    // subscriptions live.
    explicit Notices(DailyEventController& c) {
        subs.push_back(c.OnDailyEventStepComplete().Subscribe(
            [this](const IDailyEventController::StepNotice& n) { Add("complete", n); }));
        subs.push_back(c.OnDailyEventStart().Subscribe(
            [this](const IDailyEventController::StepNotice& n) { Add("start", n); }));
        subs.push_back(c.OnValuesChange().Subscribe([this] { seen.push_back("values"); }));
        subs.push_back(c.ProgressChange().Subscribe([this] { seen.push_back("progress"); }));
    }
    // One notice becomes one line: with level 20, step 0 and target 10 it reads "complete redColor
    // L20 s0 t10 i0".
    void Add(const std::string& what, const IDailyEventController::StepNotice& n) {
        seen.push_back(what + " " + n.eventTypeName + " L" + std::to_string(n.level) + " s" +
                       std::to_string(n.currentStep) + " t" + std::to_string(n.targetAmount) +
                       " i" + std::to_string(n.stepIndex));
    }
    std::vector<std::string> seen;
    // Declared after the list, so it is destroyed first and the subscriptions go before the
    // strings their handlers append to.
    std::vector<Subscription> subs;
};

class DailyEventStepUpTest : public ::testing::Test {
  protected:
    DailyEventStepUpTest() {
        rig.clock->now = DayD(0.5);  // "redColor": targets 10, 20, 30
        // The manager sets the player data to the running kind, so each test starts on "redColor"
        // at step 0 with no progress, and then writes the values it needs straight into the player
        // data.
        rig.Manage();
    }
    DailyEventController& c() { return *rig.controller; }
    DailyEventRig rig;
};

TEST_F(DailyEventStepUpTest, ACompletedStepAdvancesOnceAndCarriesTheSurplus) {
    // The first target is 10, so 13 completes the step and 3 is carried into the next one.
    c().MutablePlayerData().currentProgress = 13;
    Notices notices(c());
    c().StepUp();
    EXPECT_EQ(c().PlayerData().currentStep, 1);
    EXPECT_EQ(c().PlayerData().currentProgress, 3);
    // The completion notice still carries the finished step, s0 with target 10. The values change
    // comes next, and the start notice already carries s1 with target 20.
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"complete redColor L20 s0 t10 i0", "values",
                                                      "start redColor L20 s1 t20 i1"}));

    notices.seen.clear();
    c().StepUp();  // 3 of 20: not complete
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"progress"}));
    EXPECT_EQ(c().PlayerData().currentStep, 1);

    // A surplus beyond two steps still advances one step a call.
    c().MutablePlayerData().currentProgress = 55;
    // 55 less the target of 20 leaves 35. That is already above the third step's 30, yet the step
    // stays at 2 until StepUp() is called again.
    c().StepUp();
    EXPECT_EQ(c().PlayerData().currentStep, 2);
    EXPECT_EQ(c().PlayerData().currentProgress, 35);
}

TEST_F(DailyEventStepUpTest, TheLastStepEndsTheEventWithNoProgressAndNoFurtherCounting) {
    c().MutablePlayerData().currentStep = 2;
    // The third target is 30; the surplus of 4 has no step to go to and is dropped.
    c().MutablePlayerData().currentProgress = 34;
    Notices notices(c());
    int finished = 0;
    auto finish = c().OnDailyEventFinish().Subscribe([&] { ++finished; });
    c().StepUp();
    // Step 3 is one past the last index of three steps, and that is how a finished event is held
    // in the player data.
    EXPECT_EQ(c().PlayerData().currentStep, 3);
    EXPECT_EQ(c().PlayerData().currentProgress, 0);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"complete redColor L20 s2 t30 i2", "values"}))
        << "no start event after the last step";
    EXPECT_TRUE(c().IsCurrentEventCompleted());
    // With the step index past the end there is no current step left, so this is false although
    // the whole event is complete.
    EXPECT_FALSE(c().IsCurrentStepCompleted());
    EXPECT_TRUE(c().CheckEventFinished());
    // One finish notice in total, counting StepUp() and the check above together.
    EXPECT_EQ(finished, 1);

    notices.seen.clear();
    c().StepUp();
    EXPECT_TRUE(notices.seen.empty()) << "a completed event does nothing";
    EXPECT_FALSE(c().TryIncreaseTempProgress(5));
    EXPECT_EQ(c().TempProgress(), 0);
    c().SendDailyEventStartEvent();
    EXPECT_TRUE(notices.seen.empty());
}

TEST_F(DailyEventStepUpTest, PassedStepsPayTheGiftsBehindTheCurrentStep) {
    c().MutablePlayerData().currentStep = 2;
    // Step i pays i + 1 coins, so the sums tell which steps were paid. A gift without coins counts
    // as 0.
    auto coins = [](const ConsumableData& gifts) -> std::int64_t {
        const auto item = gifts.Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    };
    EXPECT_EQ(coins(c().PassedStepsGifts(2)), 1 + 2);
    // Counting goes backwards from the current step: with the player on step 2, one passed step is
    // index 1, which pays 2 coins.
    EXPECT_EQ(coins(c().PassedStepsGifts(1)), 2);
    EXPECT_EQ(c().PassedStepsGifts(0).ConsumableItems.size(), 0u);
    // Seven steps are asked for but only indexes 0 and 1 lie behind, so the number is cut to two.
    EXPECT_EQ(coins(c().PassedStepsGifts(7)), 1 + 2) << "only the steps that lie behind pay";
    // Caught by hand because the message, which has to name the refused number, is checked as well
    // as the type.
    try {
        (void)c().PassedStepsGifts(-1);
        ADD_FAILURE() << "a negative count must throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "passedSteps can not be negative -1");
    }
}

TEST(DailyEventControllerTest, ProgressIsCountedAndSavedOnlyFromTheOpeningLevelWhileOpen) {
    struct Case {
        const char* name;
        double day;
        int level;
        bool available;
    };
    // The schedule opens at level 5 and the first row plays at exactly 5, so the opening level
    // itself counts as open.
    for (const Case& x : std::vector<Case>{{"open", 0.5, 5, true},
                                           {"below the opening level", 0.5, 4, false},
                                           {"a gap", 2.5, 20, false}}) {
        DailyEventRig rig(test::ThreeEventSchedule(5), x.level);
        rig.clock->now = DayD(x.day);
        DailyEventController& c = *rig.controller;
        EXPECT_EQ(c.IsEventAvailable(), x.available) << x.name;
        // The three calls depend on their order: the 4 is first held as temporary progress, then
        // taken into the player data, then written to the model.
        const bool counted = c.TryIncreaseTempProgress(4);
        c.SaveTempProgress();
        c.SaveData();
        // Only the level rows check the return value and the progress in memory; for the gap the
        // checks are on what was saved.
        if (x.level < 5) {
            EXPECT_FALSE(counted) << x.name;
            EXPECT_EQ(c.PlayerData().currentProgress, 0) << x.name;
        }
        EXPECT_EQ(rig.model->EventProgress(), x.available ? 4 : 0) << x.name;
        EXPECT_EQ(rig.model->EventType().has_value(), x.available) << x.name << ": written or not";
        // No manager is made in this test, so it is the controller itself that takes over the
        // running kind.
        EXPECT_EQ(c.PlayerData().currentEvent, c.CurrentEventRef().eventTypeString)
            << x.name << ": the kind is taken in memory either way";
    }
}

TEST(DailyEventControllerTest, AKindTheCatalogueLacksIsNoEventAndIsReportedOncePerName) {
    std::vector<daily_event::Event> events;
    events.push_back(MakeEvent("purpleColor", 0, 1));
    events.push_back(MakeEvent("redColor", 1, 1));
    test::LogCapture log;
    DailyEventRig rig(DailyEventEventData(1, 1, std::move(events)));
    rig.clock->now = DayD(0.5);
    DailyEventController& c = *rig.controller;
    // "purpleColor" is in the schedule but not in the catalogue, so the look-up yields null and
    // the event counts as closed.
    EXPECT_EQ(c.CurrentEventType(), nullptr);
    EXPECT_FALSE(c.IsEventAvailable());
    // Asked again on purpose: after three look-ups of the same unknown name the log must still
    // hold one error.
    EXPECT_FALSE(c.IsEventAvailable());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("purpleColor"));
    rig.clock->now = DayD(1.5);
    // The unknown kind closes only its own day; the next event of the same schedule runs normally.
    EXPECT_TRUE(c.IsEventAvailable());
    EXPECT_EQ(c.CurrentEventType(), rig.kinds.red.get());
}

}  // namespace
}  // namespace pev
