/*
 * Drives the win-streak rules with level results and checks what the event handler hands to
 * analytics. A result enters through the level results model, the rules update the run, and the
 * handler's event ends in a recorder that keeps a copy. Claims take another path: the handler
 * relays them as an earned-currency signal on the bus. The schedule, rules and handler share one
 * model, clock and bus, and Start must run first because it builds them in the order they depend
 * on each other.
 */
#include "live_events/win_streak/analytics/win_streak_event_handler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "startup/signals/analytics_signals.h"

namespace pev {
namespace {

using test::Anchor;

// Stands in for the analytics service and keeps what it was sent, in order of arrival.
class RecordingAnalytics : public IAnalyticsEvent {
  public:
    struct Sent {
        std::string name;
        EventListsData::StringList strings;
        EventListsData::LongList ints;
        // Only the presence of a list of doubles is kept, because the test just needs to know that
        // the event carries none.
        bool hasDoubles = false;
    };
    // Copies the lists out of the event so that a test can read them after the call has returned.
    // A list the event leaves unset is stored as an empty one. The lists pointer is dereferenced
    // directly, so an event must carry one.
    void SendEvent(const EventData& e) override {
        const EventListsData* lists = e.GetEventListsData();
        events.push_back({e.EventName(), lists->Parameters.value_or(EventListsData::StringList{}),
                          lists->LongParameters.value_or(EventListsData::LongList{}),
                          lists->DoubleParameters.has_value()});
    }
    std::vector<Sent> events;
};

class WinStreakEventHandlerTest : public test::WinStreakDocumentFixture {
  protected:
    void Start(const DateTime& now) {
        // One window covers the whole week, and the steps need 3, 5 and 8 wins in total, with the
        // last marked as final.
        WriteCache(test::DocumentText(1, test::MakeData({{0, 7, "week"}}, {{3}, {5}, {8, true}})));
        initializer = StartInitializer();
        // The clock is set before the schedule is built, because the schedule decides in its
        // constructor whether a run is open.
        clock->now = now;
        schedule = std::make_shared<WinStreakDataController>(initializer, model, clock);
        // Declared before the rules and the handler receive the bus, so the signal is known by the
        // time either of them uses it.
        bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        core->SetCurrentLevel(20);
        core->SetCurrentLevelRevision(4);
        rules = std::make_shared<WinStreakSystemController>();
        rules->Construct(schedule, clock, results, model, player, core, nullptr, bus);
        handler.Construct(rules, schedule, core, model, clock, analytics, bus);
    }
    // Allows lookup by key, but a std::map sorts its keys, so the order in which parameters were
    // sent has to be checked on the list itself.
    std::map<std::string, std::int64_t> Ints(const RecordingAnalytics::Sent& sent) const {
        std::map<std::string, std::int64_t> out;
        for (const auto& [k, v] : sent.ints) out[k] = v;
        return out;
    }

    std::shared_ptr<WinStreakInitializer> initializer;
    std::shared_ptr<WinStreakDataModel> model = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<test::FakeWinStreakClock> clock = std::make_shared<test::FakeWinStreakClock>();
    std::shared_ptr<WinStreakDataController> schedule;
    std::shared_ptr<LevelResultDataModel> results = std::make_shared<LevelResultDataModel>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<WinStreakSystemController> rules;
    WinStreakEventHandler handler;
};

TEST_F(WinStreakEventHandlerTest, EveryCountedResultSendsTheRunsStateInTheTablesOrder) {
    Start(Anchor().AddHours(2));
    results->AddLevelResult(LevelResult::Lose, 20);
    ASSERT_EQ(analytics->events.size(), 1u) << "a loss before the first win is reported";
    const auto& first = analytics->events[0];
    EXPECT_EQ(first.name, "WinStreak");
    EXPECT_FALSE(first.hasDoubles);
    // The keys are collected from the raw list because their order is part of what is checked
    // here.
    std::vector<std::string> keys;
    for (const auto& [k, v] : first.ints) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "level_name", "RevisionNumber", "SubLevel",
                                              "WinStreakCycle", "WinStreakDays", "WinStreakMaxStep",
                                              "WinStreakStep", "WinStreakBaloon",
                                              "WinStreakNextReward"}));
    EXPECT_EQ(Ints(first)["level"], 20);
    EXPECT_EQ(Ints(first)["RevisionNumber"], 4);
    // With no wins yet, the nearest target is the first step's total, 3.
    EXPECT_EQ(Ints(first)["WinStreakBaloon"], 3);
    EXPECT_EQ(Ints(first)["WinStreakNextReward"], 3);
    ASSERT_EQ(first.strings.size(), 1u);
    EXPECT_EQ(first.strings[0], (std::pair<std::string, std::string>{"WinStreakName", "week"}));

    // Eight wins in a row reach the top total of 8, so the step, the highest step and the next
    // reward all read 8.
    for (int i = 0; i < 8; ++i) results->AddLevelResult(LevelResult::Win, 20);
    auto last = Ints(analytics->events.back());
    EXPECT_EQ(last["WinStreakStep"], 8);
    EXPECT_EQ(last["WinStreakMaxStep"], 8);
    EXPECT_EQ(last["WinStreakNextReward"], 8) << "no higher step";
}

TEST_F(WinStreakEventHandlerTest, TheWeekdayRunsFromMondayOneToSundaySeven) {
    Start(Anchor().AddHours(2));
    struct Case {
        DateTime now;
        std::int64_t day;
    };
    // The anchor is Monday 08:00 UTC, so these are Monday 01:00, Monday 09:00 and Sunday 23:00.
    // The first shows that the hours before the anchor already count as Monday.
    for (const Case& c : {Case{Anchor().AddHours(-7), 1}, Case{Anchor().AddHours(1), 1},
                          Case{Anchor().AddDays(6).AddHours(15), 7}}) {
        SCOPED_TRACE(c.now.ToString());
        analytics->events.clear();
        // Only the clock moves; the run opened by Start stays as it is, and the event is requested
        // directly instead of through a level result.
        clock->now = c.now;
        handler.SendWinStreakEvent();
        ASSERT_FALSE(analytics->events.empty());
        EXPECT_EQ(Ints(analytics->events.back())["WinStreakDays"], c.day);
    }
}

TEST_F(WinStreakEventHandlerTest, AGrantedClaimIsRelayedAsEarnedCurrency) {
    Start(Anchor().AddHours(2));
    std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> relayed;
    auto subscription = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
        [&](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) { relayed.push_back(e); });
    // Three wins reach the first step, which has index 0 and pays 10 coins.
    for (int i = 0; i < 3; ++i) results->AddLevelResult(LevelResult::Win, 20);
    rules->ClaimReward(0, schedule->GetConsumableRewards(0));
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].Source, "win_streak");
    EXPECT_EQ(relayed[0].ConsumableData.Item(ConsumableNames::VirtualCurrency)->Amount(), 10);
    // RewardStep carries the step's win total, 3, and not its index, 0.
    EXPECT_EQ(relayed[0].EventListsData.LongParameters->at(0),
              (std::pair<std::string, std::int64_t>{"RewardStep", 3}));
}

}  // namespace
}  // namespace pev
