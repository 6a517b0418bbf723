/*
 * Checks a quadratic curve against points worked out by hand, and a profiling loop by recording
 * the calls it makes.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/engine_extensions/argument_null_exception.h"
#include "foundation/helpers/bezier_helper.h"
#include "foundation/helpers/performance_utility.h"

namespace pev {
namespace {

using engine::Vector2;

TEST(BezierHelperTest, QuadraticPoints) {
    const Vector2 p0{0, 0}, p1{2, 4}, p2{4, 0};
    struct Case {
        float t;
        Vector2 expected;
    };
    // The ends of the curve are its first and last points, while p1 only pulls the middle: at t =
    // 0.5 half of (2, 4) plus a quarter of (4, 0) gives (2, 2).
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
    // Each method runs 1 + 3 times, warm-up included, and finishes before the next one begins.
    PerformanceUtility::Profile("unused", 3, methods);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "a", "a", "b", "b", "b", "b"}));
    calls.clear();
    // Without a count there is a single iteration after the warm-up, so two calls each.
    PerformanceUtility::Profile("unused", methods);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b", "b"}));

    try {
        PerformanceUtility::MethodData bad("bad", {});
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "target");
    }
}

}  // namespace
}  // namespace pev
