/*
 * Checks that LoggerLite writes its lines without stack traces, and that PevException reports the
 * failure it wraps. Stack traces depend on engine-wide log settings, so the logger test also
 * writes an ordinary error after each call to see that traces are back. The exception test works
 * on messages alone and needs no log.
 */
#include "foundation/logging/logger_lite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/logging/pev_exception.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using engine::LogType;

// Each row holds a call, the number of lines it should log and their type. The type has no meaning
// in the row that logs nothing, since the loop leaves before reading it.
TEST(LoggerLiteTest, LinesCarryNoStackTraceAndTracesComeBackAfterwards) {
    struct Case {
        const char* title;
        std::function<void()> call;
        int lines;
        LogType type;
    };
    const Case cases[] = {
        {"log", [] { LoggerLite::Log("m"); }, 1, LogType::Log},
        {"warning", [] { LoggerLite::LogWarning("m"); }, 1, LogType::Warning},
        {"error", [] { LoggerLite::LogError("m"); }, 1, LogType::Error},
        {"exception", [] { LoggerLite::LogNoStackTrace("m", nullptr, LogType::Exception); }, 1,
         LogType::Exception},
        {"assert", [] { LoggerLite::LogNoStackTrace("m", nullptr, LogType::Assert); }, 1,
         LogType::Assert},
        {"or error, error", [] { LoggerLite::LogOrError("m", true); }, 1, LogType::Error},
        {"or error, log", [] { LoggerLite::LogOrError("m", false); }, 1, LogType::Log},
        {"on error, error", [] { LoggerLite::LogOnError("m", true); }, 1, LogType::Error},
        {"on error, nothing", [] { LoggerLite::LogOnError("m", false); }, 0, LogType::Log},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new capture for each row, so the entries of one call are not counted for the next.
        test::LogCapture log;
        c.call();
        // Must stop the test on a mismatch, because the lines below index the first entry.
        ASSERT_EQ(static_cast<int>(log.Entries().size()), c.lines);
        if (c.lines == 0) continue;
        EXPECT_EQ(log.Entries()[0].type, c.type);
        EXPECT_EQ(log.Entries()[0].message, "m");
        EXPECT_TRUE(log.Entries()[0].stackTrace.empty());
        // Goes straight to the engine's logger. An empty trace here would mean that LoggerLite had
        // left traces switched off for everyone.
        engine::Debug::LogError("plain");
        EXPECT_FALSE(log.Entries().back().stackTrace.empty());
    }
}

// what() gives only the exception's own message, while FullText follows the wrapped failures and
// joins their messages with " ---> ".
TEST(PevExceptionTest, KeepsItsMessageAndTheFailureItWraps) {
    EXPECT_STREQ(PevException("Caught exception while updating catalog.").what(),
                 "Caught exception while updating catalog.");
    EXPECT_EQ(PevException("x").InnerException(), nullptr);
    const PevException wrapped("Caught exception while downloading bundles",
                               std::make_exception_ptr(std::runtime_error("timed out")));
    EXPECT_STREQ(wrapped.what(), "Caught exception while downloading bundles");
    EXPECT_EQ(wrapped.FullText(), "Caught exception while downloading bundles ---> timed out");
    // Wrapping twice shows that the chain is followed to its end: outer, then the download
    // message, then "timed out".
    const PevException outer("outer", std::make_exception_ptr(wrapped));
    EXPECT_EQ(outer.FullText(),
              "outer ---> Caught exception while downloading bundles ---> timed out");
}

}  // namespace
}  // namespace pev
