/*
 * Exercises the daily event's map sequence element: starting the event, showing the target popup
 * on a first visit, and sending newly won progress to a bar. Progress sets the player's data,
 * AnswerWithBar subscribes a scripted bar, and Start runs the task until the popups settle. Data
 * and bar have to be in place before Start, because the element acts on both during that call. The
 * tests then read the task's status, the popup stack, the event counters and the flights noted by
 * the bar, and end a pending wait with FinishTask or by closing a popup.
 */
#include "live_events/daily_event/sequence/daily_event_sequence_starter_new.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "live_events/daily_event/daily_event_test_support.h"
#include "platform/engine/asset_library.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

constexpr const char* kTarget = DailyEventSequenceStarterNew::kTargetPopup;
constexpr const char* kFinished = DailyEventSequenceStarterNew::kFinishedPopup;

// The map's popups and the daily event of "redColor" (targets 10, 20, 30) for a player
// past its opening level, with the element over them and a scripted bar answering it.
class DailyEventElementTest : public ::testing::Test {
  protected:
    DailyEventElementTest() {
        // The loop variable is a std::string so that "View_" + name concatenates; the constants
        // themselves are plain character pointers.
        for (const std::string name : {kTarget, kFinished}) {
            auto& library = engine::AssetLibrary::Instance();
            const nlohmann::json rect = {{"type", "RectTransform"},
                                         {"fields", nlohmann::json::object()}};
            nlohmann::json root = {{"name", "View_" + name}, {"components", {rect}}};
            root["children"] = nlohmann::json::array(
                {nlohmann::json{{"name", "Popup_Container"}, {"components", {rect}}}});
            // The library is one instance for the whole process, so whatever stands under the key
            // is dropped before the fixture's own asset goes in. The popup asset below refers to
            // this view by the same path.
            library.Unload("tests/daily_event/View_" + name);
            library.LoadFromJson("tests/daily_event/View_" + name,
                                 {{"type", "ObjectTemplate"}, {"root", root}});
            library.Unload(std::string("popups/") + name);
            library.LoadFromJson(
                std::string("popups/") + name,
                {{"type", "Popup"},
                 {"fields", {{"prefab", {{"asset", "tests/daily_event/View_" + name}}}}}});
        }
        events.Manage();
        element = std::make_shared<DailyEventSequenceStarterNew>(events.manager, events.core,
                                                                 popups.manager);
        starts = events.controller->OnDailyEventStart().Subscribe(
            [this](const IDailyEventController::StepNotice&) { ++startEvents; });
        kills = element->OnKillInOut().Subscribe([this] { ++killEvents; });
    }
    ~DailyEventElementTest() override {
        // A test may leave its task waiting, as the last one does. Finishing and settling here
        // lets that task end while the popup assets are still loaded.
        element->FinishTask();
        popups.Settle();
        auto& library = engine::AssetLibrary::Instance();
        for (const std::string name : {kTarget, kFinished}) {
            library.Unload(std::string("popups/") + name);
            library.Unload("tests/daily_event/View_" + name);
        }
    }

    // Shown progress first, then the live one.
    void Progress(int step, int live, int shown, bool viewed) {
        auto& d = events.controller->MutablePlayerData();
        d.currentStep = step;
        d.currentProgress = shown;
        d.hasPopupViewed = viewed;
        // The reset runs while currentProgress still holds the shown value, and the live value is
        // written after it. With live 7 and shown 4 the bar is therefore asked for 3; with both at
        // 4 there is nothing to fly.
        events.controller->ResetTempData();
        d.currentProgress = live;
    }
    // The bar: notes each engagement; the presentation is ended by the test.
    void AnswerWithBar() {
        // The returned coroutine is empty and does not end the element's wait. Assigning to bar
        // also replaces the subscription held before.
        bar = element->EngageFlightCollect([this](std::int32_t amount) {
            flights.push_back(amount);
            return engine::Coroutine();
        });
    }
    void Start() {
        // The task of an earlier Start is dropped here, which lets a test run the same element
        // again. Since the popups settle before returning, a task found ended right after Start
        // counts as ended at once.
        task.emplace(element->StartTaskAsync({}));
        popups.Settle();
    }
    // Any status but Pending counts, failure included, so tests that care compare with Succeeded
    // as well.
    bool Ended() const { return task->Status() != tasks::FrameTaskStatus::Pending; }
    bool IsOpen(const char* name) {
        return popups.manager->IsPopupInStack(popups.manager->GetPopupWithGiveName(name));
    }
    void Close(const char* name) {
        popups.manager->ClosePopup(name);
        popups.Settle();
    }

