// A paid space continue in the built game: the free play-on already used and the counter at
// 1, a level lost by a full holder bar is continued from its coin bar for exactly the first
// list price, and then won.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr int kWin = 1;
constexpr const char* kLoseLine =
    "Game Lose, but still can be win, will wait for existing actions (board not stable, mission "
    "in outs, exploding powerups etc.)";
constexpr const char* kFailAdLine = "Trying to show fail interstitial ad.";

nlohmann::json Shipped(const std::string& file) {
    return nlohmann::json::parse(ReadFile(std::string(PEV_ASSETS_PATH) + "/" + file));
}

std::string Line(const std::string& json) {
    return json + "\n";
}

std::string TapUI(const std::string& popup, const std::string& path) {
    return Line("{\"do\": \"tapUI\", \"popup\": \"" + popup + "\", \"path\": \"" + path + "\"}");
}

int Count(const std::vector<LogEntry>& log, const std::string& start) {
    int n = 0;
    for (const auto& entry : log) n += entry.message.rfind(start, 0) == 0;
    return n;
}

TEST(ScriptPaidSpacePlayOn, TheCoinContinueTakesTheFirstPriceOnceAndTheLevelIsWon) {
    // The first shipped level with four kinds of six items or more: two taps each of three
    // kinds and one of the fourth fill the bar with no triple.
    auto fits = [](const nlohmann::json& kinds) {
        if (kinds.size() < 4) return false;
        for (int kind = 0; kind < 4; ++kind)
            if (kinds[kind]["itemCount"].get<int>() < 6) return false;
        return true;
    };
    auto kindsOf = [](int number) {
        return Shipped("Level_" + std::to_string(number) + ".json")["fields"]["LevelItems"];
    };
    int level = 1;
    while (level < 50 && !fits(kindsOf(level))) ++level;
    ASSERT_TRUE(fits(kindsOf(level)));
    const int firstPrice = Shipped("PlayOn.json")["PlayOnPrices"][0].get<int>();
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
    for (int kind : {0, 0, 1, 1, 2, 2, 3})
        script += Line("{\"do\": \"tap\", \"kind\": " + std::to_string(kind) + "}");
    // The bar opens on the rewarded offer (the counter is below 2); the first close press
    // turns to the coin offer.
    script += Line("{\"do\": \"waitPopup\", \"name\": \"Bar_PlayOn_OutOfMove\", \"timeout\": 30}") +
              Line("{\"do\": \"wait\", \"seconds\": 0.5}") +
              TapUI("Bar_PlayOn_OutOfMove", "Popup_Container/Panel/CloseButton") +
              Line("{\"do\": \"wait\", \"seconds\": 0.5}") +
              TapUI("Bar_PlayOn_OutOfMove", "Popup_Container/Panel/ContinueButton") +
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
    EXPECT_EQ(Count(log, kLoseLine), 1) << "one continue, no second loss";
    EXPECT_EQ(Count(log, "Game Win!"), 1);
    EXPECT_EQ(FindEntry(log, kFailAdLine), nullptr) << "no decline";
}

}  // namespace
}  // namespace pev
