/*
 * Checks that logging is muted while a DisableLogsScope holds it and comes back exactly once.
 * Create hands out a valid scope only when none is active, and only a valid one switches logging
 * on again, through Dispose or its destructor. The switch is global, so each test has to leave
 * logging enabled.
 */
#include "foundation/logging/disable_logs_scope.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/debug.h"
#include "support/log_capture.h"

namespace pev {
namespace {

TEST(DisableLogsScope, ASecondScopeWhileOneIsActiveIsInvalidAndOnlyTheFirstSwitchesLoggingOn) {
    test::LogCapture log;
    DisableLogsScope first = DisableLogsScope::Create();
    DisableLogsScope second = DisableLogsScope::Create();
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    engine::Debug::Log("muted by both");

    // The invalid scope does not own the switch, so ending it must leave the first one's muting in
    // place.
    second.Dispose();
    EXPECT_FALSE(engine::Debug::LogEnabled());
    engine::Debug::Log("still muted");

    first.Dispose();
    EXPECT_TRUE(engine::Debug::LogEnabled());
    EXPECT_FALSE(DisableLogsScope::IsActive());
    engine::Debug::Log("heard");
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"heard"});

    // Disposing again, valid or not, changes nothing.
    engine::Debug::SetLogEnabled(false);
    // Logging was just turned off by hand. If the scope forgot that it had been disposed, this
    // call would turn it on again.
    first.Dispose();
    EXPECT_FALSE(engine::Debug::LogEnabled());
    engine::Debug::SetLogEnabled(true);
}

TEST(DisableLogsScope, TheDestructorDisposesAndAMovedFromScopeDoesNothing) {
    {
        DisableLogsScope outer = DisableLogsScope::Create();
        {
            // The move hands over the duty to restore logging. It therefore returns at the end of
            // the inner block, while outer still exists.
            DisableLogsScope moved = std::move(outer);
            EXPECT_FALSE(outer.IsValid());
            outer.Dispose();
            EXPECT_FALSE(engine::Debug::LogEnabled());
        }
        EXPECT_TRUE(engine::Debug::LogEnabled());
        // A scope can be taken again once the first one has ended.
        DisableLogsScope again = DisableLogsScope::Create();
        EXPECT_TRUE(again.IsValid());
    }
    EXPECT_TRUE(engine::Debug::LogEnabled());
    EXPECT_FALSE(DisableLogsScope::IsActive());
}

}  // namespace
}  // namespace pev
