// A won level whose win screen offers the multiplier bar: the script stops the arrow, the
// local ad service rewards, and the bonus lands in the saves once beside the win's own grants.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "platform/sdk/sdk_files.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

int CountLines(const std::string& text, const std::string& needle) {
    int count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

TEST(ScriptWinRewardedTest, TheStoppedArrowsBonusIsPaidOnceAndTheRunEndsOnTheMap) {
    // A copy of the shipped content whose rewarded settings show the multiplier bar, every
    // slot worth 3 so that wherever the arrow stops the bonus is known.
    TempFolder assets;
    std::filesystem::copy(PEV_ASSETS_PATH, assets.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    auto settings = nlohmann::json::parse(ReadFile(assets.File("RewardedAdsData.json")));
    auto& entry = settings["RewardedAdsWithDeepLinks"][0];
    ASSERT_EQ(entry["DeepLinkLabel"], "Default");
    entry["GameWinRewardedType"] = 2;
    entry["RewardedMultiplies"] = {3.0, 3.0, 3.0, 3.0, 3.0};
    WriteFile(assets.File("RewardedAdsData.json"), settings.dump(1));

    TempFolder data;
    const std::string script =
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"rewardedAd\", \"answer\": \"reward\"}\n"
        "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n"
        "{\"do\": \"solve\"}\n"
        "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 20}\n"
        "{\"do\": \"wait\", \"seconds\": 3}\n"
        "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
        "\"path\": \"Popup_Container/Content/MultiplierBar/WatchButton\"}\n"
        "{\"do\": \"wait\", \"seconds\": 0.5}\n"
        "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
        "\"path\": \"Popup_Container/TapToContinue\"}\n"
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"quit\"}\n";
    WriteFile(data.File("script.jsonl"), script);
    MarkLevelTutorialsSeen(data);
    const GameRun run =
        RunPevronaWith("--headless --frames 36000 --script " + Quoted(data.File("script.jsonl")) +
                           " --data-dir " + Quoted(data.Path()),
                       "PEV_ASSETS_DIR=" + Quoted(assets.Path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;

    const OrderedJson balances = ReadSave(data, "pyr");
    EXPECT_EQ(Amount(balances, "MetaCurrency"), StartAmount("MetaCurrency") + 1);
    const long long points =
        Amount(balances, "CollectablePoint1") - StartAmount("CollectablePoint1");
    // The level's 1 to 3 stars, and the bonus of 3.
    EXPECT_GE(points, 1 + 3);
    EXPECT_LE(points, 3 + 3);

    const std::string events = ReadFile(data.File(sdk::files::kMainAnalyticsRecord));
    EXPECT_EQ(CountLines(events, "\"LevelWin_Rewarded\""), 1) << events;
    EXPECT_NE(events.find("\"Multiplier\""), std::string::npos) << events;

    ExpectEntriesInOrder(
        ReadSessionLog(data.File("Logs/1.log")),
        {"Game Win!", "Rewarded multiplier 3",
         "GameWin Video Rewarded Coin | Transaction successful", "Load Scene Map"});
}

}  // namespace
}  // namespace pev
