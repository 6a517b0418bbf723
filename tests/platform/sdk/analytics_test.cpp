/*
 * Checks the local analytics services from two sides: the state they hold in memory and the JSON
 * lines they write to record files in the data folder. Calls such as LogEvent take effect at once,
 * while initialisation and the dependency check return tasks that finish only as the tests advance
 * time with Run or app.RunFrame. The timed tests therefore ask first, check that nothing has
 * completed, and then step up to the configured delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/analytics_local.h"
#include "platform/sdk/sdk_files.h"
#include "sdk_fixture.h"

namespace pev::sdk {
namespace {

class AnalyticsTest : public test::SdkTest {};

TEST_F(AnalyticsTest, EventsAreRecordedInOrderWithTheirParameterTypes) {
    LocalMainAnalytics analytics(MainAnalyticsControls{});
    analytics.LogEvent(IMainAnalytics::kEventAdImpression,
                       {{IMainAnalytics::kParameterAdPlatform, "LocalAdMediation"},
                        {IMainAnalytics::kParameterValue, 0.25},
                        {IMainAnalytics::kParameterLevel, std::int64_t{12}},
                        {"SubLevel", 7}});
    analytics.SetUserProperty("isBuyer", "1");
    analytics.LogEvent("LevelDesign");

    const auto lines = JsonLines(data.File(files::kMainAnalyticsRecord));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "LogEvent");
    EXPECT_EQ(lines[0]["args"]["event"], "ad_impression");
    // Parameters are written as [name, type, value] triples in an array, which keeps both their
    // order and their type. The plain int 7 ends up as "long", just like the explicit 64-bit 12.
    EXPECT_EQ(lines[0]["args"]["parameters"],
              nlohmann::json::parse(R"([["ad_platform","string","LocalAdMediation"],
                                        ["value","double",0.25],["level","long",12],
                                        ["SubLevel","long",7]])"));
    EXPECT_EQ(lines[1]["name"], "SetUserProperty");
    EXPECT_EQ(lines[1]["args"], (nlohmann::json{{"name", "isBuyer"}, {"value", "1"}}));
    EXPECT_EQ(lines[2]["args"]["parameters"], nlohmann::json::array());
    EXPECT_EQ(lines[2]["seq"], 3);

    // Three lines were recorded but only two are events; the property set between them goes to
    // UserProperties instead.
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[0].parameters[2].value,
              AnalyticsParameter::Value(std::int64_t{12}));
    EXPECT_EQ(analytics.UserProperties().at("isBuyer"), "1");
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersLaterAsTold) {
    WriteSettings(files::kMainAnalytics,
                  {{"dependencyStatus", "unavailableMissing"}, {"startDelaySeconds", 1.0}});
    LocalMainAnalytics analytics;
    // The asset's (the data folder's file does not name one).
    const ServiceSettings settings(files::kMainAnalytics);
    const auto* name = settings.Find("appInstanceName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(analytics.AppInstanceName(), name->get<std::string>());
    auto check = analytics.CheckAndFixDependenciesAsync();
    // The delay is 1.0 s, so at 0.75 the check is still pending and the next 0.25 reaches the
    // delay exactly, which must be enough.
    Run(0.75);
    EXPECT_FALSE(check.IsCompleted());
    Run(0.25);
    // An unavailable dependency is an ordinary answer: the task succeeds and carries the status,
    // it does not fault.
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_EQ(check.GetResult(), DependencyStatus::UnavailableMissing);

    // Controls changed on a living service apply to its next check. Even with no delay the answer
    // needs one frame.
    analytics.Controls().dependencyStatus = DependencyStatus::Available;
    analytics.Controls().startDelaySeconds = 0;
    auto again = analytics.CheckAndFixDependenciesAsync();
    app.RunFrame();
    EXPECT_EQ(again.GetResult(), DependencyStatus::Available);
    EXPECT_EQ(DependencyStatusFromName("available"), DependencyStatus::Available);
}

TEST_F(AnalyticsTest, GameMetricsStartsOnceAndRecordsItsEvents) {
    GameMetricsControls controls;
    controls.startDelaySeconds = 0.5;
    LocalGameMetrics metrics(controls);
    auto first = metrics.InitializeAsync();
    // This call comes while the first start is pending. Both tasks complete, yet OnInitialized is
    // recorded once, so the start is shared and not repeated.
    auto second = metrics.InitializeAsync();
    EXPECT_FALSE(metrics.IsInitialized());
    Run(0.5);
    EXPECT_TRUE(metrics.IsInitialized());
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(metrics.Record().Count("OnInitialized"), 1);

    metrics.AddBusinessEvent("USD", 498, "inApp", "kestro_201_small", "Map");
    metrics.AddAdEvent(GameMetricsAdAction::Show, GameMetricsAdType::RewardedVideo, "LocalNetwork",
                       "PlayOn");
    const auto* business = metrics.Record().Last("AddBusinessEvent");
    ASSERT_NE(business, nullptr);
    EXPECT_EQ(business->args["amount"], 498);
    EXPECT_EQ(business->args["cartType"], "Map");
    EXPECT_EQ(metrics.Record().Last("AddAdEvent")->args["adType"], "RewardedVideo");

    LocalEngineAnalytics engine;
    EXPECT_FALSE(engine.IsCollecting());
    engine.StartDataCollection();
    EXPECT_TRUE(engine.IsCollecting());
    EXPECT_EQ(JsonLines(data.File(files::kEngineAnalyticsRecord)).size(), 1u);
}

}  // namespace
}  // namespace pev::sdk
