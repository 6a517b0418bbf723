// The daily event end to end in the built game, on scripted clocks: a window opens at a UTC
// day change, won levels count toward it, and every step's reward is paid once.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

nlohmann::json Step(int target, nlohmann::json items) {
    return {{"targetAmount", target}, {"gift", {{"ConsumableItems", std::move(items)}}}};
}

// A blank Sunday 2025-03-09, "redColor" on Monday with two steps of three items (2 MPPowerUp2;
// then a chest of 1 MPPowerUp3 and 3 GPBooster4) and "blueColor" on Tuesday, from level 11.
void WriteSchedule(const TempFolder& data) {
    const nlohmann::json schedule = {
        {"version", 99},
        {"openingLevel", 11},
        {"events",
         {{{"eventTypeString", "blank"},
           {"eventSteps", nlohmann::json::array()},
           {"startDateString", "2025-03-09 00:00:00"},
           {"eventDurationDays", 1}},
          {{"eventTypeString", "redColor"},
           {"eventSteps",
            {Step(3, {GiftItem("MPPowerUp2", 2)}),
             Step(3, {GiftItem("MPPowerUp3", 1), GiftItem("GPBooster4", 3)})}},
           {"startDateString", "2025-03-10 00:00:00"},
           {"eventDurationDays", 1}},
          {{"eventTypeString", "blueColor"},
           {"eventSteps", {Step(3, {GiftItem("VirtualCurrency", 10)})}},
           {"startDateString", "2025-03-11 00:00:00"},
           {"eventDurationDays", 1}}}}};
    WriteFile(data.File("de"), schedule.dump());
}

// The level played from the map to its win, after tapping `eventItems` event items, and back.
// While none is in reach the solver digs on without winning, through the whole pile if need
// be, hence the long wait; it may leave the win one tap away, so the items' flights land
// (and count) before it plays again.
std::string WinLevel(int level, int eventItems) {
    std::string script =
        Line("{\"do\": \"load\", \"level\": " + std::to_string(level) + ", \"scene\": \"Game\"}");
    for (int i = 0; i < eventItems; ++i)
        script += Line("{\"do\": \"tapEventItem\", \"timeout\": 300}");
    if (eventItems > 0) script += Wait(4);
    return script + Line("{\"do\": \"solve\", \"timeout\": 300}") +
           Line("{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 30}") +
           Line(
               "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
               "\"path\": \"Popup_Container/TapToContinue\"}") +
           kWaitMap;
}

struct Balances {
    long long powerUp2, powerUp3, booster4;
};
Balances BalancesOf(const TempFolder& data) {
    const OrderedJson balances = ReadSave(data, "pyr");
    return {Amount(balances, "MPPowerUp2"), Amount(balances, "MPPowerUp3"),
            Amount(balances, "GPBooster4")};
}

struct Progress {
    std::string kind;
    int progress, step;
    bool viewed;
};
Progress ProgressOf(const TempFolder& data) {
    const OrderedJson det = ReadSave(data, "det");
    return {det["_eventType"].is_string() ? det["_eventType"].get<std::string>() : "",
            det["_eventProgress"], det["_eventStep"], det["_eventHasPlayerViewed"]};
}

GameRun RunDay(const TempFolder& data, const std::string& script) {
    return RunScript(data, script, 60 * 600);
}

int Opened(const TempFolder& data, int session, const std::string& popup) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        "PopupManager | " + popup + " added to popup stack.");
}

