// The daily reward calendar end to end in the built game at UTC+3 with the shipped table: the
// "Session" list opens it on a due day, a claim pays the day once, "Continue" closes it, a
// restart that day opens nothing, a day left unclaimed is reminded at the pause, a skipped day
// loses the streak, and the claim that reaches the first chest pays it, opened with a tap.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kRewardPopup = "Popup_DailyReward";
constexpr const char* kRewardZone = "TZ=Etc/GMT-3";  // UTC+3

// A run of the calendar's own: the shared runner would keep the calendar off. The offers stay
// off as in every other run.
GameRun RunCalendar(const TempFolder& data, const std::string& script) {
    MarkLevelTutorialsSeen(data);
    KeepEndlessTreasureIntroductionOff(data);
    KeepOffersOff(data);
    const std::string file = data.File("script.jsonl");
    WriteFile(file, script);
    return RunPevronaWith(
        "--headless --frames 36000 --script " + Quoted(file) + " --data-dir " + Quoted(data.Path()),
        kRewardZone);
}

int RewardOpenings(const TempFolder& data, int session) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        std::string("PopupManager | ") + kRewardPopup + " added to popup stack.");
}

long long Coins(const TempFolder& data) {
    return Amount(ReadSave(data, "pyr"), "VirtualCurrency");
}

long long Boosters(const TempFolder& data) {
    return Amount(ReadSave(data, "pyr"), "GPBooster1");
}

// Opened by the session list, claimed, and closed by the same button, now "Continue".
std::string ClaimTheDay() {
    return Line(std::string("{\"do\": \"waitPopup\", \"name\": \"") + kRewardPopup +
                "\", \"timeout\": 60}") +
           Wait(1) + TapUI(kRewardPopup, "ClaimButton") + Wait(4) +
           TapUI(kRewardPopup, "ClaimButton") + Wait(2);
}

// A player at level 16 who has had the calendar's tutorial and the map's others, with the
// daily event blank and the win streak without windows.
void WritePlayer(const TempFolder& data) {
    MarkDecorationTutorialSeen(data);
    WriteBlankDailyEvent(data);
    WriteNoWinStreakWindows(data);
    // Sunday: the first start, at level 1, on the calendar's first day opens nothing.
    ASSERT_EQ(
        RunCalendar(data, SetClock("2025-03-09 09:00:00") + kWaitMap + Wait(2) + kQuit).exitCode,
        0);
    EXPECT_EQ(RewardOpenings(data, 1), 0);
    MoveToLevelSixteenWithMapTutorialsSeen(data);
}

