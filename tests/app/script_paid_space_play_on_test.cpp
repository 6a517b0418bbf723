// A paid space continue in the built game: the free play-on already used and the counter at
// 1, a level lost by a full holder bar is continued from its coin bar for exactly the first
// list price, and then won.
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

constexpr int kWin = 1;

TEST(ScriptPaidSpacePlayOn, TheCoinContinueTakesTheFirstPriceOnceAndTheLevelIsWon) {
    const int level = LevelToFillTheBar();
    ASSERT_GT(level, 0);
    const int firstPrice = ShippedJson("PlayOn.json")["PlayOnPrices"][0].get<int>();
    ASSERT_GT(firstPrice, 0);

    // A first run writes the new player's files (session log 1); the scripted run then starts
    // from the replaced play-on state and coins, and writes session log 2.
    TempFolder data;
    ASSERT_EQ(RunScript(data, Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}") +
                                  Line("{\"do\": \"quit\"}"))
                  .exitCode,
              0);
    ASSERT_TRUE(std::filesystem::exists(data.File("PD/pyr.json")));
    WriteSave(data, "ponc", OrderedJson{{"_hasPlayerGetFreePlayOn", true}, {"_gameFailCount", 1}});
    OrderedJson balances = ReadSave(data, "pyr");
    bool coinsSet = false;
    for (auto& item : balances["_consumableData"]["ConsumableItems"]) {
        if (item["_name"] != "VirtualCurrency") continue;
        item["_amount"] = firstPrice + 250;
        coinsSet = true;
    }
    ASSERT_TRUE(coinsSet);
    WriteSave(data, "pyr", balances);

    std::string script =
        Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}") +
        Line("{\"do\": \"load\", \"level\": " + std::to_string(level) + ", \"scene\": \"Game\"}") +
        Line("{\"do\": \"wait\", \"seconds\": 2}");
    script += TapsToFillTheBar();
    // The bar opens on the rewarded offer (the counter is below 2); the first close press
    // turns to the coin offer.
    script += Line("{\"do\": \"waitPopup\", \"name\": \"Bar_PlayOn_OutOfMove\", \"timeout\": 30}") +
              Line("{\"do\": \"wait\", \"seconds\": 0.5}") +
              TapUI("Bar_PlayOn_OutOfMove", "CloseButton") +
              Line("{\"do\": \"wait\", \"seconds\": 0.5}") +
              TapUI("Bar_PlayOn_OutOfMove", "ContinueButton") +
              Line("{\"do\": \"wait\", \"seconds\": 2}") +
              Line("{\"do\": \"solve\", \"timeout\": 90}") +
              Line("{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 60}") +
              Line("{\"do\": \"quit\"}");
    const GameRun run = RunScript(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // A win pays stars and points, never coins: what left "pyr" is the price, once.
    const OrderedJson after = ReadSave(data, "pyr");
    EXPECT_EQ(Amount(after, "VirtualCurrency"), 250);
    EXPECT_EQ(ResultsOf(ReadSave(data, "lrdm"), level), std::vector<int>{kWin}) << "no Lose";
    EXPECT_EQ(ReadSave(data, "crd")["_currentLevel"], level + 1);
    const OrderedJson playOn = ReadSave(data, "ponc");
    EXPECT_EQ(playOn["_hasPlayerGetFreePlayOn"], true);
    EXPECT_EQ(playOn["_gameFailCount"], 0) << "a win clears the counter";

    const auto log = ReadSessionLog(data.File("Logs/2.log"));
    ExpectEntriesInOrder(log, {kLoseLine, "Starting Win Actions...", "Game Win!"});
    EXPECT_EQ(CountEntries(log, kLoseLine), 1) << "one continue, no second loss";
    EXPECT_EQ(CountEntries(log, "Game Win!"), 1);
    EXPECT_EQ(FindEntry(log, kFailAdLine), nullptr) << "no decline";
}

}  // namespace
}  // namespace pev
