// The three analytics back ends, the default level parameters and the launch report, over the
// local SDK stand-ins.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads_analytics/analytics/analytics_event_default_parameter_middle_man.h"
#include "ads_analytics/analytics/game_metrics_analytics_event.h"
#include "ads_analytics/analytics/primary_analytics_event.h"
#include "ads_analytics/attribution/attribution_app_open_and_ad_id_handler.h"
#include "ads_analytics/attribution_analytics_event.h"
#include "ads_analytics/fake_sdk_starter.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/models/analytics_data_model.h"
#include "foundation/models/analytics_user_properties.h"
#include "foundation/models/core_data_model.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/analytics_local.h"
#include "platform/sdk/attribution_local.h"
#include "platform/tasks/task_completion_source.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using Parameters = std::vector<sdk::AnalyticsParameter>;

using FakeStarter = test::FakeSdkStarter;

// Runs three analytics sinks and a launch reporter against in-process SDK doubles and compares
// what reached those doubles. The fixture installs the analytics double before a test body runs,
// while Attribution() installs the attribution double and then creates its component. Sinks from
// Primary() wait on the shared starter, so a test decides with Finish when the analytics side may
// send, and running frames lets the waiting tasks go on. The fixed level values here feed the
// parameters that the sink adds to an event by itself.
struct FixedDefaults : IDefaultParameterProvider {
    std::int32_t CurrentLevel() const override { return 12; }
    std::int32_t LevelName() const override { return 0; }
    std::int32_t SubLevel() const override { return 2; }
    std::int32_t RevisionNumber() const override { return 3; }
};

class AnalyticsBackEndsTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the analytics double already exists when it is
    // installed. The sync context is set up here too, ahead of the first task that a test starts.
    AnalyticsBackEndsTest() {
        SyncContextUtil::Initialize();
        sdk::IMainAnalytics::SetInstance(analytics);
    }
    // Runs before the members are destroyed, so the installed services are let go while the world
    // and the log still exist, and the next test starts without them.
    ~AnalyticsBackEndsTest() override { sdk::ReleaseAllServices(); }

    // Each call builds a new sink, but they share the fixture's starter, so one Finish settles the
    // start for all of them.
    std::shared_ptr<PrimaryAnalyticsEvent> Primary() {
        return std::make_shared<PrimaryAnalyticsEvent>(
            std::shared_ptr<IInitializeAsync>(starter),
            di::Optional<IDefaultParameterProvider>(std::make_shared<FixedDefaults>()));
    }
    // The attribution SDK told how to answer, and its component.
    AttributionSdkComponent* Attribution(sdk::AttributionControls controls = {}) {
        attribution = std::make_shared<sdk::LocalAttribution>(std::move(controls));
        // Installed before the component is added, so the component has an instance to find from
        // its first moment.
        sdk::IAttribution::SetInstance(attribution);
        return engine::GameObject::Create("Attribution")->AddComponent<AttributionSdkComponent>();
    }
    // Needs an earlier call to Attribution(), because the pointer is null until then. Calls come
    // back in the order they were made, each as compact JSON with its keys in alphabetical order,
    // which the expected strings must follow.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> out;
        for (const auto& e : attribution->Record().Named("TrackEvent"))
            out.push_back(e.args.dump());
        return out;
    }

    // Declared first, so it is built before the folder, the log and the doubles and destroyed
    // after them.
    test::EngineWorld world{0.25};
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<sdk::LocalMainAnalytics> analytics =
        std::make_shared<sdk::LocalMainAnalytics>();
    std::shared_ptr<sdk::LocalAttribution> attribution;
    std::shared_ptr<FakeStarter> starter = std::make_shared<FakeStarter>();
};

TEST_F(AnalyticsBackEndsTest, TextsThenDoublesThenTheMissingDefaultsThenTheIntegers) {
    auto sink = Primary();
    starter->Finish(true);
    // The event brings SubLevel 7, so the provider's 2 is left out. It has "level" only as a text,
    // so the integer default 12 is still added and the name goes out twice, once as a text and
    // once as a number.
    sink->SendEvent(EventData("LevelDesign", {{"Source", "map"}, {"level", "text"}},
                              {{"SubLevel", 7}}, {{"Ratio", 0.5}}));
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].name, "LevelDesign");
    EXPECT_EQ(analytics->Events()[0].parameters, (Parameters{{"Source", "map"},
                                                             {"level", "text"},
                                                             {"Ratio", 0.5},
                                                             {"level", 12},
                                                             {"level_name", 0},
                                                             {"RevisionNumber", 3},
                                                             {"SubLevel", 7}}))
        << "a text of the same name does not stand for the integer";
    // The log lists the parameters in the order they were sent, with a newline after each one,
    // including the last before the closing tag.
    EXPECT_TRUE(log.ContainsExact(
        "<color=orange>AnalyticsEventLog - LevelDesign: \nSource: map\nlevel: text\nRatio: "
        "0.5\nlevel: 12\nlevel_name: 0\nRevisionNumber: 3\nSubLevel: 7\n</color>"));
}

