/*
 * Sends lines through Debug and reads them back from a LogCapture, checking type, message and
 * stack text. Errors carry a trace of bare addresses, and SymbolizeStackTrace turns it into names
 * in a second step, with source lines or from symbol tables alone. The last test adds a TestApp
 * and a worker thread, whose line reaches listeners only when the main thread runs a frame. A
 * capture has to exist before the log calls it is meant to hold.
 */
#include "platform/engine/debug.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/elf_symbols.h"
#include "platform/engine/stack_trace.h"

#include "support/log_capture.h"

namespace pev::engine {
namespace {

TEST(Debug, EveryLevelReachesTheEventWithItsType) {
    test::LogCapture log;
    Debug::Log("info");
    Debug::LogWarning("warn");
    Debug::LogError("err");
    Debug::LogAssertion("assert");
    // An ASSERT, since the indexing below would read past the end if an entry were missing.
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Log);
    EXPECT_EQ(log.Entries()[1].type, LogType::Warning);
    EXPECT_EQ(log.Entries()[2].type, LogType::Error);
    EXPECT_EQ(log.Entries()[3].type, LogType::Assert);
    EXPECT_TRUE(log.Entries()[0].stackTrace.empty());
    EXPECT_FALSE(log.Entries()[2].stackTrace.empty());
}

// Kept out of line so that it has a stack frame of its own; merged into a test body, a
// symbol-table look-up would name the test instead.
[[gnu::noinline]] void ReportTheFaultFromANamedPlace() {
    Debug::LogError("fault");
}

TEST(Debug, AnErrorCarriesRawFramesThatLookUpToItsCallerWithFileAndLine) {
    test::LogCapture log;
    ReportTheFaultFromANamedPlace();
    ASSERT_EQ(log.Entries().size(), 1u);
    // The caller only pays for the addresses; names are looked up where the text is written.
    const std::string& raw = log.Entries()[0].stackTrace;
    // rfind with position 0 can only match at the very start, so this is a starts-with check: 0 on
    // a match, npos otherwise.
    EXPECT_EQ(raw.rfind("  at 0x", 0), 0u) << raw;
    EXPECT_EQ(raw.find("ReportTheFaultFromANamedPlace"), std::string::npos) << raw;
    // A first line that is no frame stands in for the message of a written entry; it has to come
    // through unchanged.
    const std::string trace = SymbolizeStackTrace("entry\n" + raw);
    ASSERT_EQ(trace.rfind("entry\n", 0), 0u) << trace;
    EXPECT_EQ(SymbolizeStackTrace(trace), trace) << "looked-up text stays as it is";
    // The first frame is the caller, not the engine log's own functions.
    EXPECT_EQ(
        trace.rfind(
            "entry\n  at pev::engine::(anonymous namespace)::ReportTheFaultFromANamedPlace()", 0),
        0u)
        << trace;
    EXPECT_NE(trace.find("debug_test.cpp:"), std::string::npos) << trace;
    // googletest builds the test's class name from suite and test name, so this finds the frame of
    // the test body that called the helper.
    EXPECT_NE(trace.find("Debug_AnErrorCarriesRawFramesThatLookUp"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Debug::LogError"), std::string::npos) << trace;
    // Starts behind the "entry" line and walks the frames one line at a time.
    std::size_t start = trace.find('\n') + 1;
    while (start < trace.size()) {
        const std::size_t end = trace.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "each frame ends with a line feed";
        EXPECT_EQ(trace.compare(start, 5, "  at "), 0) << trace.substr(start, end - start);
        start = end + 1;
    }
}

// The session log's look-ups name functions from the modules' own symbol tables: the
// caller, a shared library's exported function, and nothing for an address in no module.
TEST(Debug, FunctionNamesWithoutSourceLinesComeFromTheModulesSymbolTables) {
    test::LogCapture log;
    ReportTheFaultFromANamedPlace();
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string trace =
        SymbolizeStackTrace("entry\n" + log.Entries()[0].stackTrace, SourceLines::Omit);
    EXPECT_EQ(trace.rfind("entry\n  at pev::engine::(anonymous namespace)::"
                          "ReportTheFaultFromANamedPlace() (",
                          0),
              0u)
        << trace;
    EXPECT_NE(trace.find("Debug_FunctionNamesWithoutSourceLinesComeFrom"), std::string::npos)
        << trace;
    EXPECT_EQ(trace.find(".cpp:"), std::string::npos) << trace;

    // One byte past the entry point, so the address is inside getpid whether or not the look-up
    // steps back a byte, as is usual for return addresses.
    const auto inLibc = reinterpret_cast<std::uintptr_t>(&::getpid) + 1;
    const std::string libc =
        SymbolizeStackTrace(fmt::format("  at 0x{:x}\n", inLibc), SourceLines::Omit);
    EXPECT_NE(libc.find("getpid (libc.so.6+0x"), std::string::npos) << libc;
    // No module is mapped this low, so the line comes back as it went in.
    EXPECT_EQ(SymbolizeStackTrace("  at 0x10\n", SourceLines::Omit), "  at 0x10\n");

    EXPECT_EQ(ElfSymbols::Load("/nonexistent/binary"), nullptr);
    // This file exists and can be read, so it is the content check that refuses it, not a failed
    // open as above.
    EXPECT_EQ(ElfSymbols::Load("/proc/self/status"), nullptr) << "not an ELF file";
    const auto own = ElfSymbols::Load("/proc/self/exe");
    ASSERT_NE(own, nullptr);
    EXPECT_GT(own->size(), 1000u);
}

TEST(Debug, ExceptionTextIncludesInnerExceptions) {
    test::LogCapture log;
    try {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            // Has to be called inside the handler: it nests the exception being handled at that
            // moment.
            std::throw_with_nested(std::logic_error("outer"));
        }
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "outer ---> inner");
    EXPECT_EQ(log.Entries()[0].type, LogType::Exception);
}

TEST(Debug, DisabledLoggerWritesNothing) {
    test::LogCapture log;
    {
        DisableLogsScope off;
        Debug::LogError("hidden");
    }
    Debug::LogFormat("shown {}", 1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"shown 1"});
}

}  // namespace
}  // namespace pev::engine

#include <thread>

#include "support/test_app.h"

namespace pev::engine {
namespace {

TEST(Debug, WorkerThreadLinesReachListenersOnTheMainThread) {
    test::TestApp app;
    test::LogCapture log;
    // A default id equals no running thread's id, so the last check also fails if the listener is
    // never called.
    std::thread::id seenOn;
    auto sub =
        Debug::LogMessageReceived().Subscribe([&](const std::string&, const std::string&, LogType) {
            seenOn = std::this_thread::get_id();
        });
    std::thread worker([] { Debug::LogWarning("from worker"); });
    worker.join();
    // The join guarantees that the warning was already issued; it is still held back until the
    // frame below.
    EXPECT_FALSE(log.Contains("from worker"));
    app.RunFrame();
    EXPECT_TRUE(log.Contains("from worker"));
    EXPECT_EQ(seenOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace pev::engine
