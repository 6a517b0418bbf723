#include "foundation/logging/session_logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "foundation/logging/session_log_support.h"
#include "platform/base/device_clock.h"
#include "platform/base/file_system.h"
#include "platform/base/write_retry.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/tasks/worker_pool.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

using engine::LogType;

// Keeps every thread of the shared worker pool busy until released, so work queued meanwhile
// (a flush) cannot finish before the test has looked.
class WorkerHold {
  public:
    WorkerHold() {
        auto& pool = tasks::WorkerPool::Shared();
        for (std::size_t i = 0; i < pool.ThreadCount(); ++i) {
            pool.Enqueue(tasks::WorkItem([this] {
                std::unique_lock lock(mutex_);
                ++held_;
                changed_.notify_all();
                changed_.wait(lock, [this] { return released_; });
                --held_;
                changed_.notify_all();
            }));
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return held_ == pool.ThreadCount(); });
    }
    // Waits for every held worker to leave: woken but not yet back in the lock, one would
    // otherwise lock a mutex already gone with the test's stack, and the exit's join hang.
    ~WorkerHold() {
        Release();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_ == 0; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t held_ = 0;
    bool released_ = false;
};

class SessionLoggerTest : public ::testing::Test {
  protected:
    std::vector<std::string> Lines() const { return test::FileLines(logger->LogFilePath()); }
    bool HasLines(std::size_t count) const { return Lines().size() >= count; }
    // What the engine log hands the logger, with traces and types a real log cannot make.
    void Raise(const std::string& message, const std::string& trace, LogType type) {
        logger->OnLogMessageReceived(message, trace, type);
    }

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture capture;  // keeps the console quiet
    std::unique_ptr<SessionLogger> logger = std::make_unique<SessionLogger>("3.log");
};

TEST_F(SessionLoggerTest, TheFileLivesInTheLogsFolderOfTheDataFolder) {
    EXPECT_EQ(SessionLogger::DefaultLogDirectory(), data.File("Logs"));
    EXPECT_EQ(logger->LogFilePath(), data.File("Logs/3.log"));
    EXPECT_TRUE(File::Exists(logger->LogFilePath()));
    EXPECT_TRUE(logger->IsEnabled());
    EXPECT_THROW(SessionLogger("../escape.log"), std::invalid_argument);
    EXPECT_THROW(SessionLogger("3.log"), std::system_error);  // held by the first logger
}

// One entry per level: time stamp, frame, level code, message; the stack trace only for
// errors and exceptions.
TEST_F(SessionLoggerTest, EntryFormatForEachLevel) {
    auto clock =
        DeviceClockOverrideScope::Fixed(DateTime(2024, 3, 5, 7, 8, 9, 123, DateTimeKind::Utc));
    app.RunFrames(120);
    struct Case {
        LogType type;
        std::vector<std::string> lines;
    };
    const std::string stamp = "2024-03-05 07:08:09.123 120 ";
    const std::vector<Case> cases = {
        {LogType::Warning, {stamp + "W : careful"}},
        {LogType::Log, {stamp + "D : careful"}},
        {LogType::Assert, {stamp + "A : careful"}},
        {LogType::Error, {stamp + "E : careful", "at Frame.One()", "at Frame.Two()"}},
        {LogType::Exception, {stamp + "X : careful", "at Frame.One()", "at Frame.Two()"}},
        {static_cast<LogType>(9), {stamp + "  : careful"}},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        Raise("careful", "at Frame.One()\nat Frame.Two()", c.type);
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    }
    Raise("first line\nsecond line", "", LogType::Log);  // a message may span lines
    expected.push_back(stamp + "D : first line");
    expected.push_back("second line");
    engine::Application::NotifyQuitting();
    EXPECT_EQ(Lines(), expected);
    const auto text = File::ReadAllText(logger->LogFilePath());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->back(), '\n');
    EXPECT_NE(text->substr(0, 3), "\xEF\xBB\xBF");
}

[[gnu::noinline]] void FailInANamedPlace() {
    engine::Debug::LogError("named failure");
}

// The caller's entry holds raw addresses only; the writer looks the names up.
TEST_F(SessionLoggerTest, AnErrorsFramesAreNamedInTheFile) {
    FailInANamedPlace();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].stackTrace.find("FailInANamedPlace"), std::string::npos);
    ASSERT_TRUE(test::RunUntilWritten(app, [&] { return HasLines(2); }));
    const auto lines = Lines();
    EXPECT_NE(lines[0].find("E : named failure"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("  at pev::(anonymous namespace)::FailInANamedPlace()", 0), 0u)
        << lines[1];
}

TEST_F(SessionLoggerTest, ABurstIsWrittenInOrderWithoutBlockingTheFrame) {
    std::vector<std::string> expected;
    for (int frame = 0; frame < 5; ++frame) {
        for (int i = 0; i < 1000; ++i) {  // more than the writer's buffer holds
            const std::string message = fmt::format("message {} of frame {}", i, frame);
            engine::Debug::Log(message);
            expected.push_back(message);
        }
        // Nothing is written inside the call that logs.
        if (frame == 0) {
            EXPECT_EQ(logger->QueuedMessageCount(), 1000u);
        }
        app.RunFrame();
    }
    ASSERT_TRUE(test::RunUntilWritten(app, [&] { return HasLines(expected.size()); }));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].substr(lines[i].find(" : ") + 3), expected[i]) << i;
    }
    EXPECT_EQ(logger->QueuedMessageCount(), 0u);
    EXPECT_TRUE(test::RunUntilWritten(app, [&] { return !logger->IsQueueProcessorBusy(); }));
}