TEST_F(AnalyticsBackEndsTest, OnlyAPresentIntegerListGetsTheDefaults) {
    auto sink = Primary();
    starter->Finish(true);
    // An empty integer list still counts as present and takes all four defaults. The next event
    // has no integer list at all and keeps just its text, and the third has null in place of its
    // lists and goes out bare.
    sink->SendEvent(EventData("empty", {}, {}, {}));
    sink->SendEvent(EventData("absent", {{"adID", "x"}}, std::nullopt, std::nullopt));
    sink->SendEvent(EventData("none", nullptr));
    ASSERT_EQ(analytics->Events().size(), 3u);
    // SubLevel is the provider's 2 here, because the event brought no value of its own to replace
    // it.
    EXPECT_EQ(
        analytics->Events()[0].parameters,
        (Parameters{{"level", 12}, {"level_name", 0}, {"RevisionNumber", 3}, {"SubLevel", 2}}));
    EXPECT_EQ(analytics->Events()[1].parameters, (Parameters{{"adID", "x"}}));
    EXPECT_TRUE(analytics->Events()[2].parameters.empty());
}

TEST_F(AnalyticsBackEndsTest, AnEventBeforeTheSdkStartedIsLoggedButNeverSent) {
    auto sink = Primary();
    EXPECT_FALSE(sink->IsInitialized());
    sink->SendEvent(EventData("early", {}, {}, {}));
    EXPECT_TRUE(log.Contains("<color=orange>AnalyticsEventLog - early: \n"));
    starter->Finish(true);
    // Gives a queued event time to come out, so that the single event counted below proves the
    // early one was dropped and not merely late.
    world.RunSeconds(1);
    EXPECT_TRUE(sink->IsInitialized());
    sink->SendEvent(EventData("later", {}, {}, {}));
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].name, "later") << "nothing is queued";
}

TEST_F(AnalyticsBackEndsTest, UserPropertiesReachTheSdkOnceItStartedWithTheStoredDeepLink) {
    // Both preferences are stored before the sink exists, so they are in place whenever its start
    // reads them.
    engine::Preferences::SetString(AnalyticsDataModel::DeepLinkUserSegmentPrefName, "vip");
    engine::Preferences::SetString(AnalyticsDataModel::DeepLinkCampaignSourcePrefName, "spring");
    auto sink = Primary();
    AnalyticsUserProperties::Set("Early", "1");
    starter->Finish(true);
    // Finish only settles the starter; the sink's own continuation needs frames to run before it
    // accepts properties.
    world.RunFrames(2);
    AnalyticsUserProperties::Set("IsBuyer", "0");
    const auto& properties = analytics->UserProperties();
    // Uses count because at() would throw for the missing key instead of failing the expectation.
    EXPECT_EQ(properties.count("Early"), 0u) << "dropped before the SDK started";
    EXPECT_EQ(properties.at("DeepLinkLabel"), "vip");
    EXPECT_EQ(properties.at("DeepLinkCampaignSource"), "spring");
    EXPECT_EQ(properties.at("IsBuyer"), "0");
}

TEST_F(AnalyticsBackEndsTest, TheLevelDefaultsComeFromTheCoreModelAndTheLevelNameIsZero) {
    auto core = std::make_shared<CoreDataModel>();
    // The three values differ, so a getter that read the wrong field would show. No level name is
    // set, as the provider answers 0 for it whatever the level is.
    core->SetCurrentLevel(40);
    core->SetCurrentLevelSubLevels(3);
    core->SetCurrentLevelRevision(9);
    AnalyticsEventDefaultParameterMiddleMan defaults(core);
    EXPECT_EQ(defaults.CurrentLevel(), 40);
    EXPECT_EQ(defaults.LevelName(), 0);
    EXPECT_EQ(defaults.SubLevel(), 3);
    EXPECT_EQ(defaults.RevisionNumber(), 9);
}

