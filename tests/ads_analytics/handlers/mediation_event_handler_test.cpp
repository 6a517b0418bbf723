// The ad service's events as analytics and attribution reports: tokens for closed ads, and
// per paid impression the attribution revenue and the five named events in their order.
#include "ads_analytics/handlers/mediation_event_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/handlers/recording_sinks.h"
#include "ads_analytics/interstitial/interstitial_show_per_time.h"
#include "foundation/models/player_data.h"
#include "gameplay/level/gameplay_data_model.h"
#include "platform/sdk/ad_mediation_local.h"
#include "platform/sdk/analytics_local.h"
#include "platform/sdk/attribution_local.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using test::SentEvent;

// An ad service whose events the test raises; the gate is the test's.
class RaisingAds : public IAdsController {
  public:
    // No ad is shown: a caller that passed a failure callback hears of the failure at once. The
    // check is needed because calling an empty std::function throws.
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        if (onFailed) onFailed();
    }
    // Replaces the condition held by the base class. The handler follows a swap made after its own
    // construction, which the test with the other gate relies on.
    void SetGate(std::shared_ptr<IInterstitialShowCondition> gate) {
        _interstitialShowCondition = std::move(gate);
    }
    // Closing an ad and being paid for it are separate events, and a test can raise either without
    // the other. Closing carries no data, while payment brings the revenue details.
    void InterstitialClosed() { onInterstitialAdShown_.Invoke(); }
    void RewardedClosed() { onRewardedAdShown_.Invoke(); }
    void InterstitialPaid(const AdRevenueInfo& i) { onInterstitialRevenuePaid_.Invoke(i); }
    void RewardedPaid(const AdRevenueInfo& i) { onRewardedRevenuePaid_.Invoke(i); }
    void BannerPaid(const AdRevenueInfo& i) { onBannerAdRevenuePaid_.Invoke(i); }
};

// A gate of another kind than the time-based one.
class OtherGate : public IInterstitialShowCondition {
  public:
    // The answers hardly matter. This class is here for its type, which is not the time-based gate
    // from which the handler takes the time lag.
    bool ShowInterstitial(const std::string&) override { return true; }
    bool CanShowInterstitial() override { return true; }
    tasks::Task<> InitializeTask() const override { return {}; }
    void SetInitializeTask(tasks::Task<>) override {}
    int DataVersion() const override { return 3; }
    void SetDataVersion(int) override {}
    tasks::Task<> LoadData(const std::string&) override { return {}; }
    void AdShownActions() override {}
};

// One record serves all three formats. Its "INTER" appears in none of the expected reports: the
// reported format follows from which event was raised, so the same record yields "rewarded" or
// "banner" too. The creative "cr-1" and the country "US" are not expected anywhere either.
const AdRevenueInfo kInfo("unit-1", "INTER", "NetA", "np-1", "GameWin", "cr-1", "wf-1", 0.0125,
                          "US");

// Puts the handler between an ad service driven by hand and recorders on every outgoing side:
// named events, attribution tokens, the attribution SDK and the game metrics. A test raises an ad
// event and compares the records. Static state is set in the constructor and put back in the
// destructor.
class MediationEventHandlerTest : public ::testing::Test {
  protected:
    MediationEventHandlerTest() {
        // Registered before any ad event is raised, because the attribution sink looks up the SDK
        // instance when it forwards a token.
        sdk::IAttribution::SetInstance(attributionSdk);
        sdk::IGameMetrics::SetInstance(metrics);
        // The ad timer and the play attempt are static and outlast a fixture, so both are set here
        // and reset again in the destructor.
        InterstitialShowPerTime::ResetAdTimer();
        // Reports count one higher than this value: 1 here is expected as "LevelPlayAttempt" 2.
        GameplayDataModel::PlayAttempt = 1;
        core->SetCurrentLevel(8);
        core->SetCurrentLevelRevision(2);
        core->SetCurrentLevelSubLevels(3);
        // Built on the same `counter` the tests set, so a test decides the gameplay time from
        // which the lag is worked out.
        gate = std::make_shared<InterstitialShowPerTime>(
            std::make_shared<PlayerData>(), core, nullptr, counter, nullptr, "GameWin", "GameLose");
        // Comes back as "data_version" in "custom_ad_impression", the only event that carries it.
        gate->SetDataVersion(7);
        ads->SetGate(gate);
        // Both sinks append to one journal, which shows the order between tokens and named events.
        // Their separate `sent` lists could not.
        primary->journal = &journal;
        attribution->journal = &journal;
        // Three different tokens, so that one sent for the wrong kind of ad is noticed.
        attribution->tokens.AdsShow = "adshow";
        attribution->tokens.RewardedShow = "rwshow";
        attribution->tokens.Banner_Show = "bnshow";
        handler = std::make_shared<MediationEventHandler>(
            std::shared_ptr<IAnalyticsEvent>(primary),
            std::shared_ptr<IAttributionAnalyticsEvent>(attribution), core, gate,
            std::shared_ptr<IAdsController>(ads));
    }
    // The handler goes first, while the ad service, the sinks and the SDK instances it works with
    // are still there. The static values and the services are cleared after it.
    ~MediationEventHandlerTest() override {
        handler.reset();
        InterstitialShowPerTime::ResetAdTimer();
        GameplayDataModel::PlayAttempt = 0;
        sdk::ReleaseAllServices();
    }

