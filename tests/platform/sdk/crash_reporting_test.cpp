#include "platform/sdk/crash_reporting.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/file_system.h"
#include "platform/engine/debug.h"
#include "platform/sdk/crash_reporting_local.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev::sdk {
namespace {

std::vector<nlohmann::json> JsonLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    const auto text = File::ReadAllText(path);
    if (!text) return lines;
    std::size_t start = 0;
    while (start < text->size()) {
        const std::size_t end = text->find('\n', start);
        lines.push_back(nlohmann::json::parse(text->substr(start, end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class CrashReportingTest : public ::testing::Test {
  protected:
    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
};

TEST_F(CrashReportingTest, MetadataAndReportsAreKeptAndWrittenAsJsonLines) {
    LocalCrashReporting crash;
    EXPECT_EQ(crash.FilePath(), data.File(LocalCrashReporting::kFileName));
    crash.SetUserMetadata("UserLevel", "3");
    crash.SetUserMetadata("IsTestUser", "False");
    crash.SetUserMetadata("UserLevel", "4");
    EXPECT_EQ(crash.UserMetadata(),
              (std::map<std::string, std::string>{{"IsTestUser", "False"}, {"UserLevel", "4"}}));
    crash.ReportException("boom", "at A()\n");

    ASSERT_EQ(crash.Reports().size(), 1u);
    EXPECT_EQ(crash.Reports()[0].metadata.at("UserLevel"), "4");
    const auto lines = JsonLines(crash.FilePath());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "metadata");
    EXPECT_EQ(lines[0]["key"], "UserLevel");
    EXPECT_EQ(lines[0]["value"], "3");
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(lines[3]["event"], "exception");
    EXPECT_EQ(lines[3]["message"], "boom");
    EXPECT_EQ(lines[3]["stackTrace"], "at A()\n");
    EXPECT_EQ(lines[3]["metadata"]["UserLevel"], "4");
}

TEST_F(CrashReportingTest, LoggedExceptionsAreReportedAndOtherLinesAreNot) {
    LocalCrashReporting crash(data.File("reports/crashes.jsonl"));
    crash.SetUserMetadata("UserLevel", "9");
    engine::Debug::LogError("just an error");
    engine::Debug::LogException(std::runtime_error("save failed"));
    ASSERT_EQ(crash.Reports().size(), 1u);
    EXPECT_EQ(crash.Reports()[0].message, "save failed");
    EXPECT_EQ(crash.Reports()[0].metadata.at("UserLevel"), "9");
    EXPECT_EQ(JsonLines(data.File("reports/crashes.jsonl")).size(), 2u);

    LocalCrashReporting quiet(data.File("quiet.jsonl"), false);
    engine::Debug::LogException(std::runtime_error("again"));
    EXPECT_TRUE(quiet.Reports().empty());
    EXPECT_EQ(crash.Reports().size(), 2u);
}

TEST_F(CrashReportingTest, AServiceToldToFailRefusesAndDropsLoggedExceptions) {
    LocalCrashReporting crash;
    crash.SetFailure("no network");
    EXPECT_THROW(crash.SetUserMetadata("UserLevel", "1"), CrashReportingException);
    EXPECT_THROW(crash.ReportException("x", ""), CrashReportingException);
    engine::Debug::LogException(std::runtime_error("lost"));
    EXPECT_TRUE(crash.Reports().empty());
    EXPECT_TRUE(crash.MetadataCalls().empty());
    EXPECT_FALSE(File::Exists(crash.FilePath()));

    crash.SetFailure("");
    crash.SetUserMetadata("UserLevel", "1");
    EXPECT_EQ(crash.MetadataCalls().size(), 1u);
}

TEST_F(CrashReportingTest, TheGameAlwaysFindsAService) {
    ICrashReporting::SetInstance(nullptr);
    auto local = ICrashReporting::Instance();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local, ICrashReporting::Instance());
    EXPECT_NE(std::dynamic_pointer_cast<LocalCrashReporting>(local), nullptr);

    auto installed = std::make_shared<LocalCrashReporting>(data.File("x.jsonl"), false);
    ICrashReporting::SetInstance(installed);
    EXPECT_EQ(ICrashReporting::Instance(), installed);
    ICrashReporting::SetInstance(nullptr);
}

}  // namespace
}  // namespace pev::sdk