    // Members are destroyed from the bottom up: the task first, then the subscriptions, the
    // element and finally the two rigs. Keep the rigs on top, because the element is built from
    // their managers.
    test::PopupRig popups;
    test::DailyEventRig events;
    std::shared_ptr<DailyEventSequenceStarterNew> element;
    Subscription bar;
    Subscription starts;
    Subscription kills;
    std::vector<int> flights;
    int startEvents = 0;
    int killEvents = 0;
    std::optional<tasks::FrameTask<>> task;
};

TEST_F(DailyEventElementTest, WhatEachStateOfTheEventMakesTheElementDo) {
    // The fields from step to bar are the input; those from hasAction on are what is expected.
    // endsAtOnce describes the task right after Start, and flights the amounts passed to the bar.
    struct Case {
        const char* what;
        int step, live, shown;
        bool viewed, bar;
        bool hasAction, popup, endsAtOnce;
        std::vector<int> flights;
        int stepAfter;
    };
    // The targets are 10, 20 and 30. Live 10 at step 0 meets the first target, so the step moves
    // to 1, and shown 10 leaves no flight. Step 3 lies past the last target, so nothing is left to
    // do.
    const std::vector<Case> cases = {
        {"first visit, nothing won", 0, 0, 0, false, true, false, true, false, {}, 0},
        {"7 won, 4 shown", 0, 7, 4, true, true, false, false, false, {3}, 0},
        {"nothing new below the target", 0, 4, 4, true, true, false, false, true, {}, 0},
        {"the step done but not advanced", 0, 10, 10, true, true, true, false, true, {}, 1},
        {"every step done", 3, 0, 0, true, true, false, false, true, {}, 3},
        {"7 won, no bar in the scene", 0, 7, 4, true, false, false, false, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One element serves all rows, so the notes of the previous row are cleared and its bar is
        // unsubscribed. Without the reset the last row would still find a bar.
        flights.clear();
        startEvents = 0;
        bar.Reset();
        Progress(c.step, c.live, c.shown, c.viewed);
        if (c.bar) AnswerWithBar();
        // Asked before Start, because the run itself can advance the step that the answer depends
        // on.
        EXPECT_EQ(element->HasAction(), c.hasAction);
        Start();
        EXPECT_EQ(IsOpen(kTarget), c.popup);
        // A step taken here starts the next one.
        EXPECT_EQ(startEvents, (c.popup ? 1 : 0) + (c.stepAfter != c.step ? 1 : 0));
        EXPECT_EQ(Ended(), c.endsAtOnce);
        EXPECT_EQ(flights, c.flights);
        EXPECT_EQ(events.controller->PlayerData().currentStep, c.stepAfter);
        if (c.popup) {
            Close(kTarget);
            EXPECT_TRUE(Ended()) << "ends when its popup has closed";
        }
        // The row with a flight of 3 gets here. Running twenty more frames shows that the wait
        // does not expire by itself before FinishTask ends it.
        if (!Ended()) {
            popups.RunFrames(20);
            EXPECT_FALSE(Ended()) << "waits for the bar";
            element->FinishTask();
            popups.Settle();
            EXPECT_TRUE(Ended());
        }
        EXPECT_EQ(task->Status(), tasks::FrameTaskStatus::Succeeded);
    }
}

TEST_F(DailyEventElementTest, AFirstVisitWithProgressWaitsForTheBarAfterThePopup) {
    // Not viewed and 7 against 4 shown calls for both parts: the popup comes first, and the flight
    // of 3 is held back until it has closed.
    Progress(0, 7, 4, false);
    AnswerWithBar();
    Start();
    ASSERT_TRUE(IsOpen(kTarget));
    EXPECT_TRUE(flights.empty());
    Close(kTarget);
    EXPECT_EQ(flights, std::vector<int>{3});
    popups.RunFrames(20);
    EXPECT_FALSE(Ended()) << "a spent popup wait must not let the flight wait pass";
    element->FinishTask();
    popups.Settle();
    EXPECT_TRUE(Ended());
}

// Nothing would ever close a target popup that cannot open: the element must not wait on
// it, or the map's run and every element it holds stay stuck for the visit.
TEST_F(DailyEventElementTest, AFirstVisitWithoutATargetPopupGoesOnToTheFlight) {
    // Something that is no popup under its name (the shipped one would load from disk).
    auto& library = engine::AssetLibrary::Instance();
    // The fixture has loaded a proper popup under this key, so it has to go first. The destructor
    // unloads the same key, which keeps the replacement out of later tests.
    library.Unload(std::string("popups/") + kTarget);
    library.LoadFromJson(
        std::string("popups/") + kTarget,
        {{"type", "ObjectTemplate"},
         {"root", {{"name", "NotAPopup"}, {"components", nlohmann::json::array()}}}});
    Progress(0, 7, 4, false);
    AnswerWithBar();
    Start();
    EXPECT_FALSE(IsOpen(kTarget));
    EXPECT_TRUE(popups.log.Contains(DailyEventSequenceStarterNew::kNoTargetPopup));
    EXPECT_EQ(startEvents, 1) << "the event still starts";
    EXPECT_EQ(flights, std::vector<int>{3});
    element->FinishTask();
    popups.Settle();
    EXPECT_EQ(task->Status(), tasks::FrameTaskStatus::Succeeded);
}

TEST_F(DailyEventElementTest, TheBarCanHandTheWaitToTheFinishedPopup) {
    // At step 2 the target is 30. The flight is 31 - 25 = 6, so the amount is not cut off at the
    // target, which would give 5.
    Progress(2, 31, 25, true);
    AnswerWithBar();
    Start();
    ASSERT_EQ(flights, std::vector<int>{6});
    // Called while the task is already waiting on the bar: from here on, closing the named popup
    // ends the wait, with no FinishTask.
    element->ChangeSequencePopup(kFinished);
    popups.manager->OpenPopup(kTarget, true);
    popups.Settle();
    Close(kTarget);
    EXPECT_FALSE(Ended()) << "only the named popup ends the wait";
    popups.manager->OpenPopup(kFinished, true);
    popups.Settle();
    EXPECT_FALSE(Ended());
    Close(kFinished);
    EXPECT_TRUE(Ended());
}

TEST_F(DailyEventElementTest, AKillTellsTheBarAndLeavesTheTaskRunning) {
    Progress(0, 7, 4, true);
    AnswerWithBar();
    Start();
    // A kill raises the event once but does not complete the task; FinishTask is still needed for
    // that.
    element->KillElement();
    popups.Settle();
    EXPECT_EQ(killEvents, 1);
    EXPECT_FALSE(Ended());
    element->FinishTask();
    popups.Settle();
    EXPECT_TRUE(Ended());
}

TEST_F(DailyEventElementTest, AGoneBarNoLongerAnswersAndLogsTheWait) {
    Progress(0, 7, 4, true);
    AnswerWithBar();
    // Dropping the subscription removes the answer. Although 3 are waiting to fly, the task ends
    // at once instead of waiting for a bar that cannot reply.
    bar.Reset();
    EXPECT_FALSE(element->HasFlightCollectAnswer());
    Start();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(flights.empty());

    // With a bar subscribed again, the same progress makes the element wait and log that it does.
    // The destructor ends this wait.
    AnswerWithBar();
    Start();
    EXPECT_TRUE(popups.log.Contains(DailyEventSequenceStarterNew::kWaitingLog));
}

}  // namespace
}  // namespace pev
