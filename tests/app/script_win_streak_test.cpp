// The win streak end to end in the built game, on scripted clocks: a run opens at the boot,
// wins climb it, losses take its balloons and the last one drops it back to the checkpoint, a
// completed run pays its steps once, the week resets on Monday 08:00 UTC, and a run that
// expired unseen is closed by the next win, which counts into a new run. Every run sets the
// clock: the week's window lies in the past of the machine's.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

// A level of four kinds of six items or more, neither hard nor below the run's opening level
// (12), so that `TapsToFillTheBar()` fills its bar and its loss counts.
constexpr int kLossLevel = 14;

nlohmann::json Coins(int amount) {
    return {{"ConsumableItems", {{{"_name", "VirtualCurrency"}, {"_amount", amount}}}}};
}

nlohmann::json RungOf(int count, int total, bool final, int coins, int finalCoins) {
    return {{"StepStreakCount", count},
            {"TotalStreakCount", total},
            {"IsItFinalStep", final},
            {"ConsumableDataRewards", Coins(coins)},
            {"ConsumableDataRewardsForFinalStep",
             finalCoins > 0 ? Coins(finalCoins)
                            : nlohmann::json{{"ConsumableItems", nlohmann::json::array()}}}};
}

// One window from day 0 to day 7 of the week; a ladder of totals 1, 3 and 5 with final
// steps at 3 and 5. And a daily event that is blank every day, so its step stays out of it.
void WriteDocuments(const TempFolder& data) {
    const nlohmann::json run = {
        {"version", 99},
        {"WinStreakData",
         {{"Key", "WinStreak"},
          {"WinStreakActiveDaysList",
           {{{"StartDayIndex", 0}, {"FinishDayIndex", 7}, {"EventName", "week"}}}},
          {"NormalScreenSloganLocalizationKey", "WinStreak_Slogan_Normal"},
          {"WinStreakStepDataList",
           {RungOf(1, 1, false, 10, 0), RungOf(2, 3, true, 20, 50), RungOf(2, 5, true, 30, 90)}}}}};
    WriteFile(data.File("ws"), run.dump());
    WriteBlankDailyEvent(data);
}

std::string WaitPopup(const std::string& name, int timeout = 30) {
    return Line("{\"do\": \"waitPopup\", \"name\": \"" + name +
                "\", \"timeout\": " + std::to_string(timeout) + "}");
}

std::string Load(int level) {
    return Line("{\"do\": \"load\", \"level\": " + std::to_string(level) +
                ", \"scene\": \"Game\"}");
}

// The level played from the map to its win, and back.
std::string WinLevel(int level) {
    return Load(level) + Line("{\"do\": \"solve\", \"timeout\": 300}") +
           WaitPopup("Screen_GameWin") +
           Line(
               "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
               "\"path\": \"Popup_Container/TapToContinue\"}") +
           kWaitMap;
}

// The level lost on a full holder bar: both play-on offers declined, and the retry popup's
// way back to the map.
std::string LoseLevel(int level) {
    return Load(level) + Wait(2) + TapsToFillTheBar() + WaitPopup("Bar_PlayOn_OutOfMove") +
           Wait(0.5) + TapUI("Bar_PlayOn_OutOfMove", "CloseButton") + Wait(0.5) +
           TapUI("Bar_PlayOn_OutOfMove", "CloseButton") +
           WaitPopup("Bar_PlayOn_OutOfMove_Rewarded") +
           TapUI("Bar_PlayOn_OutOfMove_Rewarded", "CloseButton") + WaitPopup("Popup_RetryLevel") +
           TapUI("Popup_RetryLevel", "MapButton") + kWaitMap;
}

struct Streak {
    std::string key;
    int progress, life, cycle, finalStep;
    std::size_t claimed;
    bool completed, infoShown, popupShown;
};
Streak RunOf(const TempFolder& data) {
    const OrderedJson m = ReadSave(data, "wsdm");
    return {m["_key"],
            m["_progress"],
            m["_life"],
            m["_systemCycleCount"],
            m["_finalStepIndex"],
            m["_rewardClaimed"].size(),
            m["_isCompleted"],
            m["_isInfoPopupShown"],
            m["_isPopupShownFirstTime"]};
}

int Opened(const TempFolder& data, int session, const std::string& popup) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        "PopupManager | " + popup + " added to popup stack.");
}

