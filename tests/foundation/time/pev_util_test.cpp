/*
 * Covers a set of small helpers: the tester flag, the editor and development-build flags, and
 * logging with a chosen level or only once. The log tests read captured entries to check both
 * level and text. Some tests switch the process-wide platform to the editor and must put it back,
 * since later tests count on the Linux player.
 */
#include "foundation/time/pev_util.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using engine::LogType;

// Only the exact value 1 makes a tester; 2 and -1 do not, so the flag is not a plain non-zero
// test.
TEST(PevUtilTest, IsTestUserOnlyWhenTheStoredFlagIsOne) {
    struct Case {
        const char* label;
        bool store;
        int value;
        bool expected;
    };
    const Case cases[] = {
        {"missing key", false, 0, false}, {"zero", true, 0, false},       {"one", true, 1, true},
        {"two", true, 2, false},          {"minus one", true, -1, false},
    };
    for (const auto& c : cases) {
        test::TempDataFolder data;
        if (c.store) engine::Preferences::SetInt(PevUtil::kTestButtonsKey, c.value);
        EXPECT_EQ(PevUtil::IsTestUser(), c.expected) << c.label;
    }
}

TEST(PevUtilTest, BuildFlagsFollowTheRunningBuild) {
    // Tests run headless on the desktop player, never in the editor.
    EXPECT_FALSE(PevUtil::IsEditor());
#ifdef NDEBUG
    // IsEditor is false here, so the build type alone decides this result.
    EXPECT_FALSE(PevUtil::IsEditorOrDevBuild());
#else
    EXPECT_TRUE(PevUtil::IsEditorOrDevBuild());
#endif
}

TEST(PevUtilTest, BuildFlagsAreFixedAtFirstUse) {
    // Asking before the platform changes settles the flag, so the later switch to the editor
    // cannot alter the answer.
    const bool before = PevUtil::IsEditor();
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    EXPECT_EQ(PevUtil::IsEditor(), before);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

// The caller owns the flag: the first call logs and sets it through the reference, and the second
// finds it set and stays silent.
TEST(PevUtilTest, LogOnceLogsOnlyWhileTheFlagIsClear) {
    test::LogCapture logs;
    bool logged = false;
    PevUtil::LogOnce(logged, "first");
    PevUtil::LogOnce(logged, "second");
    EXPECT_TRUE(logged);
    EXPECT_EQ(logs.Messages(), std::vector<std::string>{"first"});
    EXPECT_EQ(logs.Count(LogType::Log), 1);

    bool alreadySet = true;
    PevUtil::LogOnce(alreadySet, "never");
    EXPECT_FALSE(logs.Contains("never"));
}

TEST(PevUtilTest, LogOrErrorPicksTheLevel) {
    test::LogCapture logs;
    PevUtil::LogOrError("as error", true);
    PevUtil::LogOrError("as log", false);
    ASSERT_EQ(logs.Entries().size(), 2u);
    EXPECT_EQ(logs.Entries()[0].type, LogType::Error);
    EXPECT_EQ(logs.Entries()[0].message, "as error");
    EXPECT_EQ(logs.Entries()[1].type, LogType::Log);
    EXPECT_EQ(logs.Entries()[1].message, "as log");
}

TEST(PevUtilTest, ShowHiddenObjectsWarnsOutsideTheEditor) {
    test::LogCapture logs;
    PevUtil::ShowHiddenObjects();
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].type, LogType::Warning);
    EXPECT_EQ(logs.Entries()[0].message,
              "ShowHiddenObjects is an editor function. It is being called on LinuxPlayer.");

    // Unlike the build flags, this function follows the platform at the time of the call, so the
    // same call now logs nothing.
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    logs.Clear();
    PevUtil::ShowHiddenObjects();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_TRUE(logs.Entries().empty());
}

}  // namespace
}  // namespace pev