TEST(ScriptDailyRewardTest, ADueDayOpensIsPaidOnceAndAnUnclaimedDayIsReminded) {
    TempFolder data;
    WritePlayer(data);
    if (HasFatalFailure()) return;
    const long long start = Coins(data);

    // 1. Monday 10:00 local: opened, claimed (20 coins), closed by "Continue".
    GameRun run =
        RunCalendar(data, SetClock("2025-03-10 07:00:00") + kWaitMap + ClaimTheDay() + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(RewardOpenings(data, 2), 1);
    ExpectEntriesInOrder(ReadSessionLog(data.File("Logs/2.log")),
                         {"Sequence: Current Sequence Element : DailyReward",
                          "PopupManager | Popup_DailyReward added to popup stack.",
                          "PopupManager | popup close request : Popup_DailyReward"});
    EXPECT_EQ(Coins(data) - start, 20);
    OrderedJson calendar = ReadSave(data, "dre");
    EXPECT_EQ(calendar["_dailyRewardIndex"], 1);
    EXPECT_EQ(calendar["_dailyRewardStreak"], 1);
    EXPECT_EQ(calendar["_isDailyRewardClaimed"], true);

    // A restart that day opens nothing and pays nothing.
    run = RunCalendar(data, SetClock("2025-03-10 12:00:00") + kWaitMap + Wait(5) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(RewardOpenings(data, 3), 0);
    EXPECT_EQ(Coins(data) - start, 20);

    // 2. Tuesday: opened and left; the pause leaves the reminder about 24 hours ahead.
    run = RunCalendar(data, SetClock("2025-03-11 07:00:00") + kWaitMap +
                                Line(std::string("{\"do\": \"waitPopup\", \"name\": \"") +
                                     kRewardPopup + "\", \"timeout\": 60}") +
                                Line("{\"do\": \"pause\"}") + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json pending =
        nlohmann::json::parse(ReadFile(data.File("notifications.json")))["pending"];
    int reminders = 0;
    for (const auto& n : pending) {
        if (n["id"] != 4610) continue;
        ++reminders;
        // 24 hours after the pause at 07:00 UTC.
        EXPECT_EQ(n["fireTime"].get<std::string>().substr(0, 15), "2025-03-12T07:0") << n.dump();
    }
    EXPECT_EQ(reminders, 1);

    // The next start's resume cancels it; the claim pays day 2 (30 coins), streak 2.
    // At 10:30 local, so that Thursday 11:00 is more than two whole days after the claim.
    run = RunCalendar(data, SetClock("2025-03-11 07:30:00") + Line("{\"do\": \"pause\"}") +
                                Line("{\"do\": \"resume\"}") + kWaitMap + ClaimTheDay() + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json after =
        nlohmann::json::parse(ReadFile(data.File("notifications.json")))["pending"];
    for (const auto& n : after) EXPECT_NE(n["id"], 4610) << "cancelled on resume";
    EXPECT_EQ(Coins(data) - start, 50);
    calendar = ReadSave(data, "dre");
    EXPECT_EQ(calendar["_dailyRewardIndex"], 2);
    EXPECT_EQ(calendar["_dailyRewardStreak"], 2);

    // 3. Wednesday skipped. Thursday 11:00: the streak is lost, the track falls and forgets
    // it, and the claim pays day 1 again.
    run = RunCalendar(data, SetClock("2025-03-13 08:00:00") + kWaitMap + ClaimTheDay() + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Coins(data) - start, 50 + 20);
    calendar = ReadSave(data, "dre");
    EXPECT_EQ(calendar["_dailyRewardIndex"], 1);
    EXPECT_EQ(calendar["_dailyRewardStreak"], 1);
    EXPECT_EQ(calendar["_dailyRewardLoseStreak"], false);
    EXPECT_EQ(calendar["_dailyRewardSliderLastValue"], 0);

    // Friday pays 30.
    run = RunCalendar(data, SetClock("2025-03-14 08:00:00") + kWaitMap + ClaimTheDay() + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Coins(data) - start, 50 + 20 + 30);

    // Saturday pays 40, and the streak of 3 its chest: 150 coins and a booster, shown on the
    // chest screen once the day has landed, opened with a tap.
    const long long boosters = Boosters(data);
    run = RunCalendar(data, SetClock("2025-03-15 08:00:00") + kWaitMap +
                                Line(std::string("{\"do\": \"waitPopup\", \"name\": \"") +
                                     kRewardPopup + "\", \"timeout\": 60}") +
                                Wait(1) + TapUI(kRewardPopup, "ClaimButton") +
                                Line("{\"do\": \"tapChest\", \"timeout\": 60}") + Wait(10) +
                                TapUI(kRewardPopup, "ClaimButton") + Wait(2) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Coins(data) - start, 50 + 20 + 30 + 40 + 150);
    EXPECT_EQ(Boosters(data) - boosters, 1);
    calendar = ReadSave(data, "dre");
    EXPECT_EQ(calendar["_dailyRewardIndex"], 3);
    EXPECT_EQ(calendar["_dailyRewardStreak"], 3);
    ExpectEntriesInOrder(ReadSessionLog(data.File("Logs/8.log")),
                         {"PopupManager | Popup_DailyReward added to popup stack.",
                          "Script line 6: {\"do\": \"tapChest\"",
                          "PopupManager | popup close request : Popup_DailyReward"});

    // No day or chest is paid twice.
    run = RunCalendar(data, SetClock("2025-03-15 12:00:00") + kWaitMap + Wait(5) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(RewardOpenings(data, 9), 0);
    EXPECT_EQ(Coins(data) - start, 50 + 20 + 30 + 40 + 150);
    EXPECT_EQ(Boosters(data) - boosters, 1);
}

}  // namespace
}  // namespace pev
