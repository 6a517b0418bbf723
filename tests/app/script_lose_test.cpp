// Levels lost end to end in the built game, driven by a script: a time-out declined on both
// play-on bars down to the retry popup and back to the map, and the two continues (time and
// space) that turn the loss back into a win. The saves and the session log prove which.
#include <algorithm>
#include <filesystem>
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

constexpr int kLose = 0;
constexpr int kWin = 1;

nlohmann::json ShippedLevel(int number) {
    return ShippedJson("Level_" + std::to_string(number) + ".json")["fields"];
}

// Game seconds to wait for the time-out's first bar: past the level's limit, with room for
// the level to load and the chain's delay.
int PastTheLimit(int level) {
    return ShippedLevel(level)["LevelEndTime"].get<int>() + 60;
}

std::string Load(int level) {
    return Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}") +
           Line("{\"do\": \"load\", \"level\": " + std::to_string(level) +
                ", \"scene\": \"Game\"}");
}

std::string WaitPopup(const std::string& name, int timeout) {
    return Line("{\"do\": \"waitPopup\", \"name\": \"" + name +
                "\", \"timeout\": " + std::to_string(timeout) + "}");
}

// The play-on-to-game list runs on the continue; the solver starts once play is back. A
// stalled solver fails the command well inside the test's own time limit.
std::string SolveToTheWin() {
    return Line("{\"do\": \"wait\", \"seconds\": 2}") +
           Line("{\"do\": \"solve\", \"timeout\": 90}") + WaitPopup("Screen_GameWin", 60) +
           Line("{\"do\": \"quit\"}");
}

// The free play-on already taken, so the coin bar can be declined; its two pages take
// two presses.
void FreePlayOnTaken(const TempFolder& data, int failCount) {
    // A first run writes the new player's files (session log 1); the play-on state is then
    // replaced, and the scripted run writes session log 2.
    if (!std::filesystem::exists(data.File("PD/ponc.json"))) {
        ASSERT_EQ(RunScript(data, Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}") +
                                      Line("{\"do\": \"quit\"}"))
                      .exitCode,
                  0);
    }
    WriteSave(data, "ponc",
              OrderedJson{{"_hasPlayerGetFreePlayOn", true}, {"_gameFailCount", failCount}});
}

TEST(ScriptLose, ATimeOutDeclinedOnBothBarsIsRecordedAndLeadsBackToTheMap) {
    TempFolder data;
    FreePlayOnTaken(data, 0);
    const GameRun run = RunScript(
        data, Load(1) + WaitPopup("Bar_PlayOn_TimeOut", PastTheLimit(1)) +
                  Line("{\"do\": \"wait\", \"seconds\": 0.5}") +
                  TapUI("Bar_PlayOn_TimeOut", "CloseButton") +
                  Line("{\"do\": \"wait\", \"seconds\": 0.5}") +
                  TapUI("Bar_PlayOn_TimeOut", "CloseButton") +
                  WaitPopup("Bar_PlayOn_TimeOut_Rewarded", 30) +
                  TapUI("Bar_PlayOn_TimeOut_Rewarded", "CloseButton") +
                  WaitPopup("Popup_RetryLevel", 30) + TapUI("Popup_RetryLevel", "MapButton") +
                  Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}") + Line("{\"do\": \"quit\"}"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;

    const OrderedJson core = ReadSave(data, "crd");
    EXPECT_EQ(core["_currentLevel"], 1);
    EXPECT_EQ(core["_levelFailCount"], 1);
    EXPECT_EQ(ResultsOf(ReadSave(data, "lrdm"), 1), std::vector<int>{kLose});

    const auto log = ReadSessionLog(data.File("Logs/2.log"));
    ExpectEntriesInOrder(log, {kLoseLine, kFailAdLine, "Load Scene Map"});
    EXPECT_EQ(CountEntries(log, kLoseLine), 1);
    EXPECT_EQ(FindEntry(log, "Game Win!"), nullptr);
}

TEST(ScriptLose, ATimePlayOnReturnsToPlayAndTheLevelIsWon) {
    TempFolder data;
    const GameRun run =
        RunScript(data, Load(1) + WaitPopup("Bar_PlayOn_TimeOut", PastTheLimit(1)) +
                            TapUI("Bar_PlayOn_TimeOut", "ContinueButton") + SolveToTheWin());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], 2);
    EXPECT_EQ(ResultsOf(ReadSave(data, "lrdm"), 1), std::vector<int>{kWin}) << "no Lose";

    const auto log = ReadSessionLog(data.File("Logs/1.log"));
    ExpectEntriesInOrder(log, {kLoseLine, "Starting Win Actions...", "Game Win!"});
    EXPECT_EQ(CountEntries(log, kLoseLine), 1);
    EXPECT_EQ(FindEntry(log, kFailAdLine), nullptr);
}

// A paid continue: the free play-on used, the counter at 1 after the loss. The bar opens on
// its rewarded offer; the first close press turns to the coin offer, whose continue takes
// exactly the first list price once.
TEST(ScriptLose, APaidTimePlayOnTakesTheFirstPriceOnce) {
    TempFolder data;
    FreePlayOnTaken(data, 0);
    const int firstPrice = ShippedJson("PlayOn.json")["PlayOnPrices"][0];
    OrderedJson balances = ReadSave(data, "pyr");
    auto& coins = balances["_consumableData"]["ConsumableItems"][0];
    ASSERT_EQ(coins["_name"], "VirtualCurrency");
    coins["_amount"] = firstPrice + 250;
    WriteSave(data, "pyr", balances);

    const GameRun run = RunScript(data, Load(1) + WaitPopup("Bar_PlayOn_TimeOut", PastTheLimit(1)) +
                                            Line("{\"do\": \"wait\", \"seconds\": 0.5}") +
                                            TapUI("Bar_PlayOn_TimeOut", "CloseButton") +
                                            Line("{\"do\": \"wait\", \"seconds\": 0.5}") +
                                            TapUI("Bar_PlayOn_TimeOut", "ContinueButton") +
                                            Line("{\"do\": \"wait\", \"seconds\": 2}") +
                                            Line("{\"do\": \"quit\"}"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadSave(data, "pyr")["_consumableData"]["ConsumableItems"][0]["_amount"], 250);
    EXPECT_EQ(ReadSave(data, "ponc")["_gameFailCount"], 1);
    const auto log = ReadSessionLog(data.File("Logs/2.log"));
    EXPECT_EQ(FindEntry(log, kFailAdLine), nullptr) << "no decline";
}

// The space play-on runs in script_play_on_test.cpp.

}  // namespace
}  // namespace pev
