// The star and level chests of a won level, end to end with the shipped tables: paid at the
// win, shown by the level chest's screen (opened with a tap), then the map; a restart pays
// nothing again.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

// A run with the shipped reach tables (the other scripted runs keep them off).
GameRun RunWithChests(const TempFolder& data, const std::string& script) {
    MarkDecorationTutorialSeen(data);
    KeepDailyRewardOff(data);
    KeepEndlessTreasureIntroductionOff(data);
    const std::string file = data.File("script.jsonl");
    WriteFile(file, script);
    return RunPevronaWith("--headless --frames " + std::to_string(60 * 600) + " --script " +
                          Quoted(file) + " --data-dir " + Quoted(data.Path()));
}

long long AmountOf(const TempFolder& data, const std::string& name) {
    return Amount(ReadSave(data, "pyr"), name);
}

void SetAmount(const TempFolder& data, const std::string& name, long long amount) {
    OrderedJson balances = ReadSave(data, "pyr");
    bool found = false;
    for (auto& item : balances["_consumableData"]["ConsumableItems"]) {
        if (item["_name"] != name) continue;
        item["_amount"] = amount;
        found = true;
    }
    if (!found)
        balances["_consumableData"]["ConsumableItems"].push_back(
            {{"_name", name}, {"_amount", amount}, {"_maxCount", -1}});
    WriteSave(data, "pyr", balances);
}

TEST(ScriptReachChests, ALevelThatReachesBothChestsPaysEachOnceAndShowsTheLevelChest) {
    TempFolder data;
    WriteBlankDailyEvent(data);
    ASSERT_EQ(RunWithChests(data, kWaitMap + kQuit).exitCode, 0);
    OrderedJson core = ReadSave(data, "crd");
    core["_currentLevel"] = 14;
    WriteSave(data, "crd", core);
    // One star short of the star chest at 10; level 15 is the level chest's (10 + 5).
    SetAmount(data, "CollectablePoint1", 9);
    const long long coins = AmountOf(data, "VirtualCurrency");
    const long long boosters = AmountOf(data, "GPBooster1");

    const GameRun run = RunWithChests(
        data, kWaitMap + Line("{\"do\": \"load\", \"level\": 14, \"scene\": \"Game\"}") +
                  Line("{\"do\": \"solve\", \"timeout\": 300}") +
                  Line("{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 30}") +
                  Line("{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", \"path\": "
                       "\"Popup_Container/TapToContinue\"}") +
                  Line("{\"do\": \"tapChest\", \"timeout\": 30}") + kWaitMap + Wait(5) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], 15);
    // 100 coins and a booster from the level chest, 200 coins from the star chest, beside
    // what the win itself pays (the stars and the level's own total, which holds no coins).
    EXPECT_EQ(AmountOf(data, "VirtualCurrency"), coins + 300);
    EXPECT_EQ(AmountOf(data, "GPBooster1"), boosters + 1);
    const auto log = ReadSessionLog(data.File("Logs/2.log"));
    EXPECT_EQ(CountEntries(log, "StarReach Reward Tick | Transaction successful"), 1);
    EXPECT_EQ(CountEntries(log, "LevelReach Reward Tick | Transaction succesfull"), 1);
    ExpectEntriesInOrder(log,
                         {"LevelReach Reward Tick | Transaction succesfull", "Load Scene Map"});

    // A restart grants nothing again.
    ASSERT_EQ(RunWithChests(data, kWaitMap + Wait(3) + kQuit).exitCode, 0);
    EXPECT_EQ(AmountOf(data, "VirtualCurrency"), coins + 300);
    EXPECT_EQ(AmountOf(data, "GPBooster1"), boosters + 1);
    const auto again = ReadSessionLog(data.File("Logs/3.log"));
    EXPECT_EQ(CountEntries(again, "StarReach Reward Tick"), 0);
    EXPECT_EQ(CountEntries(again, "LevelReach Reward Tick"), 0);
}

}  // namespace
}  // namespace pev
