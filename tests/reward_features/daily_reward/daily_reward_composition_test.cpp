/*
 * Builds the daily reward services in memory and tests what surrounds them: the opening rule, the
 * two sequence elements that open the popup, the reminder set at a pause and the report of a
 * claim. One data model and one core model are shared inside a service bundle, so a test changes
 * state there and reads the effect through an element or the reminder. Clock and time zone are
 * overridden for the whole fixture. The calendar starts at the clock's time when the services are
 * built, so the clock has to be set before them and moved only afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/lifecycle/signal_application_pause.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"
#include "platform/engine/game_object.h"
#include "reward_features/daily_reward/controller/daily_reward_analytics_event_handler.h"
#include "reward_features/daily_reward/daily_reward_sequence_controller_new.h"
#include "reward_features/daily_reward/notification/local_notification_daily_reward.h"
#include "reward_features/daily_reward/sequence/daily_reward_session_sequence_controller.h"
#include "startup/signals/analytics_signals.h"
#include "support/log_capture.h"
#include "ui/buttons/button_rig.h"
#include "ui/notifications/recording_notification_center.h"

namespace pev {
namespace {

// Marked as local time, so its meaning depends on the zone override: hour 10 at three hours ahead
// of UTC is 07:00 UTC.
DateTime DayAt(int day, int hour) {
    return DateTime(2025, 3, day, hour, 0, 0, DateTimeKind::Local);
}

// A remote table with a single entry that opens DailyReward at the given level. The services below
// use 6, so the tests' level 8 has reached it and level 3 has not.
class OpeningSchedule : public TutorialsContainerRemoteInitializer {
  public:
    explicit OpeningSchedule(int level)
        : TutorialsContainerRemoteInitializer(PathData("", "", "")) {
        SetCurrentData(std::make_shared<TutorialsContainerRemote>(
            1, std::vector<TutorialRemoteData>{TutorialRemoteData{level, {"DailyReward"}}}));
    }
};

// The calendar's services in memory: a player at `level` with the opening at 6.
struct DailyRewardServices {
    // The members with default initializers exist before this body runs. Time and streak
    // controllers come next, because the manager takes both, and all of them share the same model.
    explicit DailyRewardServices(int level) {
        core->SetCurrentLevel(level);
        time = std::make_shared<DailyRewardTimeController>(model);
        streak = std::make_shared<DailyRewardStreakController>(model, events);
        manager = std::make_shared<DailyRewardManager>(
            streak, time, model, nullptr, core,
            di::Optional<TutorialsContainerRemoteInitializer>(schedule), tutorials);
    }
    std::shared_ptr<DailyRewardDataModel> model = std::make_shared<DailyRewardDataModel>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<TutorialDataModel> tutorials = std::make_shared<TutorialDataModel>();
    std::shared_ptr<OpeningSchedule> schedule = std::make_shared<OpeningSchedule>(6);
    std::shared_ptr<DailyRewardEventHandler> events = std::make_shared<DailyRewardEventHandler>();
    std::shared_ptr<DailyRewardTimeController> time;
    std::shared_ptr<DailyRewardStreakController> streak;
    std::shared_ptr<DailyRewardManager> manager;
};

class DailyRewardCompositionTest : public ::testing::Test {
  protected:
    // Declared before the clock, so the offset is in force when the fixed time is set and is
    // removed only after the clock override has ended.
    TimeZoneOverrideScope zone{TimeSpan::FromHours(3)};
    DeviceClockOverrideScope device = DeviceClockOverrideScope::Fixed(DayAt(10, 10));
    test::LogCapture log;
};

// Once the level is reached, the tutorial must have been shown and the day must be unclaimed.
// Below the level, the first day stays closed, but a later unclaimed day opens early.
TEST_F(DailyRewardCompositionTest, TheOpeningRule) {
    struct Case {
        const char* name;
        int level;
        bool shown;
        bool claimed;
        int day;  // of the check; the calendar started on the 10th
        bool expected;
        // Whether the early claim flag is set after the check; where it is, the tutorial must be
        // marked as shown too.
        bool earlyFlagsAfter;
    };
    const Case cases[] = {
        {"reached, shown, unclaimed", 8, true, false, 10, true, false},
        {"reached, shown, claimed", 8, true, true, 10, false, false},
        {"reached, not shown", 8, false, false, 10, false, false},
        {"below, first day", 3, false, false, 10, false, false},
        {"below, a later day: the early opening", 3, false, false, 11, true, true},
        {"below, a later day, claimed", 3, false, true, 11, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the 10th for each row, because the row before may have left the clock on the
        // 11th and the new calendar would then start a day late.
        device.SetUtcNow(DayAt(10, 10));
        DailyRewardServices services(c.level);
        if (c.shown) services.tutorials->ShownTutorialsAdd("DailyReward");
        services.model->SetIsDailyRewardClaimed(c.claimed);
        // Moved after the services exist, so for day 11 a full day lies between the start of the
        // calendar and the check.
        device.SetUtcNow(DayAt(c.day, 10));
        test::ButtonRig rig;
        DailyRewardSequenceControllerNew element(
            rig.manager, di::Optional<DailyRewardManager>(services.manager),
            di::Optional<TutorialDataModel>(services.tutorials));
        EXPECT_EQ(element.HasAction(), c.expected);
        // The early row leaves the flag and the tutorial mark set, so asking twice guards against
        // an answer that holds only once.
        EXPECT_EQ(element.HasAction(), c.expected) << "asked again in the same run";
        EXPECT_EQ(services.model->DailyRewardEarlyClaimed(), c.earlyFlagsAfter);
        if (c.earlyFlagsAfter) {
            EXPECT_TRUE(services.tutorials->HasShownGivenTutorial("DailyReward"));
        }
    }
    test::ButtonRig rig;
    // Both optionals are empty, so the element has to answer no without a manager to ask.
    DailyRewardSequenceControllerNew uncomposed(rig.manager, {}, {});
    EXPECT_FALSE(uncomposed.HasAction()) << "without the feature's services";
}

TEST_F(DailyRewardCompositionTest, TheElementWaitsForItsOwnPopupOrEndsAtOnceWhenItCannotOpen) {
    DailyRewardServices services(8);
    services.tutorials->ShownTutorialsAdd("DailyReward");
    {
        // The name list lets this rig open the daily popup; the second block uses a rig without
        // it.
        test::ButtonRig rig(false, {"Popup_DailyReward"});
        DailyRewardSequenceControllerNew element(
            rig.manager, di::Optional<DailyRewardManager>(services.manager),
            di::Optional<TutorialDataModel>(services.tutorials));
        auto task = element.StartTaskAsync({});
        // Popup changes are given time to finish before the task is looked at, here and after each
        // open or close.
        rig.Settle();
        EXPECT_FALSE(task.IsCompleted());
        // Popup_A goes on top and does not replace the daily popup, so its close leaves the
        // awaited one in the stack. A wait that ended on just any close would complete here.
        rig.manager->OpenPopupAdditively("Popup_A");
        rig.Settle();
        rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_A"));
        rig.Settle();
        EXPECT_FALSE(task.IsCompleted()) << "another popup's close is not its own";
        rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_DailyReward"));
        rig.Settle();
        EXPECT_TRUE(task.IsCompleted());
    }
    {
        // The same services are used again. Nothing was claimed above, so the element still tries
        // to open the popup, but this rig has none by that name. The task must then end at once,
        // or the sequence would wait for a close that cannot come.
        test::ButtonRig rig;
        DailyRewardSequenceControllerNew element(
            rig.manager, di::Optional<DailyRewardManager>(services.manager),
            di::Optional<TutorialDataModel>(services.tutorials));
        auto task = element.StartTaskAsync({});
        rig.Settle();
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_TRUE(log.Contains("Popup_DailyReward did not open"));
    }
}

// The callback twin, placed on a scene object and injected as a scene would.
TEST_F(DailyRewardCompositionTest, TheCallbackTwinReportsOnceOnItsOwnPopupOrNoActionAtOnce) {
    struct Run {
        std::vector<SequenceActions> reports;
        DailyRewardSessionSequenceController* element = nullptr;
        // The bindings come before InstantiateComponent, because the container can only inject
        // what is bound by then.
        Run(test::ButtonRig& rig, DailyRewardServices& services) {
            rig.container->Bind<DailyRewardManager>().FromInstance(services.manager);
            rig.container->Bind<CoreDataModel>().FromInstance(services.core);
            rig.container->Bind<TutorialDataModel>().FromInstance(services.tutorials);
            auto* object = engine::GameObject::Create("DailyRewardChain");
            element =
                rig.container->InstantiateComponent<DailyRewardSessionSequenceController>(*object);
            // The listener captures this Run, so it has to stay at its address while the element
            // can still report. The blocks below keep it as a local that is neither copied nor
            // moved.
            element->SetReportListener([this](SequenceActions a) { reports.push_back(a); });
        }
    };
    using Reports = std::vector<SequenceActions>;
    {
        DailyRewardServices services(8);
        services.tutorials->ShownTutorialsAdd("DailyReward");
        test::ButtonRig rig(false, {"Popup_DailyReward"});
        Run run(rig, services);
        run.element->StartElementSequence();
        rig.Settle();
        EXPECT_TRUE(run.reports.empty()) << "waits for the popup";
        rig.manager->OpenPopupAdditively("Popup_A");
        rig.Settle();
        rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_A"));
        rig.Settle();
        EXPECT_TRUE(run.reports.empty()) << "another popup's close is not its own";
        rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_DailyReward"));
        rig.Settle();
        // A second open and close after the report: an element that was still listening would add
        // another Complete to the list.
        rig.manager->OpenPopup("Popup_DailyReward", true);
        rig.Settle();
        rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_DailyReward"));
        rig.Settle();
        EXPECT_EQ(run.reports, Reports{SequenceActions::Complete}) << "one report per run";
    }
    {
        DailyRewardServices services(8);
        services.tutorials->ShownTutorialsAdd("DailyReward");
        // The level and the tutorial both allow an opening here, so the claimed flag alone
        // accounts for NoAction.
        services.model->SetIsDailyRewardClaimed(true);
        test::ButtonRig rig(false, {"Popup_DailyReward"});
        Run run(rig, services);
        run.element->StartElementSequence();
        rig.Settle();
        EXPECT_EQ(run.reports, Reports{SequenceActions::NoAction}) << "the day is claimed";
        EXPECT_FALSE(
            rig.manager->IsPopupInStack(rig.manager->GetPopupWithGiveName("Popup_DailyReward")));
    }
    {
        DailyRewardServices services(8);
        services.tutorials->ShownTutorialsAdd("DailyReward");
        test::ButtonRig rig;  // no such popup
        Run run(rig, services);
        run.element->StartElementSequence();
        rig.Settle();
        // The result is NoAction and not Complete because the popup was never on screen. The
        // report still has to come, so that the chain can go on.
        EXPECT_EQ(run.reports, Reports{SequenceActions::NoAction});
        EXPECT_TRUE(
            log.Contains("DailyRewardSessionSequenceController | Popup_DailyReward did not open"));
    }
}

// No row marks the tutorial as shown, and the first one still gets its reminder. What decides is
// the level, the claim and the notification setting, and each later row changes just one of them
// from the first.
TEST_F(DailyRewardCompositionTest, TheReminderIsSetAtAPauseOnlyWhenADayIsDueAndCancelledOnResume) {
    struct Case {
        const char* name;
        int level;
        bool claimed;
        bool switchOn;
        bool scheduled;
    };
    const Case cases[] = {
        {"due", 8, false, true, true},
        {"claimed", 8, true, true, false},
        {"below the level", 3, false, true, false},
        {"notifications off", 8, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRewardServices services(c.level);
        services.model->SetIsDailyRewardClaimed(c.claimed);
        auto settings = std::make_shared<SettingsDataModel>();
        settings->SetNotification(c.switchOn);
        // A fresh centre and bus for each row, so recorded calls do not carry over and the exact
        // lists below can be compared.
        auto center = std::make_shared<test::RecordingNotificationCenter>();
        auto bus = std::make_shared<di::SignalBus>();
        bus->DeclareSignal<SignalApplicationPause>();
        // Owned here while the reminder holds only a Ref to it, so it is declared first and
        // outlives the reminder.
        auto content = std::make_unique<LocalNotificationContentBaseSo>();
        content->NotificationID = 4610;
        content->NotificationBases.push_back(
            {"Notification_DailyReward_Title_1", "Notification_DailyReward_Message_1"});
        LocalNotificationDailyReward reminder{
            engine::Ref<LocalNotificationContentBaseSo>(content.get())};
        reminder.Construct(center, bus, settings, services.core,
                           di::Optional<TutorialsContainerRemoteInitializer>(services.schedule),
                           services.model);
        bus->Fire(SignalApplicationPause{true});
        // The recorded text is the notification id, an @ and the delay; 86400 seconds are one day.
        EXPECT_EQ(center->scheduled, c.scheduled ? std::vector<std::string>{"4610@86400"}
                                                 : std::vector<std::string>{});
        bus->Fire(SignalApplicationPause{false});
        // One cancel is expected in each row, even where nothing was scheduled, so cancelling does
        // not depend on an earlier schedule.
        EXPECT_EQ(center->cancels, std::vector<int>{4610});
        // Ends the reminder while this row's bus, centre and content still exist.
        reminder.Dispose();
    }
}

TEST_F(DailyRewardCompositionTest, AClaimIsReportedWithItsStepInTheStreak) {
    auto bus = std::make_shared<di::SignalBus>();
    bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
    std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> earned;
    // The lambda holds a reference to the vector, which is declared first so that it outlives the
    // subscription.
    auto sub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
        [&](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) { earned.push_back(e); });
    DailyRewardAnalyticsEventHandler handler;
    handler.Construct(di::Optional<di::SignalBus>(bus));
    // The step goes in counted from zero and is reported counted from one, so 4 becomes a
    // RewardStep of 5.
    handler.DailyRewardEarnVirtualCurrency(ConsumableData{ConsumableItem("VirtualCurrency", 60)}, 4,
                                           DailyRewardAnalyticsEventHandler::kDayItem);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].Source, "DailyReward");
    // For kDayItem, source and item_name are both DailyReward; the claim tests expect
    // DailyRewardBonus for a chest instead.
    EXPECT_EQ(*earned[0].EventListsData.Parameters,
              (EventListsData::StringList{{"item_name", "DailyReward"}, {"RewardType", "Free"}}));
    EXPECT_EQ(*earned[0].EventListsData.LongParameters,
              (EventListsData::LongList{{"RewardStep", 5}}));
    EXPECT_EQ(earned[0].ConsumableData.Item("VirtualCurrency")->Amount(), 60);
}

}  // namespace
}  // namespace pev
