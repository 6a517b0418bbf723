/*
 * Covers the local crash reporting service, which keeps two files: a small metadata document that
 * is rewritten, and a report file with one JSON line per exception. Metadata changes that follow
 * each other closely wait in memory until a report, a flush or the quit notice writes them;
 * destruction does not. Reports come from direct calls or from exceptions sent to the engine log,
 * and they carry the metadata of that moment. Further tests cover the file size limits, a service
 * told to fail, exit during static destruction and the shared instance.
 */
#include "platform/sdk/crash_reporting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/sdk/crash_reporting_local.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev::sdk {
namespace {

// A missing file gives an empty list, so callers assert the count before they index. A damaged
// line makes the parser throw, which fails the test.
std::vector<nlohmann::json> JsonLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    const auto text = File::ReadAllText(path);
    if (!text) return lines;
    std::size_t start = 0;
    while (start < text->size()) {
        const std::size_t end = text->find('\n', start);
        // Without a final newline, end is npos and the length is far too large; substr cuts it to
        // what is left, and the break then ends the loop.
        lines.push_back(nlohmann::json::parse(text->substr(start, end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The services in these tests are locals, so they are destroyed before the fixture's folder and
// log capture go away.
class CrashReportingTest : public ::testing::Test {
  protected:
    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
};

TEST_F(CrashReportingTest, MetadataIsOneSmallFileAndOnlyReportsAreAppended) {
    LocalCrashReporting crash;
    EXPECT_EQ(crash.FilePath(), data.File(LocalCrashReporting::kFileName));
    EXPECT_EQ(crash.MetadataFilePath(), data.File("crash_reports_metadata.json"));
    crash.SetUserMetadata("UserLevel", "3");
    crash.SetUserMetadata("IsTestUser", "False");
    // Setting a key again replaces its value, so two keys remain after three calls.
    crash.SetUserMetadata("UserLevel", "4");
    EXPECT_EQ(crash.UserMetadata(),
              (std::map<std::string, std::string>{{"IsTestUser", "False"}, {"UserLevel", "4"}}));
    // Metadata alone must not create the report file; only a report does.
    EXPECT_FALSE(File::Exists(crash.FilePath()));

    crash.ReportException("std::runtime_error", "boom",
                          "at A()\n");  // also writes the metadata of the moment
    const auto metadata = File::ReadAllText(crash.MetadataFilePath());
    ASSERT_TRUE(metadata);
    const auto doc = nlohmann::json::parse(*metadata);
    EXPECT_EQ(doc["metadata"]["UserLevel"], "4");
    EXPECT_EQ(doc["metadata"]["IsTestUser"], "False");
    EXPECT_TRUE(doc["time"].get<std::string>().ends_with("Z"));
    ASSERT_EQ(crash.Reports().size(), 1u);
    EXPECT_EQ(crash.Reports()[0].metadata.at("UserLevel"), "4");
    const auto lines = JsonLines(crash.FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "exception");
    EXPECT_EQ(lines[0]["type"], "std::runtime_error");
    EXPECT_EQ(lines[0]["message"], "boom");
    EXPECT_EQ(lines[0]["stackTrace"], "at A()\n");
    EXPECT_EQ(lines[0]["metadata"]["UserLevel"], "4");
}

// Every level played changes the metadata: ten thousand changes must leave the files small,
// and a storm of reports keeps only the newest within the caps.
TEST_F(CrashReportingTest, TheCrashFilesStaySmall) {
    // A file of an older version, one metadata line per change.
    std::string old;
    // Builds 3000 metadata lines and then one exception line, so the test can tell which kind
    // survives.
    for (int i = 0; i < 3000; ++i)
        old += R"({"event":"metadata","time":"t","key":"UserLevel","value":")" + std::to_string(i) +
               "\"}\n";
    old +=
        R"({"event":"exception","time":"t","message":"old report","stackTrace":"","metadata":{}})"
        "\n";
    ASSERT_TRUE(File::WriteAllText(data.File(LocalCrashReporting::kFileName), old));

    LocalCrashReporting crash;
    for (int level = 1; level <= 10000; ++level)
        crash.SetUserMetadata("UserLevel", std::to_string(level));
    // The report also forces out the pending metadata, so the file checked next holds level 10000
    // and not an earlier one.
    crash.ReportException("Exception", "first", "");
    const auto metadata = File::ReadAllText(crash.MetadataFilePath());
    ASSERT_TRUE(metadata);
    // Ten thousand changes stay under 200 bytes because the file holds the current values and no
    // history.
    EXPECT_LT(metadata->size(), 200u);
    EXPECT_EQ(nlohmann::json::parse(*metadata)["metadata"]["UserLevel"], "10000");
    auto lines = JsonLines(crash.FilePath());
    ASSERT_EQ(lines.size(), 2u);  // the old metadata lines are gone, the old report stays
    EXPECT_EQ(lines[0]["message"], "old report");
    EXPECT_EQ(lines[1]["metadata"]["UserLevel"], "10000");

    for (int i = 0; i < 2500; ++i)
        crash.ReportException("Exception", "report " + std::to_string(i), "");
    // A stack trace of 5,242,880 characters must neither break the byte limit nor push out the
    // reports before it: "report 2499" still stands directly ahead of it.
    crash.ReportException("Exception", "huge", std::string(5 * 1024 * 1024, 'x'));
    const auto text = File::ReadAllText(crash.FilePath());
    ASSERT_TRUE(text);
    EXPECT_LE(text->size(), LocalCrashReporting::kMaxReportBytes);
    lines = JsonLines(crash.FilePath());
    EXPECT_LE(lines.size(), LocalCrashReporting::kMaxReports);
    // The lower bound guards against trimming that meets the caps by throwing nearly everything
    // away.
    EXPECT_GE(lines.size(), 500u);
    EXPECT_EQ(lines.back()["message"], "huge");
    EXPECT_EQ(lines[lines.size() - 2]["message"], "report 2499");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(CrashReportingTest, AChangeWithinThePauseIsWrittenAtQuit) {
    LocalCrashReporting crash;
    crash.SetUserMetadata("UserLevel", "1");
    // This change comes too soon after the first to be written straight away; the quit notice is
    // what brings "2" to disk.
    crash.SetUserMetadata("UserLevel", "2");
    engine::Application::NotifyQuitting();
    const auto metadata = File::ReadAllText(crash.MetadataFilePath());
    ASSERT_TRUE(metadata);
    EXPECT_EQ(nlohmann::json::parse(*metadata)["metadata"]["UserLevel"], "2");
}

TEST_F(CrashReportingTest, APendingChangeIsWrittenByTheFlushAndNeverAtDestruction) {
    {
        LocalCrashReporting crash;
        crash.SetUserMetadata("UserLevel", "1");
        crash.SetUserMetadata("UserLevel", "2");
        crash.FlushMetadata();
        const auto metadata = File::ReadAllText(crash.MetadataFilePath());
        ASSERT_TRUE(metadata);
        EXPECT_EQ(nlohmann::json::parse(*metadata)["metadata"]["UserLevel"], "2");
        // Left pending on purpose: the scope ends without a flush, so the file must still say "2"
        // afterwards.
        crash.SetUserMetadata("UserLevel", "3");
    }
    // This service is built only to ask for the path; constructing it leaves the existing metadata
    // file as it was.
    const auto metadata = File::ReadAllText(LocalCrashReporting().MetadataFilePath());
    ASSERT_TRUE(metadata);
    EXPECT_EQ(nlohmann::json::parse(*metadata)["metadata"]["UserLevel"], "2");
}

// The default service lives until static destruction; a metadata write that fails then
// must not log (the log's state may be gone by then) and the process must exit cleanly.
TEST(CrashReportingExitTest, AServiceLeftToStaticDestructionExitsCleanly) {
    // The threadsafe style runs the test binary afresh for the child process, so the child does
    // not inherit a fork of whatever threads are already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process. /dev/null is not a folder, so writes below it fail, and
    // the second change is still pending when std::exit destroys the static service. Exit code 0
    // shows that the teardown got through.
    EXPECT_EXIT(
        {
            engine::Debug::SetConsoleEnabled(false);
            engine::Debug::LogError("a traced line before exit");
            static LocalCrashReporting crash("/dev/null/crash_reports.jsonl", false);
            crash.SetUserMetadata("UserLevel", "1");
            crash.SetUserMetadata("UserLevel", "2");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CrashReportingTest, LoggedExceptionsAreReportedAndOtherLinesAreNot) {
    // The test does not create the "reports" folder, so the service has to make it before its
    // first line can be written.
    LocalCrashReporting crash(data.File("reports/crashes.jsonl"));
    crash.SetUserMetadata("UserLevel", "9");
    engine::Debug::LogError("just an error");
    engine::Debug::LogException(std::runtime_error("save failed"));
    ASSERT_EQ(crash.Reports().size(), 1u);
    // Logged exceptions get one fixed type, and the C++ class of the exception does not appear
    // here.
    EXPECT_EQ(crash.Reports()[0].type, LocalCrashReporting::kLoggedExceptionType);
    EXPECT_EQ(crash.Reports()[0].message, "save failed");
    EXPECT_EQ(crash.Reports()[0].metadata.at("UserLevel"), "9");
    // The report names the functions, not the raw addresses the log line carried.
    EXPECT_NE(crash.Reports()[0].stackTrace.find("CrashReportingTest_LoggedExceptions"),
              std::string::npos)
        << crash.Reports()[0].stackTrace;
    const auto lines = JsonLines(data.File("reports/crashes.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["stackTrace"], crash.Reports()[0].stackTrace);

    // With false the service does not listen to the log. Both services are alive for the next
    // exception, yet only the first one gains a report.
    LocalCrashReporting quiet(data.File("quiet.jsonl"), false);
    engine::Debug::LogException(std::runtime_error("again"));
    EXPECT_TRUE(quiet.Reports().empty());
    EXPECT_EQ(crash.Reports().size(), 2u);
}

TEST_F(CrashReportingTest, AServiceToldToFailRefusesAndDropsLoggedExceptions) {
    LocalCrashReporting crash;
    crash.SetFailure("no network");
    EXPECT_THROW(crash.SetUserMetadata("UserLevel", "1"), CrashReportingException);
    EXPECT_THROW(crash.ReportException("Exception", "x", ""), CrashReportingException);
    // Direct calls throw to their caller, but here the caller is just logging, so the refusal must
    // not escape from LogException; the report is dropped.
    engine::Debug::LogException(std::runtime_error("lost"));
    EXPECT_TRUE(crash.Reports().empty());
    EXPECT_TRUE(crash.MetadataCalls().empty());
    EXPECT_FALSE(File::Exists(crash.FilePath()));

    crash.SetFailure("");
    crash.SetUserMetadata("UserLevel", "1");
    // The refused call was not kept, so only the one accepted after the failure was lifted counts.
    EXPECT_EQ(crash.MetadataCalls().size(), 1u);
}

TEST_F(CrashReportingTest, TheGameAlwaysFindsAService) {
    // Clearing the instance makes the next request fall back to a local service, and repeated
    // requests return that same object.
    ICrashReporting::SetInstance(nullptr);
    auto local = ICrashReporting::Instance();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local, ICrashReporting::Instance());
    EXPECT_NE(std::dynamic_pointer_cast<LocalCrashReporting>(local), nullptr);

    auto installed = std::make_shared<LocalCrashReporting>(data.File("x.jsonl"), false);
    ICrashReporting::SetInstance(installed);
    EXPECT_EQ(ICrashReporting::Instance(), installed);
    // The instance is shared by the whole process; clearing it keeps later tests from reporting
    // into this test's folder.
    ICrashReporting::SetInstance(nullptr);
}

}  // namespace
}  // namespace pev::sdk