// The last line before the program stops must not wait for a next message.
TEST_F(SessionLoggerTest, AnEntryArrivingDuringTheFlushIsWrittenByTheSameDrain) {
    WorkerHold workers;  // the flush cannot end before the second entry arrives
    engine::Debug::Log("before the flush");
    app.RunFrame();  // the drain writes the entry and awaits its flush on a worker
    ASSERT_TRUE(logger->IsQueueProcessorBusy());
    engine::Debug::Log("during the flush");
    EXPECT_EQ(logger->QueuedMessageCount(), 1u);
    workers.Release();
    // No further message comes.
    ASSERT_TRUE(test::RunUntilWritten(app, [&] { return HasLines(2); }));
    const auto lines = Lines();
    EXPECT_NE(lines[0].find("before the flush"), std::string::npos);
    EXPECT_NE(lines[1].find("during the flush"), std::string::npos);
    EXPECT_TRUE(test::RunUntilWritten(app, [&] { return !logger->IsQueueProcessorBusy(); }));
}

TEST_F(SessionLoggerTest, QuittingWritesEverythingAtOnceAndLaterEntriesGoStraightThrough) {
    engine::Debug::Log("one");
    engine::Debug::LogWarning("two");
    engine::Application::NotifyQuitting();
    auto lines = Lines();  // no frame has run
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("W : two"), std::string::npos);

    engine::Debug::Log("while the container is torn down");
    lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("while the container is torn down"), std::string::npos);
}

TEST_F(SessionLoggerTest, DisableKeepsQueuedEntriesForTheNextEnable) {
    engine::Debug::Log("queued");
    logger->Disable();
    EXPECT_FALSE(logger->IsEnabled());
    EXPECT_EQ(logger->QueuedMessageCount(), 1u);
    engine::Debug::Log("not heard");
    // The contact form packs the folder now; another writer may open the file meanwhile.
    { SessionLogger other("3.log"); }
    app.RunFrames(3);
    EXPECT_TRUE(Lines().empty());

    logger->Enable();
    logger->Enable();  // no second subscription
    engine::Debug::Log("after");
    ASSERT_TRUE(test::RunUntilWritten(app, [&] { return HasLines(2); }));
    app.RunFrames(3);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("D : queued"), std::string::npos);
    EXPECT_NE(lines[1].find("D : after"), std::string::npos);
}

TEST_F(SessionLoggerTest, ReopeningAppendsAndASecondDisableLogsItsFailedFlush) {
    engine::Debug::Log("first run");
    ASSERT_TRUE(test::RunUntilWritten(app, [&] { return HasLines(1); }));
    logger->Dispose();
    logger = std::make_unique<SessionLogger>("3.log");
    engine::Debug::Log("second run");
    ASSERT_TRUE(test::RunUntilWritten(app, [&] { return HasLines(2); }));
    logger->Dispose();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("first run"), std::string::npos);
    EXPECT_NE(lines[1].find("second run"), std::string::npos);

    capture.Clear();
    logger->Disable();
    ASSERT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_EQ(capture.Entries()[0].message.rfind("Caught exception: ", 0), 0u);
    EXPECT_EQ(Lines().size(), 2u);  // the logger did not hear its own error
}

// A disk that refuses writes: the failure is reported once for the whole run of failures
// (not at every drain, however often it is retried) and does not feed itself through the log.
TEST_F(SessionLoggerTest, AFailingDiskIsReportedOnceWithoutFeedingItself) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    auto now = WriteRetry::Clock::time_point{} + std::chrono::hours(1);
    WriteRetry::SetClockForTests([&now] { return now; });
    struct RealClockAfter {
        ~RealClockAfter() { WriteRetry::SetClockForTests(nullptr); }
    } realClockAfter;
    ASSERT_EQ(::symlink("/dev/full", data.File("Logs/full.log").c_str()), 0);
    SessionLogger full("full.log");
    capture.Clear();
    engine::Debug::Log("lost");
    auto failures = [&] {
        int n = 0;
        for (const auto& e : capture.Entries()) {
            n += e.message.rfind("SessionLogger | Writing the session log failed", 0) == 0;
        }
        return n;
    };
    ASSERT_TRUE(test::RunUntilWritten(app, [&] { return failures() == 1; }));
    app.RunFrames(30);
    EXPECT_EQ(failures(), 1);
    EXPECT_FALSE(full.IsQueueProcessorBusy());
    for (int i = 0; i < 8; ++i) {
        engine::Debug::Log("tried again");  // queued; tried once each pause is over
        app.RunFrames(5);
        now += std::chrono::seconds(70);
    }
    EXPECT_TRUE(test::RunUntilWritten(app, [&] { return !full.IsQueueProcessorBusy(); }));
    EXPECT_EQ(failures(), 1);
}

}  // namespace
}  // namespace pev