    // The named events every paid impression sends after "EventMonetization".
    std::vector<SentEvent> ImpressionEvents(const std::string& word) const {
        using N = sdk::IMainAnalytics;
        // The ad stand-in's own name, as its settings give it.
        const std::string platform = sdk::LocalAdMediation::ControlsFromSettings().adPlatform;
        // The full revenue of the impression goes into all four events, including
        // "custom_revenue_D7".
        const EventData::DoubleList value{{N::kParameterValue, 0.0125}};
        const EventData::LongList revenueLongs{{N::kParameterLevel, 8},
                                               {"RevisionNumber", 2},
                                               {N::kParameterLevelName, 0},
                                               {"SubLevel", 3}};
        const EventData::StringList revenueTexts{
            {"Source", "ad"}, {N::kParameterCurrency, "USD"}, {"SourceType", "GameWin"}};
        // The order of events and of entries is part of the check. "ad_impression" has no long
        // list at all, while "custom_ad_impression" places the ad unit after the currency and adds
        // the network placement, source type, waterfall and data version.
        return {
            {N::kEventAdImpression,
             EventData::StringList{{N::kParameterAdPlatform, platform},
                                   {N::kParameterAdSource, "NetA"},
                                   {N::kParameterAdUnitName, "unit-1"},
                                   {N::kParameterAdFormat, word},
                                   {N::kParameterCurrency, "USD"}},
             std::nullopt, value},
            {"custom_ad_impression",
             EventData::StringList{{N::kParameterAdPlatform, platform},
                                   {N::kParameterAdSource, "NetA"},
                                   {N::kParameterAdFormat, word},
                                   {N::kParameterCurrency, "USD"},
                                   {N::kParameterAdUnitName, "unit-1"},
                                   {"NetworkPlacement", "np-1"},
                                   {"SourceType", "GameWin"},
                                   {"Waterfall", "wf-1"}},
             EventData::LongList{{N::kParameterLevel, 8},
                                 {"RevisionNumber", 2},
                                 {N::kParameterLevelName, 0},
                                 {"SubLevel", 3},
                                 {"data_version", 7}},
             value},
            {"custom_revenue", revenueTexts, revenueLongs, value},
            {"custom_revenue_D7", revenueTexts, revenueLongs, value},
        };
    }
    // Builds the event expected ahead of the four impression events. It carries no revenue, so its
    // doubles are absent, and its longs follow an order of their own, with SubLevel before the
    // level name.
    static SentEvent Monetization(const std::string& word, std::optional<std::int64_t> timeLag) {
        using N = sdk::IMainAnalytics;
        EventData::LongList longs{{N::kParameterLevel, 8},
                                  {"RevisionNumber", 2},
                                  {"LevelPlayAttempt", 2},
                                  {"SubLevel", 3},
                                  {N::kParameterLevelName, 0}};
        // With no value the entry is left out altogether. A lag of 0 is a real value and stays in
        // the list.
        if (timeLag) longs.emplace_back("TimeLag", *timeLag);
        return {"EventMonetization",
                EventData::StringList{{"ParameterAdType", word}, {"ParameterEventType", "GameWin"}},
                longs, std::nullopt};
    }
    // A failed size check ends only this helper, not the calling test, and keeps the loop from
    // indexing past the shorter list.
    static void ExpectEvents(const std::vector<SentEvent>& actual,
                             const std::vector<SentEvent>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(actual[i].name, expected[i].name);
            EXPECT_EQ(actual[i].texts, expected[i].texts);
            EXPECT_EQ(actual[i].longs, expected[i].longs);
            EXPECT_EQ(actual[i].doubles, expected[i].doubles);
        }
    }

    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<sdk::LocalAttribution> attributionSdk =
        std::make_shared<sdk::LocalAttribution>();
    std::shared_ptr<sdk::LocalGameMetrics> metrics = std::make_shared<sdk::LocalGameMetrics>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<GamePlaySessionTimeSpentCounter> counter =
        std::make_shared<GamePlaySessionTimeSpentCounter>(nullptr, "Game");
    // Filled in the constructor body and kept by its concrete type, since SetDataVersion and the
    // handler's constructor both use it.
    std::shared_ptr<InterstitialShowPerTime> gate;
    std::shared_ptr<RaisingAds> ads = std::make_shared<RaisingAds>();
    // The sinks hold plain pointers to this vector. It is declared before them, so it is destroyed
    // after the fixture has let them go.
    std::vector<std::string> journal;
    std::shared_ptr<test::RecordingSink> primary = std::make_shared<test::RecordingSink>();
    std::shared_ptr<test::ForwardingAttribution> attribution =
        std::make_shared<test::ForwardingAttribution>();
    std::shared_ptr<MediationEventHandler> handler;
};

