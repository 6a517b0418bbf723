/*
 * Checks how VersionHelper compares the version kept in preferences under "appVersion" with the
 * version the application reports. The fixture pins the running version at 1.4.2 and gives each
 * test a temporary preference store and a log recorder. Each test seeds the store, calls Init,
 * then reads the helper's flags and versions. Seeding has to come before Init, because Init both
 * makes the comparison and overwrites the stored value.
 */
#include "startup/version/version_helper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

class VersionHelperTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::SetVersion("1.4.2"); }
    void TearDown() override { engine::Application::SetVersion(previous_); }

    test::TempDataFolder data;
    test::LogCapture log;

  private:
    // Initialised while the fixture is constructed, which GoogleTest does before SetUp, so it
    // holds the version from before the override and TearDown can restore it.
    std::string previous_ = engine::Application::version();
};

struct VersionCase {
    const char* name;
    const char* stored;  // null: nothing stored
    bool firstTime;
    bool changed;
    const char* logLine;  // null: nothing logged
};

TEST_F(VersionHelperTest, ComparesTheStoredVersionWithTheRunningOne) {
    const VersionCase cases[] = {
        {"first run", nullptr, true, false, "Version is set for the first time: 1.4.2"},
        {"empty value counts as none", "", true, false, "Version is set for the first time: 1.4.2"},
        {"same version", "1.4.2", false, false, nullptr},
        {"upgrade", "1.3.9", false, true, "Version is changed: 1.3.9 -> 1.4.2"},
        {"downgrade", "2.0.0", false, true, "Version is changed: 2.0.0 -> 1.4.2"},
        {"case matters", "1.4.2-RC", false, true, "Version is changed: 1.4.2-RC -> 1.4.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store and Init leaves 1.4.2 in it, so wiping it makes a null row a
        // true first run wherever it stands in the table.
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetString("appVersion", c.stored);
        // The expectations below compare the whole log, so lines from earlier rows must be gone
        // before Init runs.
        log.Clear();

        VersionHelper::Init();

        EXPECT_EQ(VersionHelper::IsVersionSetFirstTime(), c.firstTime);
        EXPECT_EQ(VersionHelper::IsVersionChanged(), c.changed);
        EXPECT_EQ(VersionHelper::PreviousVersion(), c.stored ? c.stored : "");
        EXPECT_EQ(VersionHelper::CurrentVersion(), "1.4.2");
        // The running version is stored on every start.
        EXPECT_EQ(engine::Preferences::GetString("appVersion"), "1.4.2");
        EXPECT_EQ(VersionHelper::StoredVersion(), "1.4.2");
        if (c.logLine) {
            EXPECT_EQ(log.Messages(), std::vector<std::string>{c.logLine});
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST_F(VersionHelperTest, TheNextStartAfterAnUpdateSeesNoChange) {
    engine::Preferences::SetString("appVersion", "1.0.0");
    VersionHelper::Init();
    ASSERT_TRUE(VersionHelper::IsVersionChanged());
    // The reopened store is read from disk, so the 1.4.2 that Init has just set must be written
    // out first.
    ASSERT_TRUE(engine::Preferences::Save());

    // A new process reads the store from disk again.
    engine::Preferences::Open(data.Path());
    VersionHelper::Init();
    EXPECT_FALSE(VersionHelper::IsVersionChanged());
    EXPECT_FALSE(VersionHelper::IsVersionSetFirstTime());
    EXPECT_EQ(VersionHelper::PreviousVersion(), "1.4.2");
}

}  // namespace
}  // namespace pev
