// A first start gets a deferred deep link for a segment with its own pacing, rewarded and
// banner records: the segment is stored, the pacing and rewarded settings load it and it is
// reported as a user property. The second start applies the stored segment at once; the
// banner settings take it when the fetch ends, and the banner is destroyed at its next check.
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

// Gives the position of `needle` at or after `from`, or npos when it does not occur. The position
// matters as much as the hit: passing an earlier result as `from` is how the second run checks
// that one log line comes after another.
std::string::size_type Find(const std::string& text, const std::string& needle,
                            std::string::size_type from = 0) {
    return text.find(needle, from);
}

TEST(ScriptDeepLinkSegmentTest, TheLinkedSegmentMovesThePacingRewardedAndBannerSettings) {
    TempFolder data;
    // Each of the three records holds a "Default" and a "vip" entry with opposite or different
    // values. For example, interstitials are on from level 5 by default but off with opening level
    // 50 for "vip", so the choice of entry changes what the settings say.
    const nlohmann::json pacing = {
        {"version", 5},
        {"InterstitialPerTime",
         {{{"DeepLinkLabel", "Default"}, {"ShowInterstitial", true}, {"OpeningLevel", 5}},
          {{"DeepLinkLabel", "vip"}, {"ShowInterstitial", false}, {"OpeningLevel", 50}}}}};
    const nlohmann::json rewarded = {{"version", 5},
                                     {"RewardedAdsWithDeepLinks",
                                      {{{"DeepLinkLabel", "Default"}, {"GameWinRewardedType", 1}},
                                       {{"DeepLinkLabel", "vip"}, {"GameWinRewardedType", 3}}}}};
    const nlohmann::json banner = {{"version", 5},
                                   {"BannerAdsWithDeepLinks",
                                    {{{"DeepLinkLabel", "Default"}, {"BannerActive", true}},
                                     {{"DeepLinkLabel", "vip"}, {"BannerActive", false}}}}};
    std::filesystem::create_directories(data.File("sdk"));
    // The records go in as strings, not as nested objects: `dump()` turns each one into text, and
    // the outer `dump(1)` escapes its quotes. The result is JSON text inside the JSON document,
    // one string for each key.
    WriteFile(data.File("sdk/remote_config.json"),
              nlohmann::json{{"document",
                              {{"AdsPerTimeData", pacing.dump()},
                               {"RewardedAdsData", rewarded.dump()},
                               {"BannerAdsData", banner.dump()}}}}
                  .dump(1));
    // The link arrives two seconds into the run rather than at its start. Its campaign value is
    // followed by "?x", and the check below expects just "spring", so the text from the question
    // mark on must not reach the stored value.
    WriteFile(data.File("sdk/attribution.json"),
              nlohmann::json{{"deferredDeepLink", "pevrona://label=vip&campaignsource=spring?x"},
                             {"deferredDeepLinkDelaySeconds", 2}}
                  .dump());
    // The waits keep the run alive until the late link has been logged and both settings have
    // named the segment. The two spaces before "vip" are part of the text to match.
    const std::string firstScript =
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"waitLog\", \"text\": \"Deeplink URL: pevrona://label=vip\"}\n"
        "{\"do\": \"waitLog\", \"text\": \"Interstitial deeplink  vip\"}\n"
        "{\"do\": \"waitLog\", \"text\": \"Rewarded ads deeplink  vip\"}\n"
        "{\"do\": \"wait\", \"seconds\": 1}\n"
        "{\"do\": \"quit\"}\n";
    WriteFile(data.File("script.jsonl"), firstScript);
    // The arguments hold the script's path, not its content. The same string therefore serves both
    // runs once the file has been overwritten, and the shared data folder carries the stored
    // segment from the first to the second.
    const std::string arguments = "--headless --frames 20000 --script " +
                                  Quoted(data.File("script.jsonl")) + " --data-dir " +
                                  Quoted(data.Path());
    const GameRun first = RunPevronaWith(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const auto prefs = nlohmann::json::parse(ReadFile(data.File("prefs.json")));
    // `value` gives the fallback for a missing key, so a segment that was not stored shows up as a
    // failed comparison instead of an exception.
    EXPECT_EQ(prefs["string"].value("DeepLinkUserSegment", ""), "vip");
    EXPECT_EQ(prefs["string"].value("DeepLinkCampaignSource", ""), "spring");
    const std::string firstLog = ReadFile(data.File("Logs/1.log"));
    EXPECT_NE(Find(firstLog, "DeepLinkMiddleMan | Deeplink user segment: vip"), std::string::npos)
        << firstLog;
    const std::string analytics = ReadFile(data.File(sdk::files::kMainAnalyticsRecord));
    // This is a plain text search, so it relies on the record being written without spaces and
    // with the value directly after the name.
    EXPECT_NE(Find(analytics, R"("name":"DeepLinkLabel","value":"vip")"), std::string::npos)
        << analytics;
    EXPECT_NE(Find(analytics, R"("name":"isBuyer","value":"0")"), std::string::npos);

    // The second start: no new link, the stored segment.
    std::filesystem::remove(data.File("sdk/attribution.json"));
    // With the attribution file gone, the segment can come only from what the first run left in
    // the data folder. The script waits for the banner lines alone; the rewarded line is checked
    // in the log afterwards.
    const std::string secondScript =
        "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
        "{\"do\": \"waitLog\", \"text\": \"Banner ads deeplink  vip\"}\n"
        "{\"do\": \"waitLog\", \"text\": \"Banner | Is banner ads active :False\"}\n"
        "{\"do\": \"quit\"}\n";
    WriteFile(data.File("script.jsonl"), secondScript);
    const GameRun second = RunPevronaWith(arguments);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string log = ReadFile(data.File("Logs/2.log"));
    EXPECT_EQ(Find(log, "Deeplink URL:"), std::string::npos) << "no link this time";
    const auto segment = Find(log, "Banner ads deeplink  vip");
    // Must stop the test here: `segment` is the start of the next search, and a search from npos
    // would find nothing and report a misleading second failure.
    ASSERT_NE(segment, std::string::npos) << log;
    // Searching from `segment` proves the order. A "False" line logged only before the segment was
    // applied would not satisfy it.
    EXPECT_NE(Find(log, "Banner | Is banner ads active :False", segment), std::string::npos);
    EXPECT_NE(Find(log, "Rewarded ads deeplink  vip"), std::string::npos);
    const std::string ads = ReadFile(data.File(sdk::files::kAdMediationRecord));
    EXPECT_NE(Find(ads, "\"DestroyBanner\""), std::string::npos) << ads;
}

}  // namespace
}  // namespace pev