// Runs interstitial, rewarded and banner payments through one table. A payment must yield five
// named events in order, one revenue report to attribution and one ad event to the metrics.
TEST_F(MediationEventHandlerTest, EachFormatSendsItsEventsWithTheirListsInOrder) {
    struct Case {
        const char* word;
        // A pointer to the raising method, so that one loop body can serve all three formats.
        void (RaisingAds::*pay)(const AdRevenueInfo&);
        std::optional<std::int64_t> timeLag;
        const char* metricsType;
        // Tokens expected from the payment alone. Only the banner has one, because the other two
        // formats send theirs when the ad closes.
        std::vector<std::string> tokens;
    };
    // The timer was reset in the constructor, so the whole 42 seconds count as the lag of the
    // interstitial.
    counter->SetTimeSpentLevel(42);
    const std::vector<Case> cases{
        {"interstitial", &RaisingAds::InterstitialPaid, 42, "Interstitial", {}},
        {"rewarded", &RaisingAds::RewardedPaid, std::nullopt, "RewardedVideo", {}},
        {"banner", &RaisingAds::BannerPaid, std::nullopt, "Banner", {"bnshow"}},
    };
    const std::string revenueSource = sdk::LocalAdMediation::ControlsFromSettings().adRevenueSource;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // One handler serves all the cases, so the four records are emptied each time. Otherwise
        // the counts of 1 below would fail from the second case on.
        primary->sent.clear();
        attribution->sent.clear();
        attributionSdk->Record().Clear();
        metrics->Record().Clear();
        ((*ads).*c.pay)(kInfo);

        auto expected = ImpressionEvents(c.word);
        // Goes in front of the four impression events, making five with "EventMonetization" first.
        expected.insert(expected.begin(), Monetization(c.word, c.timeLag));
        ExpectEvents(primary->sent, expected);
        EXPECT_EQ(attribution->sent, c.tokens);

        const auto revenue = attributionSdk->Record().Named("TrackAdRevenue");
        ASSERT_EQ(revenue.size(), 1u);
        // JSON objects compare by key, so order does not matter here, unlike in the event lists.
        // The placement is "GameWin" and not the network's own "np-1".
        EXPECT_EQ(revenue[0].args, (nlohmann::json{{"source", revenueSource},
                                                   {"amount", 0.0125},
                                                   {"currency", "USD"},
                                                   {"network", "NetA"},
                                                   {"unit", "unit-1"},
                                                   {"placement", "GameWin"}}));
        const auto adEvents = metrics->Record().Named("AddAdEvent");
        ASSERT_EQ(adEvents.size(), 1u);
        // The metrics have their own words for the formats: a rewarded ad is "RewardedVideo" here
        // but "rewarded" in the named events.
        EXPECT_EQ(adEvents[0].args,
                  (nlohmann::json{
                      {"action", sdk::GameMetricsAdActionName(sdk::GameMetricsAdAction::Show)},
                      {"adType", c.metricsType},
                      {"adSdkName", "NetA"},
                      {"adPlacement", "GameWin"}}));
    }
}

