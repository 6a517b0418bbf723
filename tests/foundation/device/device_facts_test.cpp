/*
 * Checks the store link built for each platform and the rules for caching the platform version.
 * Both rest on process-wide state: the current platform, the iOS store id and the Android version
 * query are set through static calls, so the tests set what they need before each check. Log
 * entries are captured because an unsupported platform is reported there and not by an exception.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/device/android_helper.h"
#include "foundation/device/app_variables.h"
#include "platform/engine/application.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using engine::RuntimePlatform;

TEST(AppVariablesTest, MarketUriPerPlatform) {
    test::LogCapture logs;
    AppVariables::SetIosAppStoreId("123456789");
    struct Case {
        RuntimePlatform platform;
        std::string uri;
        std::string log;
    };
    const std::vector<Case> cases = {
        {RuntimePlatform::IPhonePlayer, "itms-apps://itunes.apple.com/app/id123456789", ""},
        {RuntimePlatform::Android, "market://details?id=" + engine::Application::identifier(), ""},
        {RuntimePlatform::LinuxPlayer, "", "Market URI not set for platform: LinuxPlayer"},
        {RuntimePlatform::Editor, "", "Market URI not set for platform: Editor"},
    };
    for (const Case& c : cases) {
        // Entries from the previous platform would otherwise break the check that a supported
        // platform logs nothing.
        logs.Clear();
        engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(AppVariables::MarketUri(), c.uri);
        if (c.log.empty()) {
            EXPECT_TRUE(logs.Entries().empty());
        } else {
            EXPECT_TRUE(logs.ContainsExact(c.log));
        }
    }
    // No store id for iOS: an empty link and an error, never a broken link.
    AppVariables::SetIosAppStoreId("");
    engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    logs.Clear();
    EXPECT_EQ(AppVariables::MarketUri(), "");
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
    // The platform outlives this test, so it is put back for those that run later in the same
    // process.
    engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
}

TEST(PlatformVersionTest, AndroidVersionIsQueriedOnceAndFailuresPassOn) {
    // With no query set, asking for the version throws.
    AndroidHelper::SetVersionQuery({});
    EXPECT_THROW(AndroidHelper::Version(), std::runtime_error);

    int queries = 0;
    // The return type is spelled out because a body that only throws would be deduced as void,
    // while the query has to yield a number.
    AndroidHelper::SetVersionQuery([&]() -> int {
        ++queries;
        throw std::runtime_error("no build class");
    });
    EXPECT_THROW(AndroidHelper::Version(), std::runtime_error);
    EXPECT_THROW(AndroidHelper::Version(), std::runtime_error);  // not cached: asked again
    EXPECT_EQ(queries, 2);

    queries = 0;
    AndroidHelper::SetVersionQuery([&] {
        ++queries;
        return 33;
    });
    // The first success is kept: the second call returns 33 without running the query, so the
    // count stays at 1.
    EXPECT_EQ(AndroidHelper::Version(), 33);
    EXPECT_EQ(AndroidHelper::Version(), 33);
    EXPECT_EQ(queries, 1);
    AndroidHelper::SetVersionQuery({});

    // With no iOS version to report, the sentinel comes back instead of an exception, unlike the
    // Android side.
    EXPECT_EQ(IosHelper::Version(), IosHelper::InvalidVersion);
    EXPECT_EQ(IosHelper::InvalidVersion, -1);
}

}  // namespace
}  // namespace pev
