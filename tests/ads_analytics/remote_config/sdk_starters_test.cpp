// The three outside-SDK starters: the main analytics SDK with the first-open stamp, the social
// SDK and the engine's online services with their bounded start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads_analytics/remote_config/analytics_sdk_initializer.h"
#include "ads_analytics/remote_config/engine_services_initializer.h"
#include "ads_analytics/remote_config/social_sdk_initializer.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/models/analytics_data_model.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/event_system.h"
#include "platform/sdk/analytics_local.h"
#include "platform/sdk/local_services.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// The same string is the preference key and the name of the user property, so one constant finds
// the stamp on both sides.
constexpr const char* kFirstOpen = AnalyticsDataModel::CustomFirstOpenTimePrefName;

class SdkStartersTest : public ::testing::Test {
  protected:
    SdkStartersTest() { SyncContextUtil::Initialize(); }
    // The services are set through static calls and outlive a test object, so they are released
    // here; otherwise the next test would start with the instance of this one.
    ~SdkStartersTest() override { sdk::ReleaseAllServices(); }

    // Starts the starter and runs the world until its task completes, with a bound so that a start
    // that hangs fails the test. True means only that the task ended without a fault: a starter
    // that gave up and stayed uninitialised settles as well, so the tests ask IsInitialized
    // separately.
    template <class T>
    bool Settle(T& starter) {
        auto start = starter.InitializeAsync();
        return world.RunUntil([&] { return start.IsCompleted(); }, 100) &&
               start.IsCompletedSuccessfully();
    }

    test::EngineWorld world{0.25};
    test::TempDataFolder data;
    test::LogCapture log;
};

TEST_F(SdkStartersTest, TheFirstOpenTimeIsStampedOncePerInstallation) {
    auto analytics = std::make_shared<sdk::LocalMainAnalytics>();
    sdk::IMainAnalytics::SetInstance(analytics);
    AnalyticsSdkInitializer firstRun;
    ASSERT_TRUE(Settle(firstRun));
    EXPECT_TRUE(firstRun.IsInitialized());
    const std::string stamp = engine::Preferences::GetString(kFirstOpen);
    ASSERT_FALSE(stamp.empty());
    EXPECT_EQ(analytics->UserProperties().at(kFirstOpen), stamp);
    EXPECT_TRUE(log.Contains("Custom First Open Timestamp " + stamp + " Date time "));
    EXPECT_TRUE(log.ContainsExact("Analytics SDK initialized: " +
                                  sdk::LocalMainAnalytics::ControlsFromSettings().appInstanceName));

    // The next start of the app on this installation.
    auto again = std::make_shared<sdk::LocalMainAnalytics>();
    // A fresh instance takes the place of the first, so its record holds nothing but the calls of
    // the second run.
    sdk::IMainAnalytics::SetInstance(again);
    world.RunSeconds(3);
    AnalyticsSdkInitializer secondRun;
    ASSERT_TRUE(Settle(secondRun));
    EXPECT_EQ(engine::Preferences::GetString(kFirstOpen), stamp);
    // The user property goes out only in the run that makes the stamp; a run that finds one stored
    // sends nothing.
    EXPECT_EQ(again->Record().Count("SetUserProperty"), 0);
}

TEST_F(SdkStartersTest, OnlyAnAvailableAnalyticsSdkStarts) {
    sdk::MainAnalyticsControls controls;
    controls.dependencyStatus = sdk::DependencyStatus::UnavailableMissing;
    sdk::IMainAnalytics::SetInstance(std::make_shared<sdk::LocalMainAnalytics>(controls));
    AnalyticsSdkInitializer starter;
    ASSERT_TRUE(Settle(starter)) << "the start completes, uninitialised";
    EXPECT_FALSE(starter.IsInitialized());
    // HasKey tells a missing key from a stored empty string, so this proves that nothing was
    // written at all.
    EXPECT_FALSE(engine::Preferences::HasKey(kFirstOpen));
    EXPECT_TRUE(
        log.ContainsExact("Could not resolve all analytics SDK dependencies: unavailableMissing"));
}

TEST_F(SdkStartersTest, TheSocialSdkStartsOnceAndReportsTheActivation) {
    auto social = std::make_shared<sdk::LocalSocialSdk>();
    sdk::ISocialSdk::SetInstance(social);
    auto* eventSystem = engine::EventSystem::EnsureExists();
    // The mark is set before the start because the starter moves the event system under a holder
    // of its own. If that holder lived in an ordinary scene, the event system would go away with
    // it, which is what the check of the hidden scene below rules out.
    engine::Object::KeepAcrossSceneLoads(eventSystem->gameObject());

    SocialSdkInitializer starter;
    ASSERT_TRUE(Settle(starter));
    EXPECT_TRUE(starter.IsInitialized());
    EXPECT_EQ(social->Record().Count("ActivateApp"), 1);
    EXPECT_TRUE(log.ContainsExact(SocialSdkInitializer::kInitialized));
    auto* holder = eventSystem->transform()->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject()->name(), SocialSdkInitializer::kEventSystemHolder);
    const auto scene = holder->gameObject()->scene().Data();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->hidden) << "the one event system of the run still outlives scenes";

    // An SDK that is initialised already is not started again and counts as started.
    SocialSdkInitializer later;
    // No frame runs between this call and the checks, so the start has to be complete when it
    // returns.
    auto start = later.InitializeAsync();
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(later.IsInitialized());
    EXPECT_EQ(social->Record().Count("Initialize"), 1);
}

TEST_F(SdkStartersTest, TheEngineServicesWaitAtMostThreeSecondsAndALateStartStillCounts) {
    sdk::EngineServicesControls controls;
    // Five seconds lie beyond the three the starter waits. The checks fall at 2.75 s, still
    // waiting; at 3.25 s, given up but not failed; and at 5.75 s, after the service has answered.
    controls.delaySeconds = 5;
    auto services = std::make_shared<sdk::LocalEngineServices>(controls);
    sdk::IEngineServices::SetInstance(services);
    EngineServicesInitializer starter;
    // Settle would run past the moments of interest, so the task is held here and looked at while
    // it is still pending.
    auto start = starter.InitializeAsync();
    world.RunSeconds(2.75);
    EXPECT_FALSE(start.IsCompleted());
    world.RunSeconds(0.5);
    EXPECT_TRUE(start.IsCompletedSuccessfully()) << "the boot goes on after 3 s";
    EXPECT_FALSE(starter.IsInitialized());
    EXPECT_TRUE(log.Contains("Operation canceled: "));
    const auto* call = services->Record().Last("InitializeAsync");
    ASSERT_NE(call, nullptr);
    // The empty default makes a missing argument show up as a failed comparison.
    EXPECT_EQ(call->args.value("environment", ""), "production");

    world.RunSeconds(2.5);
    EXPECT_TRUE(starter.IsInitialized()) << "a late success still initialises";
}

TEST_F(SdkStartersTest, AFailedEngineServicesStartLeavesItUninitialised) {
    sdk::EngineServicesControls controls;
    controls.answer = sdk::EngineServicesAnswer::Fail;
    sdk::IEngineServices::SetInstance(std::make_shared<sdk::LocalEngineServices>(controls));
    EngineServicesInitializer starter;
    // The failure of the service does not become a failure of the task: the start settles, and
    // only the flag and the log tell of it.
    ASSERT_TRUE(Settle(starter));
    EXPECT_FALSE(starter.IsInitialized());
    EXPECT_TRUE(log.Contains("An error occurred during services initialization. "));
}

}  // namespace
}  // namespace pev
