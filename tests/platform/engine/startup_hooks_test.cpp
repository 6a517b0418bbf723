/*
 * Checks that start-up hooks run by load point, in order of registration within a point.
 */
#include "platform/engine/startup_hooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace pev::engine {
namespace {

TEST(StartupHooks, RunPerPointInOrderAndLateOnesRunAtOnce) {
    // Hooks are held in static state, so the test starts from an empty set.
    StartupHooks::Reset();
    test::LogCapture log;
    std::vector<std::string> calls;
    using P = RuntimeInitializeLoadType;
    StartupHooks::Register(P::BeforeSceneLoad, "b1", [&] { calls.push_back("b1"); });
    StartupHooks::Register(P::AfterAssembliesLoaded, "a1", [&] { calls.push_back("a1"); });
    // Placed between b1 and b2 to show that a throwing hook is logged and does not stop the next.
    StartupHooks::Register(P::BeforeSceneLoad, "boom", [] { throw std::runtime_error("x"); });
    StartupHooks::Register(P::BeforeSceneLoad, "b2", [&] { calls.push_back("b2"); });
    StartupHooks::Run(P::AfterAssembliesLoaded);
    StartupHooks::Run(P::BeforeSceneLoad);
    StartupHooks::Run(P::BeforeSceneLoad);  // a point runs once
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_TRUE(log.Contains("Start-up hook boom failed: x"));
    // This point has already run, so the hook is called inside Register.
    StartupHooks::Register(P::BeforeSceneLoad, "late", [&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
    EXPECT_FALSE(StartupHooks::HasRun(P::AfterSceneLoad));
    // The hooks refer to the local calls, so they must not outlast it.
    StartupHooks::Reset();
}

}  // namespace
}  // namespace pev::engine