TEST(ScriptWinStreakTest, ARunClimbsLosesFallsBackCompletesResetsAndExpires) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    WriteDocuments(data);

    // 1. Monday 08:00 UTC: the boot opens the week's run.
    GameRun run = RunScript(data, SetClock("2025-03-10 08:00:00") + kWaitMap + Wait(3) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Streak state = RunOf(data);
    EXPECT_EQ(state.key, "Default");
    EXPECT_EQ(state.progress, 0);
    EXPECT_EQ(state.life, 3);
    EXPECT_EQ(state.cycle, 1);
    EXPECT_EQ(state.claimed, 2u) << "the ladder ends at its first final step, 3";
    // The free play-on already taken, so the losses below can decline both offers.
    WriteSave(data, "ponc", OrderedJson{{"_hasPlayerGetFreePlayOn", true}, {"_gameFailCount", 0}});

    // 2. A won level: progress 1; the map shows the info screen, then the ladder.
    run = RunScript(data, SetClock("2025-03-10 09:00:00") + kWaitMap + WinLevel(12) +
                              WaitPopup("Screen_WinStreak_Info", 60) +
                              TapUI("Screen_WinStreak_Info", "CloseButton") +
                              WaitPopup("Popup_WinStreak", 60) + Wait(8) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    state = RunOf(data);
    EXPECT_EQ(state.progress, 1);
    EXPECT_TRUE(state.infoShown);
    EXPECT_TRUE(state.popupShown);

    // 3. A second win, then three losses: two balloons, one, then three again with the
    // progress back to the checkpoint of the first rung.
    run = RunScript(data, SetClock("2025-03-10 10:00:00") + kWaitMap + WinLevel(13) + Wait(3) +
                              LoseLevel(kLossLevel) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    state = RunOf(data);
    EXPECT_EQ(state.progress, 2);
    EXPECT_EQ(state.life, 2);
    run =
        RunScript(data, SetClock("2025-03-10 11:00:00") + kWaitMap + LoseLevel(kLossLevel) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(RunOf(data).life, 1);
    run =
        RunScript(data, SetClock("2025-03-10 12:00:00") + kWaitMap + LoseLevel(kLossLevel) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    state = RunOf(data);
    EXPECT_EQ(state.life, 3);
    EXPECT_EQ(state.progress, 1);

    // 4. Two wins complete the run at 3; the next start shows its unclaimed rewards, whose
    // button pays both steps once and closes the run.
    run = RunScript(data, SetClock("2025-03-10 13:00:00") + kWaitMap + WinLevel(15) + Wait(3) +
                              WinLevel(16) + Wait(3) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    state = RunOf(data);
    EXPECT_EQ(state.progress, 3);
    EXPECT_TRUE(state.completed);
    const long long coinsBefore = Amount(ReadSave(data, "pyr"), "VirtualCurrency");
    run = RunScript(data, SetClock("2025-03-10 14:00:00") + kWaitMap +
                              WaitPopup("Screen_WinStreak_UnclaimedRewards", 60) + Wait(1) +
                              TapUI("Screen_WinStreak_UnclaimedRewards", "ClaimButton") + Wait(5) +
                              kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency") - coinsBefore, 10 + 50)
        << "the first rung, and the run's top step its final-step reward in place of its own, "
           "once";
    EXPECT_TRUE(ReadSave(data, "wsdm")["_isAllAvailableRewardsClaimed"]);

    // 5. The weekly reset, Monday 08:01: a new run, its ladder ending at the next final step.
    run = RunScript(data, SetClock("2025-03-17 08:01:00") + kWaitMap + Wait(3) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    state = RunOf(data);
    EXPECT_EQ(state.cycle, 2);
    EXPECT_EQ(state.finalStep, 1);
    EXPECT_EQ(state.claimed, 3u);
    EXPECT_EQ(state.progress, 0);
    EXPECT_EQ(state.life, 3);
    EXPECT_TRUE(state.infoShown) << "the info screen is shown once ever";

    // 6. No win that week; two weeks on, a won level closes the expired run unseen and counts
    // into a third run.
    run = RunScript(data,
                    SetClock("2025-03-31 08:00:00") + kWaitMap + WinLevel(17) + Wait(3) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    state = RunOf(data);
    EXPECT_EQ(state.cycle, 3);
    EXPECT_EQ(state.finalStep, 0);
    EXPECT_EQ(state.progress, 1);
    EXPECT_EQ(Opened(data, 9, "Screen_WinStreak_UnclaimedRewards"), 0);
}

// A quit while the map button flies in after the run's first win: the map element waiting
// for the fly-in ends with its scene, so the game exits cleanly (in the sanitizer build a
// leaked task or completion source fails the exit), and the info screen is still due.
TEST(ScriptWinStreakTest, AQuitDuringTheFlyInLeavesNothingBehind) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    WriteDocuments(data);
    const GameRun run =
        RunScript(data, SetClock("2025-03-10 09:00:00") + kWaitMap + Wait(3) + WinLevel(12) +
                            Line("{\"do\": \"waitLog\", \"text\": \"Sub Sequence: Current "
                                 "Sequence Element : WinStreakMapSequence\", \"timeout\": 60}") +
                            kQuit);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(RunOf(data).progress, 1);
    EXPECT_EQ(Opened(data, 1, "Screen_WinStreak_Info"), 0)
        << "the quit came before the fly-in ended";
    EXPECT_FALSE(RunOf(data).infoShown);
}

}  // namespace
}  // namespace pev
