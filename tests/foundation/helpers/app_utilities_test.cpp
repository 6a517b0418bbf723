/*
 * Checks small helpers: the store link for each platform, the cached Android version, a quadratic
 * curve and a profiling loop. The link and version tests work on static state, namely the current
 * platform, the store id and the version query. They set that state before each check and put the
 * platform and the query back at the end, because other tests in the same process would see what
 * is left behind.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/device/android_helper.h"
#include "foundation/device/app_variables.h"
#include "foundation/engine_extensions/argument_null_exception.h"
#include "foundation/helpers/bezier_helper.h"
#include "foundation/helpers/performance_utility.h"
#include "platform/engine/application.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using engine::RuntimePlatform;
using engine::Vector2;

TEST(AppVariablesTest, MarketUriPerPlatform) {
    test::LogCapture logs;
    AppVariables::SetIosAppStoreId("123456789");
    struct Case {
        RuntimePlatform platform;
        std::string uri;
        std::string log;
    };
    // An empty log text means that the platform must give a link and log nothing; the others must
    // give an empty link and the exact message.
    const std::vector<Case> cases = {
        {RuntimePlatform::IPhonePlayer, "itms-apps://itunes.apple.com/app/id123456789", ""},
        {RuntimePlatform::Android, "market://details?id=" + engine::Application::identifier(), ""},
        {RuntimePlatform::LinuxPlayer, "", "Market URI not set for platform: LinuxPlayer"},
        {RuntimePlatform::Editor, "", "Market URI not set for platform: Editor"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a message from an earlier platform cannot satisfy or spoil
        // this one.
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
    engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
}

// Only a successful answer is cached. An unset query and a throwing one both reach the caller as a
// runtime_error, and the next call tries again.
TEST(PlatformVersionTest, AndroidVersionIsQueriedOnceAndFailuresPassOn) {
    AndroidHelper::SetVersionQuery({});
    EXPECT_THROW(AndroidHelper::Version(), std::runtime_error);

    int queries = 0;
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
    // The second call must return 33 from the cache, which the query count of 1 proves.
    EXPECT_EQ(AndroidHelper::Version(), 33);
    EXPECT_EQ(AndroidHelper::Version(), 33);
    EXPECT_EQ(queries, 1);
    AndroidHelper::SetVersionQuery({});

    EXPECT_EQ(IosHelper::Version(), IosHelper::InvalidVersion);
    EXPECT_EQ(IosHelper::InvalidVersion, -1);
}

TEST(BezierHelperTest, QuadraticPoints) {
    const Vector2 p0{0, 0}, p1{2, 4}, p2{4, 0};
    struct Case {
        float t;
        Vector2 expected;
    };
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the point is (0 + 1 + 1, 0 + 2 + 0) = (2,
    // 2).
    const std::vector<Case> cases = {
        {0.0f, p0},
        {1.0f, p2},
        {0.5f, {0.25f * 0 + 0.5f * 2 + 0.25f * 4, 0.25f * 0 + 0.5f * 4 + 0.25f * 0}},
        {2.0f, {8, -16}},  // not clamped: (1-2)^2 p0 - 4 p1 + 4 p2
    };
    for (const Case& c : cases) {
        const Vector2 v = BezierHelper::QuadraticBezier(p0, p1, p2, c.t);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.t;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.t;
    }
}

TEST(PerformanceUtilityTest, EachMethodWarmsUpThenRunsItsIterations) {
    std::vector<std::string> calls;
    const std::vector<PerformanceUtility::MethodData> methods = {
        {"a", [&] { calls.push_back("a"); }},
        {"", [&] { calls.push_back("b"); }},
    };
    // Three iterations give four calls for each method, the first being the warm-up. All calls of
    // one method come before the next method starts, and an empty name is accepted.
    PerformanceUtility::Profile("unused", 3, methods);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "a", "a", "b", "b", "b", "b"}));
    calls.clear();
    PerformanceUtility::Profile("unused", methods);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b", "b"}));

    try {
        // An empty function is refused when the entry is constructed, before any profiling starts.
        PerformanceUtility::MethodData bad("bad", {});
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "target");
    }
}

}  // namespace
}  // namespace pev