TEST_F(AnalyticsBackEndsTest, TheAttributionSinkTracksRevenueOnlyWithACurrency) {
    auto* component = Attribution();
    // The sink is given a pointer to this local, which is declared first and therefore outlives
    // it.
    EventTokenCollection tokens;
    tokens.InAppCount = "inapp1";
    AttributionAnalyticsEvent sink(component, &tokens);
    EXPECT_EQ(sink.TokenCollection().InAppCount, "inapp1");
    sink.SendEvent(EventData("tok123", 4.99, "USD"));
    // Same amount as the call before, but the empty currency drops the revenue as well, leaving
    // the token alone.
    sink.SendEvent(EventData("tok123", 4.99, ""));
    sink.SendEvent(EventData(""));  // not checked: handed on as it is
    EXPECT_EQ(Tracked(),
              (std::vector<std::string>{R"({"currency":"USD","revenue":4.99,"token":"tok123"})",
                                        R"({"token":"tok123"})", R"({"token":""})"}))
        << "sent at once, before the sink has started";
    EXPECT_TRUE(log.ContainsExact("Attribution | event: tok123"));

    auto start = sink.InitializeAsync();
    ASSERT_TRUE(world.RunUntil([&] { return start.IsCompleted(); }, 100));
    EXPECT_TRUE(sink.IsInitialized());
    // Checked after the sends, so a sink that wrote into the shared empty list would be caught
    // here.
    EXPECT_TRUE(EventListsData::Empty.Parameters->empty());
}

TEST_F(AnalyticsBackEndsTest, AFailedAttributionStartFaultsTheSinkAndEndsTheLaunchReport) {
    sdk::AttributionControls controls;
    controls.startFails = true;
    auto* component = Attribution(controls);
    EventTokenCollection tokens;
    tokens.AppLaunch = "launch";
    auto sink = std::make_shared<AttributionAnalyticsEvent>(component, &tokens);
    auto start = sink->InitializeAsync();
    AttributionAppOpenAndAdIDHandler handler(std::shared_ptr<IAttributionAnalyticsEvent>(sink),
                                             component, std::shared_ptr<IInitializeAsync>(starter),
                                             Primary());
    // The analytics side starts well, so the missing events below can only come from the failed
    // attribution start.
    starter->Finish(true);
    ASSERT_TRUE(world.RunUntil([&] { return start.IsCompleted(); }, 100));
    // Extra frames let the launch report notice the fault; its error ends in the log line checked
    // below and does not reach the test.
    world.RunFrames(4);
    EXPECT_TRUE(start.IsFaulted());
    EXPECT_FALSE(sink->IsInitialized());
    EXPECT_TRUE(Tracked().empty());
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_TRUE(log.Contains("Fire & Forget task was unsuccessful (Faulted): "));
}

TEST_F(AnalyticsBackEndsTest, TheLaunchReportSendsTheLaunchTokenThenTheAttributionId) {
    auto* component = Attribution();
    EventTokenCollection tokens;
    tokens.AppLaunch = "launch";
    auto sink = std::make_shared<AttributionAnalyticsEvent>(component, &tokens);
    AttributionAppOpenAndAdIDHandler handler(std::shared_ptr<IAttributionAnalyticsEvent>(sink),
                                             component, std::shared_ptr<IInitializeAsync>(starter),
                                             Primary());
    // The launch token goes out while the starter is still pending, so this half of the report
    // depends on the attribution side alone. The id event waits for the analytics SDK and follows
    // after Finish.
    ASSERT_TRUE(world.RunUntil([&] { return !Tracked().empty(); }, 100));
    EXPECT_EQ(Tracked(), std::vector<std::string>{R"({"token":"launch"})"});
    EXPECT_TRUE(analytics->Events().empty()) << "the analytics SDK has not started yet";
    starter->Finish(true);
    world.RunFrames(2);
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].name, "AdjustAdID");
    EXPECT_EQ(analytics->Events()[0].parameters, (Parameters{{"adID", attribution->AdId()}}))
        << "no integer list, so no level defaults";
    // Without this check the comparison above would also pass if both ids were empty.
    EXPECT_FALSE(attribution->AdId().empty());
}

TEST_F(AnalyticsBackEndsTest, TheGameMetricsSinkStartsWithItsComponentAndSendsNothing) {
    sdk::IGameMetrics::SetInstance(std::make_shared<sdk::LocalGameMetrics>());
    auto* component =
        engine::GameObject::Create("GameMetrics")->AddComponent<GameMetricsSdkComponent>();
    GameMetricsAnalyticsEvent sink(component);
    auto start = sink.InitializeAsync();
    ASSERT_TRUE(world.RunUntil([&] { return start.IsCompleted(); }, 100));
    EXPECT_TRUE(sink.IsInitialized());
    EXPECT_TRUE(component->IsInitialized());
    // Thrown although the start has completed, so the refusal belongs to sending itself and not to
    // a sink that is not ready.
    EXPECT_THROW(sink.SendEvent(EventData("x", {}, {}, {})), std::logic_error);
}

}  // namespace
}  // namespace pev
