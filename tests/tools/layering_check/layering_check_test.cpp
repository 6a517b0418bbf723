/*
 * Builds a small source tree in a temporary folder, adds one thing that breaks a layering rule,
 * and compares what the checker reports with what is expected. SetUp writes the CMake lists and a
 * set of files that break no rule, and a test then changes that tree through Write. Run reads the
 * rules again from the lists on disk, checks the same root and turns the violations into text. The
 * tests therefore depend on the wording and on the file:line prefix that Describe gives, as well
 * as on the number of reports.
 */
#include "layering_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace pev::layering {
namespace {

namespace fs = std::filesystem;

// A small tree with the real tree's shape: two platform modules, three subsystems, the app
// and the test support. Every include in it is allowed; each case plants one more line.
class LayeringCheckTest : public ::testing::Test {
  protected:
    // The order in PEV_SUBSYSTEMS is what "a later subsystem" means in the cases below: startup
    // may include foundation, but not gameplay. The pev_platform library lists base and engine and
    // leaves out render, and the cases expect render to be open to the app alone.
    void SetUp() override {
        Write("src/CMakeLists.txt", "set(PEV_SUBSYSTEMS foundation startup gameplay)\n");
        Write("src/platform/CMakeLists.txt",
              "pev_platform_module(base DEPS fmt::fmt)\n"
              "pev_platform_module(engine DEPS pev::base)\n"
              "pev_platform_module(render DEPS pev::engine)\n"
              "add_library(pev_platform INTERFACE)\n"
              "target_link_libraries(pev_platform INTERFACE\n  pev::base pev::engine)\n");
        Write("src/platform/base/value.h", "#pragma once\n");
        Write("src/platform/engine/object.h", "#include \"platform/base/value.h\"\n");
        Write("src/platform/render/presenter.h", "#include \"platform/engine/object.h\"\n");
        Write("src/foundation/time/clock.h", "#include \"platform/engine/object.h\"\n");
        Write("src/startup/boot/boot.h", "#include \"foundation/time/clock.h\"\n");
        Write("src/app/installers/game_installer.cpp", "#include \"gameplay/level/level.h\"\n");
        Write("src/app/installers/signal_bus_mono_installer.cpp",
              "#include \"gameplay/level/level.h\"\n");
        Write("src/gameplay/level/level.h", "#include \"startup/boot/boot.h\"\n");
        Write("src/app/main.cpp",
              "#include \"platform/render/presenter.h\"\n#include \"gameplay/level/level.h\"\n");
        Write("tests/support/fixture.h", "#include \"platform/engine/object.h\"\n");
        // "world.h" has no folder in its path and stands for the neighbour written next, so an
        // include of a file in the same folder has to pass as well.
        Write("tests/platform/engine/object_test.cpp",
              "#include \"support/fixture.h\"\n#include \"world.h\"\n");
        Write("tests/platform/engine/world.h", "#include \"platform/engine/object.h\"\n");
        Write("tests/app/installers/signal_bus_mono_installer_test.cpp",
              "#include \"gameplay/level/level.h\"\n#include "
              "\"app/installers/game_installer.cpp\"\n");
    }

    // Appends and does not overwrite, so a planted line lands after the lines SetUp wrote and
    // their numbers stay the same. Missing folders are made first, which lets a case name a file
    // the tree doesn't have yet. The stream is a temporary, closed at the end of the statement, so
    // the text is on disk before the checker reads it.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = fs::path(root_.Path()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::app) << text;
    }

    std::vector<std::string> Run() {
        std::vector<std::string> lines;
        for (const auto& v : Check(root_.Path(), ReadRules(root_.Path())))
            lines.push_back(Describe(v));
        return lines;
    }

    test::TempFolder root_;
};

// The baseline for the other cases: they expect exactly one report, which proves something only
// while the untouched tree gives none.
TEST_F(LayeringCheckTest, TheTreeAsBuiltPasses) {
    EXPECT_EQ(Run(), std::vector<std::string>{});
}