// "TimeLag" is the gameplay seconds since the last ad, cut toward zero, only when 0 or more.
TEST_F(MediationEventHandlerTest, AnInterstitialCarriesItsTimeLagOnlyWhenNotNegative) {
    struct Case {
        int gameplaySeconds;
        int lastAdAt;
        std::optional<std::int64_t> timeLag;
    };
    // 10 - 10 = 0 is still reported, 75 - 20 gives 55, and 5 - 30 = -25 is negative, so that event
    // has no "TimeLag" entry.
    for (const Case& c : {Case{10, 10, 0}, Case{75, 20, 55}, Case{5, 30, std::nullopt}}) {
        SCOPED_TRACE(c.gameplaySeconds - c.lastAdAt);
        primary->sent.clear();
        counter->SetTimeSpentLevel(c.gameplaySeconds);
        // Static, so it is written afresh for each case and replaces whatever the previous one
        // left behind.
        InterstitialShowPerTime::SetLastAdsShowTime(c.lastAdAt);
        ads->InterstitialPaid(kInfo);
        ASSERT_FALSE(primary->sent.empty());
        // Compares the first event only, because the lag appears in none of the four that follow.
        ExpectEvents({primary->sent[0]}, {Monetization("interstitial", c.timeLag)});
    }
}

TEST_F(MediationEventHandlerTest, AnInterstitialUnderAnotherGateSendsNoMonetizationEvent) {
    // The handler was built with the time-based gate, so this shows that it asks the ad service
    // for its current gate when the payment arrives.
    ads->SetGate(std::make_shared<OtherGate>());
    ads->InterstitialPaid(kInfo);
    EXPECT_EQ(primary->Names(), (std::vector<std::string>{"ad_impression", "custom_ad_impression",
                                                          "custom_revenue", "custom_revenue_D7"}));
    ads->RewardedPaid(kInfo);
    // The interstitial left four events, at indexes 0 to 3, so index 4 is the first one of the
    // rewarded ad.
    EXPECT_EQ(primary->sent[4].name, "EventMonetization") << "rewarded ads do not ask the gate";
}

TEST_F(MediationEventHandlerTest, TheBannerTokenGoesOutBeforeAnyRevenueReport) {
    ads->BannerPaid(kInfo);
    // A second payment shows that the token goes out once per paid banner, not once per handler.
    ads->BannerPaid(kInfo);
    // The attribution sink forwards its token as TrackEvent, so the SDK's record holds tokens and
    // revenue in one sequence. Each payment gives the token first and the revenue second.
    EXPECT_EQ(attributionSdk->Record().Sequence(),
              (std::vector<std::string>{"call:TrackEvent", "call:TrackAdRevenue", "call:TrackEvent",
                                        "call:TrackAdRevenue"}));
    ASSERT_GE(journal.size(), 2u);
    // The SDK's record does not contain the named events, so the journal is needed to show that
    // the token also precedes the first of them.
    EXPECT_EQ(journal[0], "token:bnshow");
    EXPECT_EQ(journal[1], "event:EventMonetization");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "token:bnshow"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "event:custom_revenue"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "event:custom_revenue_D7"), 2);
}

// Closing an ad sends a token and nothing else. The second half turns this round: an interstitial
// that was paid but not closed sends no token.
TEST_F(MediationEventHandlerTest, ClosedAdsSendTheirTokensWhetherOrNotRevenueCame) {
    ads->InterstitialClosed();
    ads->RewardedClosed();
    EXPECT_EQ(attribution->sent, (std::vector<std::string>{"adshow", "rwshow"}));
    EXPECT_TRUE(primary->sent.empty());
    EXPECT_EQ(attributionSdk->Record().Count("TrackAdRevenue"), 0);

    // Drops the two tokens from closing, so the last check sees only what the payment causes.
    attribution->sent.clear();
    ads->InterstitialPaid(kInfo);  // paid but never closed
    EXPECT_TRUE(attribution->sent.empty());
}

// One closed ad and one paid banner would normally reach both sinks and the SDK, so three empty
// records show that both kinds of event are cut off.
TEST_F(MediationEventHandlerTest, ADisposedHandlerReportsNothing) {
    handler->Dispose();
    ads->InterstitialClosed();
    ads->BannerPaid(kInfo);
    // Disposing twice must do no harm. The fixture's destructor then releases the handler that has
    // already been disposed.
    handler->Dispose();
    EXPECT_TRUE(primary->sent.empty());
    EXPECT_TRUE(attribution->sent.empty());
    EXPECT_EQ(attributionSdk->Record().Count("TrackAdRevenue"), 0);
}

}  // namespace
}  // namespace pev
