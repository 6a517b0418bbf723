// The rewarded campaign end to end in the built game, at UTC+3 with the shipped document: no
// offer before the fourth session; the morning campaign offered once by the session list and
// paid once by its watch button; nothing again in the same window; the afternoon campaign in
// its own window.
#include <string>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "script_steps.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kCampaignPopup = "Popup_RewardedCampaign";
constexpr const char* kCampaignZone = "TZ=Etc/GMT-3";  // UTC+3

std::string CampaignWaitPopup(const std::string& name, int timeout = 60) {
    return Line("{\"do\": \"waitPopup\", \"name\": \"" + name +
                "\", \"timeout\": " + std::to_string(timeout) + "}");
}

const std::string kCampaignAdsReward = Line("{\"do\": \"rewardedAd\", \"answer\": \"reward\"}");

int CampaignPopupOpenings(const TempFolder& data, int session, const std::string& popup) {
    return CountEntries(ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log")),
                        "PopupManager | " + popup + " added to popup stack.");
}

// The campaign is offered only online: a connectivity probe that answers.
class CampaignOnline {
  public:
    bool Started() const { return probe_.Started(); }
    std::string Environment() const {
        return std::string(kCampaignZone) + " " + probe_.Environment();
    }

  private:
    ConnectivityProbe probe_;
};

TEST(ScriptRewardedCampaignTest, OfferedFromTheFourthSessionPaidOnceAndChosenByItsWindow) {
    TempFolder data;
    MarkDecorationTutorialSeen(data);
    CampaignOnline online;
    ASSERT_TRUE(online.Started());
    const auto Run = [&](const TempFolder& folder, const std::string& script) {
        return RunScript(folder, script, 60 * 600, online.Environment());
    };
    // 1. Three short runs (the first at 10:00 local): sessions 1 to 3 offer nothing.
    for (int session = 1; session <= 3; ++session) {
        SCOPED_TRACE(session);
        const GameRun run = Run(data, SetClock("2025-03-10 07:00:00") + kCampaignAdsReward +
                                          kWaitMap + Wait(3) + kQuit);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(CampaignPopupOpenings(data, session, kCampaignPopup), 0);
        if (session == 1) {
            OrderedJson core = ReadSave(data, "crd");
            core["_currentLevel"] = 5;
            WriteSave(data, "crd", core);
        }
    }
    const long long coins = Amount(ReadSave(data, "pyr"), "VirtualCurrency");

    // 2. The fourth at 10:00 local: the session list opens the popup; the watch pays 100 once
    // and hands the reward to its claim screen.
    GameRun run = Run(data, SetClock("2025-03-10 07:00:00") + kCampaignAdsReward + kWaitMap +
                                CampaignWaitPopup(kCampaignPopup) + Wait(1) +
                                TapUI(kCampaignPopup, "WatchButton") + Wait(6) + kQuit);
    ExpectEntriesInOrder(ReadSessionLog(data.File("Logs/4.log")),
                         {"Sequence: Current Sequence Element : RewardedCampaignSessionSequence",
                          "PopupManager | Popup_RewardedCampaign added to popup stack.",
                          "MediationAdsController | rewarded ad granted its reward: "
                          "CampaignMorning",
                          "PopupManager | popup close request : Popup_RewardedCampaign"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(CampaignPopupOpenings(data, 4, kCampaignPopup), 1);
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency") - coins, 100);
    OrderedJson saved = ReadSave(data, "rcn");
    EXPECT_EQ(saved["_currentCampaignDescription"], "CampaignMorning");
    EXPECT_EQ(saved["_isCurrentRewardedCampaignWatched"], true);
    // 12:00 local on 2025-03-10 is 09:00 UTC.
    EXPECT_EQ(saved["_lastUpdatedRewardedCampaignUnixSeconds"], 1741597200);

    // 3. A restart at 11:00 local offers and grants nothing.
    run = Run(data,
              SetClock("2025-03-10 08:00:00") + kCampaignAdsReward + kWaitMap + Wait(5) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(CampaignPopupOpenings(data, 5, kCampaignPopup), 0);
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "VirtualCurrency") - coins, 100);

    // 4. At 14:30 local the afternoon campaign is offered; closed, its map button opens it
    // again.
    run = Run(data,
              SetClock("2025-03-10 11:30:00") + kCampaignAdsReward + kWaitMap +
                  CampaignWaitPopup(kCampaignPopup) + Wait(1) +
                  TapUI(kCampaignPopup, "CloseButton") + Wait(3) +
                  Line("{\"do\": \"tapUI\", \"path\": \"MapCanvas/RewardedCampaignMapButton\"}") +
                  CampaignWaitPopup(kCampaignPopup) + Wait(1) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(CampaignPopupOpenings(data, 6, kCampaignPopup), 2);
    saved = ReadSave(data, "rcn");
    EXPECT_EQ(saved["_currentCampaignDescription"], "CampaignAfternoon");
    EXPECT_EQ(saved["_isCurrentRewardedCampaignWatched"], false);
}

}  // namespace
}  // namespace pev