TEST(ScriptDailyEventTest, AWindowOpensAtTheDayChangeWonLevelsCountAndEachStepPaysOnce) {
    TempFolder data;
    WriteSchedule(data);

    // 1. Sunday: a blank day counts nothing.
    GameRun run = RunDay(
        data, SetClock("2025-03-09 20:00:00") + kWaitMap + WinLevel(11, 0) + Wait(3) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], 12);
    if (std::filesystem::exists(data.File("PD/det.json"))) {
        EXPECT_EQ(ProgressOf(data).progress, 0);
        EXPECT_EQ(ProgressOf(data).step, 0);
    }
    // The boot already ran on the script's clock.
    const auto first = ReadSessionLog(data.File("Logs/1.log"));
    const LogEntry* starting = FindEntry(first, "pevrona ");
    ASSERT_NE(starting, nullptr);
    EXPECT_EQ(starting->utc, 1741550400) << "2025-03-09 20:00:00 UTC";

    // 2. The clocks cross Monday 00:00 on the map: the progress starts afresh for "redColor".
    run = RunDay(data, SetClock("2025-03-09 23:59:50") + kWaitMap + Wait(20) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Progress monday = ProgressOf(data);
    EXPECT_EQ(monday.kind, "redColor");
    EXPECT_EQ(monday.progress, 0);
    EXPECT_EQ(monday.step, 0);
    EXPECT_FALSE(monday.viewed);

    // 3. The next map visit shows the target popup once; three items complete step 1, whose
    // gift is paid once. Levels with three event items, all tapped: the solver, which lifts an
    // event item lying on what it needs, finds none left, so each count is exact.
    const Balances before = BalancesOf(data);
    run = RunDay(data, SetClock("2025-03-10 09:00:00") + kWaitMap +
                           Line("{\"do\": \"waitPopup\", \"name\": \"Popup_DailyEvent_Target\"}") +
                           TapUI("Popup_DailyEvent_Target", "CloseButton") + Wait(2) +
                           WinLevel(14, 3) + Wait(15) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Opened(data, 3, "Popup_DailyEvent_Target"), 1);
    Balances afterStep1 = BalancesOf(data);
    EXPECT_EQ(afterStep1.powerUp2 - before.powerUp2, 2);
    EXPECT_EQ(afterStep1.powerUp3, before.powerUp3);
    EXPECT_EQ(afterStep1.booster4, before.booster4);
    monday = ProgressOf(data);
    EXPECT_EQ(monday.step, 1);
    EXPECT_TRUE(monday.viewed);

    // 4. Three more complete step 2: its chest is paid once and the finished popup opens.
    run =
        RunDay(data, SetClock("2025-03-10 10:00:00") + kWaitMap + WinLevel(12, 3) +
                         Line("{\"do\": \"waitPopup\", \"name\": \"Popup_DailyEvent_Finished\"}") +
                         TapUI("Popup_DailyEvent_Finished", "CloseButton") + Wait(2) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Balances afterStep2 = BalancesOf(data);
    EXPECT_EQ(afterStep2.powerUp2, afterStep1.powerUp2);
    EXPECT_EQ(afterStep2.powerUp3 - afterStep1.powerUp3, 1);
    EXPECT_EQ(afterStep2.booster4 - afterStep1.booster4, 3);
    EXPECT_EQ(ProgressOf(data).step, 2);
    EXPECT_EQ(Opened(data, 4, "Popup_DailyEvent_Target"), 0) << "seen already";

    // 5. A restart on the same data pays nothing again.
    run = RunDay(data, SetClock("2025-03-10 10:30:00") + kWaitMap + Wait(10) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Balances restarted = BalancesOf(data);
    EXPECT_EQ(restarted.powerUp2, afterStep2.powerUp2);
    EXPECT_EQ(restarted.powerUp3, afterStep2.powerUp3);
    EXPECT_EQ(restarted.booster4, afterStep2.booster4);
    EXPECT_EQ(ProgressOf(data).step, 2);
    EXPECT_EQ(Opened(data, 5, "Popup_DailyEvent_Finished"), 0);

    // 6. Tuesday 00:00: the progress starts afresh for "blueColor".
    run = RunDay(data, SetClock("2025-03-10 23:59:50") + kWaitMap + Wait(20) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Progress tuesday = ProgressOf(data);
    EXPECT_EQ(tuesday.kind, "blueColor");
    EXPECT_EQ(tuesday.step, 0);
    EXPECT_EQ(tuesday.progress, 0);
    EXPECT_FALSE(tuesday.viewed);
}

}  // namespace
}  // namespace pev
