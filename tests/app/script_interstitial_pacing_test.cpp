// Four won levels under a remote pacing record: the gate refuses the first by the opening
// level and the third as blocked, the second and fourth show an interstitial, and each closed
// one adds two to the saved count.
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

// Counts occurrences rather than lines: two matches on one line count as two. An absent needle
// gives 0.
int CountLines(const std::string& text, const std::string& needle) {
    int count = 0;
    // Resumes one character past the last match, so overlapping matches count too.
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

TEST(ScriptInterstitialPacingTest, TheRemoteRecordPacesTheWinInterstitials) {
    TempFolder data;
    // The extra braces make InterstitialPerTime and LevelRanges arrays holding one object each.
    // The levels are compared after a win has moved the player on: winning level 1 gives 2,
    // refused by OpeningLevel; winning level 3 gives 4, refused by BlockedLevels; 3 and 5 pass.
    const nlohmann::json pacing = {
        {"version", 5},
        {"InterstitialPerTime",
         {{{"DeepLinkLabel", "Default"},
           {"ShowInterstitial", true},
           {"ShowInterstitialOnLevelFail", false},
           {"ShowInterstitialOnLevelWin", true},
           {"BlockedLevels", {4}},
           {"LevelRanges", {{{"StartRange", 2}, {"EndRange", 10}, {"Time", 0}}}},
           {"OpeningLevel", 2}}}}};
    std::filesystem::create_directories(data.File("sdk"));
    // The record is nested as a string, JSON text inside JSON, hence the inner dump().
    WriteFile(data.File("sdk/remote_config.json"),
              nlohmann::json{{"document", {{"AdsPerTimeData", pacing.dump()}}}}.dump(1));
    // The fetch must finish before the first level loads, or the first win could be judged without
    // this record.
    std::string script =
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"waitLog\", \"text\": \"Fetch completed successfully!\"}\n";
    // Each turn ends back on the map, where the next turn's load begins.
    for (int level = 1; level <= 4; ++level) {
        script += "{\"do\": \"load\", \"level\": " + std::to_string(level) +
                  ", \"scene\": \"Game\"}\n"
                  "{\"do\": \"solve\"}\n"
                  "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\", \"timeout\": 30}\n"
                  "{\"do\": \"wait\", \"seconds\": 3}\n"
                  "{\"do\": \"tapUI\", \"popup\": \"Screen_GameWin\", "
                  "\"path\": \"Popup_Container/TapToContinue\"}\n"
                  "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n";
    }
    script += "{\"do\": \"quit\"}\n";
    WriteFile(data.File("script.jsonl"), script);
    MarkLevelTutorialsSeen(data);
    // Four wins reach the first star chest, whose screen would hold the fourth.
    KeepReachChestsOff(data);
    const GameRun run =
        RunPevronaWith("--headless --frames 90000 --script " + Quoted(data.File("script.jsonl")) +
                       " --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(EndedIn(run, "Map")) << run.output;

    // Two interstitials closed at two apiece give 4; it is not one per win.
    EXPECT_EQ(ReadSave(data, "isw")["_shownInterstitialCount"], 4);
    const std::string sdkRecord = ReadFile(data.File(sdk::files::kAdMediationRecord));
    // The quotes in the needle keep out longer names such as ShowInterstitialOnLevelWin.
    EXPECT_EQ(CountLines(sdkRecord, "\"ShowInterstitial\""), 2) << sdkRecord;
    const std::string log = ReadFile(data.File("Logs/1.log"));
    EXPECT_EQ(CountLines(log, "InterstitialShowPerTime | Reach opening level opening level: 2"), 1)
        << log;
    EXPECT_EQ(CountLines(log, "InterstitialShowPerTime | Blocked Level"), 1);
    // The gate's approvals and the controller's shows are counted separately, so an approval that
    // shows nothing fails the test.
    EXPECT_EQ(CountLines(log, "InterstitialShowPerTime | Interstitial showed game timer"), 2);
    EXPECT_EQ(CountLines(log, "MediationAdsController | showing interstitial: GameWin"), 2);
}

}  // namespace
}  // namespace pev