// One planted include per row; the check names the file, the line and the rule it breaks.
TEST_F(LayeringCheckTest, APlantedIncludeAgainstTheRulesFails) {
    struct Case {
        const char* file;
        const char* include;
        const char* reason;
    };
    const Case cases[] = {
        {"src/foundation/time/clock.h", "startup/boot/boot.h",
         "foundation includes startup, a later subsystem"},
        {"src/startup/boot/boot.h", "gameplay/level/level.h",
         "startup includes gameplay, a later subsystem"},
        {"src/startup/signals/catalogue.h", "gameplay/level/level.h",
         "startup includes gameplay, a later subsystem"},
        {"tests/startup/boot/boot_test.cpp", "gameplay/level/level.h",
         "startup includes gameplay, a later subsystem"},
        {"src/platform/engine/object.h", "foundation/time/clock.h",
         "the platform includes game code"},
        {"tests/platform/engine/object_test.cpp", "startup/boot/boot.h",
         "the platform includes game code"},
        {"src/platform/base/value.h", "platform/engine/object.h",
         "platform module base includes engine, which is not below it"},
        {"src/gameplay/level/level.h", "platform/render/presenter.h",
         "platform module render is for the app alone"},
        // Only app/ includes the composition root, from any layer of src/ or tests/.
        {"src/gameplay/level/level.h", "app/main.cpp", "gameplay includes the composition root"},
        {"src/startup/boot/boot.h", "app/installers/game_installer.cpp",
         "startup includes the composition root"},
        {"tests/gameplay/level/level_test.cpp", "app/installers/game_installer.cpp",
         "gameplay includes the composition root"},
        {"src/platform/engine/object.h", "app/main.cpp",
         "the platform includes the composition root"},
        {"tests/support/fixture.h", "app/main.cpp", "test support includes the composition root"},
        // Installers outside app/ are no exception any more.
        {"src/startup/installers/game_installer.cpp", "gameplay/level/level.h",
         "startup includes gameplay, a later subsystem"},
        {"src/startup/signals/signal_bus_mono_installer.cpp", "gameplay/level/level.h",
         "startup includes gameplay, a later subsystem"},
        {"tests/support/fixture.h", "foundation/time/clock.h",
         "test support is shared with the platform tests and includes game code"},
        {"src/foundation/time/clock.h", "support/fixture.h", "source code includes test support"},
        {"src/foundation/time/clock.h", "ui/panel.h", "lies in no known layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.include);
        // Both folders go before SetUp runs again, because Write appends: otherwise the earlier
        // plant would still be reported, and the doubled lines would shift the expected number.
        fs::remove_all(fs::path(root_.Path()) / "src");
        fs::remove_all(fs::path(root_.Path()) / "tests");
        SetUp();  // a fresh tree with only the allowed includes
        const fs::path path = fs::path(root_.Path()) / c.file;
        int line = 1;
        if (std::ifstream existing(path); existing)
            for (std::string text; std::getline(existing, text);) ++line;
        Write(c.file, std::string("#include \"") + c.include + "\"\n");
        const auto lines = Run();
        // A fatal check, since lines[0] is read below. It ends the whole test, so the rows after a
        // failing one are not run.
        ASSERT_EQ(lines.size(), 1u);
        const std::string where = std::string(c.file) + ":" + std::to_string(line) + ": ";
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a prefix test.
        EXPECT_EQ(lines[0].rfind(where, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

TEST_F(LayeringCheckTest, ASourceFolderOutsideTheListsIsReported) {
    Write("src/economy/coins.h", "#pragma once\n");
    const auto lines = Run();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("src/economy/coins.h:1: the folder is neither"), std::string::npos);
}

// Without the subsystem list there is no order to check against. ReadRules has to throw here,
// because empty rules could let a misplaced include through unnoticed.
TEST_F(LayeringCheckTest, MissingListsAreAnErrorNotAPass) {
    fs::remove(fs::path(root_.Path()) / "src/CMakeLists.txt");
    EXPECT_THROW(ReadRules(root_.Path()), std::runtime_error);
}

}  // namespace
}  // namespace pev::layering
