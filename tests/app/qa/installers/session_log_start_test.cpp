/*
 * Drives the start of the session log against a temporary data folder and checks what is left on
 * disk, in the preferences and in the captured engine log. A start moves the stored launch count
 * on by one, opens "{count}.log" in the Logs folder and deletes the files there that are not from
 * the last three sessions. Lines logged earlier wait in a buffer and are written first. The
 * installer, counter and buffer are static, so a test prepares folder and count before the start
 * and resets the installer to play another launch.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <fmt/format.h>

#include "app/scene_builders/session_log_start.h"
#include "foundation/logging/app_session_counter.h"
#include "foundation/logging/early_log_buffer.h"
#include "foundation/logging/qa_logger.h"
#include "foundation/logging/session_log_support.h"
#include "foundation/logging/session_logger.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "qa/installers/qa_logger_installer.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "support/undeletable_file.h"

namespace pev {
namespace {

using test::UndeletableFile;

class SessionLogStartTest : public ::testing::Test {
  protected:
    void SetUp() override { QALoggerInstaller::ResetForTests(); }
    // Runs before the members are destroyed, so the reset happens while the engine world and the
    // data folder still exist.
    void TearDown() override { QALoggerInstaller::ResetForTests(); }

    std::string LogsFolder() const { return data.File("Logs"); }
    // Every planted file holds "old", which later shows whether a start has written to it.
    void PutFile(const std::string& name) {
        Directory::Create(LogsFolder());
        ASSERT_TRUE(File::WriteAllText(Path::Combine(LogsFolder(), name), "old\n"));
    }
    // Two patterns, so that names beginning with a dot are listed too; the set absorbs a name that
    // both match. Subfolders are not listed.
    std::set<std::string> FileNames() const {
        std::set<std::string> names;
        for (const auto& f : Directory::GetFiles(LogsFolder(), "*"))
            names.insert(Path::GetFileName(f));
        for (const auto& f : Directory::GetFiles(LogsFolder(), ".*"))
            names.insert(Path::GetFileName(f));
        return names;
    }
    void StoreCount(const std::string& text) {
        engine::Preferences::SetString(AppSessionCounter::kPreferenceKey, text);
    }

    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
};

// A stored 9 makes this session 10, so 8, 9 and 10 stay. The zip and the hidden file go as well,
// as neither is the log of a kept session.
TEST_F(SessionLogStartTest, OnlyTheLogsOfTheLastThreeSessionsRemain) {
    for (int i = 1; i <= 9; ++i) PutFile(fmt::format("{}.log", i));
    PutFile("logs.zip");
    PutFile(".hidden");
    Directory::Create(Path::Combine(LogsFolder(), "keep"));
    ASSERT_TRUE(File::WriteAllText(Path::Combine(LogsFolder(), "keep/1.log"), "x"));
    StoreCount("9");

    QALoggerInstaller::Initialize();

    EXPECT_EQ(QALoggerInstaller::SessionCount(), 10);
    EXPECT_EQ(QALoggerInstaller::SessionCountString(), "10");
    EXPECT_EQ(engine::Preferences::GetString(AppSessionCounter::kPreferenceKey), "10");
    EXPECT_EQ(FileNames(), (std::set<std::string>{"8.log", "9.log", "10.log"}));
    EXPECT_TRUE(File::Exists(Path::Combine(LogsFolder(), "keep/1.log")));  // subfolders stay
    ASSERT_NE(QALoggerInstaller::Logger(), nullptr);
    EXPECT_EQ(QALoggerInstaller::Logger()->LogFilePath(), Path::Combine(LogsFolder(), "10.log"));

    engine::Debug::Log("session ten");
    // Quitting makes the logger finish its file, so it can be read at once without running frames.
    engine::Application::NotifyQuitting();
    const auto lines = test::FileLines(Path::Combine(LogsFolder(), "10.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("D : session ten"), std::string::npos);
    EXPECT_EQ(test::FileLines(Path::Combine(LogsFolder(), "9.log")),
              std::vector<std::string>{"old"});
}

TEST_F(SessionLogStartTest, TheFirstLaunchCreatesTheFolderAndCountsOne) {
    ASSERT_FALSE(Directory::Exists(LogsFolder()));
    QALoggerInstaller::Initialize();
    EXPECT_TRUE(Directory::Exists(LogsFolder()));
    EXPECT_EQ(FileNames(), std::set<std::string>{"1.log"});
    EXPECT_EQ(engine::Preferences::GetString(AppSessionCounter::kPreferenceKey), "1");
    // Saved at once: a crash later in this launch keeps the count.
    const auto stored = File::ReadAllText(engine::Preferences::Store().FilePath());
    ASSERT_TRUE(stored);
    // Searches the preference file itself; the value read above could still be in memory only.
    EXPECT_NE(stored->find(AppSessionCounter::kPreferenceKey), std::string::npos);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0);
}

// Further calls in one launch return the same number. The reset forgets the launch but not the
// stored 42, so the next call gives 43.
TEST_F(SessionLogStartTest, EachLaunchCountsOnce) {
    StoreCount("41");
    EXPECT_EQ(AppSessionCounter::CountLaunch(), 42);
    EXPECT_EQ(AppSessionCounter::CountLaunch(), 42);
    EXPECT_EQ(AppSessionCounter::CurrentSession(), 42);
    AppSessionCounter::ResetForTests();  // the next launch
    EXPECT_EQ(AppSessionCounter::CountLaunch(), 43);
}

// A damaged or lost count must not stop the start, nor cost the last sessions' logs: the
// count goes on after the highest "{k}.log", and no old log is appended to.
TEST_F(SessionLogStartTest, AnUnusableCountGoesOnAfterTheLastSessionLog) {
    struct Case {
        const char* stored;
        int warnings;
    };
    // Not a number, digits with a tail, a negative, one too large for an int, and the largest
    // 32-bit int, which has no next number: each is unusable and warned about once.
    for (const Case c : {Case{"abc", 1}, Case{"12x", 1}, Case{"-4", 1},
                         Case{"99999999999999999999", 1}, Case{"2147483647", 1}, Case{"", 0}}) {
        SCOPED_TRACE(c.stored);
        QALoggerInstaller::ResetForTests();
        // On the first pass no folder exists yet, so this also relies on DeleteRecursive returning
        // true for a missing one.
        ASSERT_TRUE(Directory::DeleteRecursive(LogsFolder()));
        log.Clear();
        PutFile("3.log");
        PutFile("7.log");
        // Not of the form "{k}.log", so it must not count as session 9, which would make this
        // launch 10 instead of 8.
        PutFile("x9.log");
        StoreCount(c.stored);
        EXPECT_NO_THROW(QALoggerInstaller::Initialize());
        EXPECT_EQ(QALoggerInstaller::SessionCount(), 8);
        EXPECT_EQ(log.Count(engine::LogType::Warning), c.warnings);
        ASSERT_NE(QALoggerInstaller::Logger(), nullptr);
        // Session 8 keeps 6 to 8; there was no 6.log, and 3.log and x9.log fall outside.
        EXPECT_EQ(FileNames(), (std::set<std::string>{"7.log", "8.log"}));
        EXPECT_EQ(test::FileLines(Path::Combine(LogsFolder(), "7.log")),
                  std::vector<std::string>{"old"});
    }
    // With no session log left, counting starts again at 1.
    QALoggerInstaller::ResetForTests();
    ASSERT_TRUE(Directory::DeleteRecursive(LogsFolder()));
    StoreCount("abc");
    QALoggerInstaller::Initialize();
    EXPECT_EQ(QALoggerInstaller::SessionCount(), 1);
}

TEST_F(SessionLogStartTest, AFileThatCannotBeDeletedIsLoggedAndTheStartGoesOn) {
    PutFile("1.log");
    PutFile("2.log");
    PutFile("5.log");
    StoreCount("4");  // this launch is 5; 5.log exists, so a read-only folder still works
    // Session 5 keeps 3 to 5, so 1.log is due for deletion and the start runs into the file it
    // cannot remove.
    UndeletableFile stuck(Path::Combine(LogsFolder(), "1.log"));
    if (!stuck.Active()) GTEST_SKIP() << "cannot make a file undeletable here";

    EXPECT_NO_THROW(QALoggerInstaller::Initialize());
    int deleteErrors = 0;
    for (const auto& e : log.Entries()) {
        // The condition is a bool added as 0 or 1, so only an error with the deletion message that
        // also names 1.log is counted.
        deleteErrors += e.type == engine::LogType::Error &&
                        e.message.find("Could not delete the old log") != std::string::npos &&
                        e.message.find("1.log") != std::string::npos;
    }
    EXPECT_EQ(deleteErrors, 1);
    EXPECT_NE(QALoggerInstaller::Logger(), nullptr);
    EXPECT_TRUE(FileNames().contains("5.log"));
    EXPECT_TRUE(FileNames().contains("1.log"));
}

// The logger is opened before the container exists. Installing has to bind that same object, not a
// second one.
TEST_F(SessionLogStartTest, TheInstallerBindsTheKeptLoggerForDisposal) {
    QALoggerInstaller::Initialize();
    auto kept = QALoggerInstaller::Logger();
    ASSERT_NE(kept, nullptr);
    {
        auto container = di::Container::Create();
        container->BindInstance(std::make_shared<PlayerData>());
        container->BindInstance(std::make_shared<CoreDataModel>());
        container->BindInstance(std::make_shared<SettingsDataModel>());
        auto* installer =
            engine::GameObject::Create("ProjectContext")->AddComponent<QALoggerInstaller>();
        installer->InstallBindings(*container);
        container->Build();
        EXPECT_EQ(container->Resolve<SessionLogger>(), kept);
        // Both sides are compared as IDisposable pointers, since a base subobject may sit at
        // another address than the SessionLogger itself.
        EXPECT_EQ(container->Resolve<di::IDisposable>().get(),
                  static_cast<di::IDisposable*>(kept.get()));
        EXPECT_NE(container->Resolve<QALogger>(), nullptr);
        EXPECT_TRUE(kept->IsEnabled());
        // Disposing the container is what disables the logger; kept holds its own reference, so
        // its state can still be read after the block.
        container->Dispose();
    }
    EXPECT_FALSE(kept->IsEnabled());
}

TEST_F(SessionLogStartTest, OnlyALogThatCouldNotOpenIsWarnedAbout) {
    // Built before the log opens, as the game does: no warning, nothing bound yet.
    {
        auto container = di::Container::Create();
        container->BindInstance(std::make_shared<PlayerData>());
        container->BindInstance(std::make_shared<CoreDataModel>());
        container->BindInstance(std::make_shared<SettingsDataModel>());
        engine::GameObject::Create("ProjectContext")
            ->AddComponent<QALoggerInstaller>()
            ->InstallBindings(*container);
        container->Build();
        EXPECT_FALSE(container->HasBinding<SessionLogger>());
    }
    OpenSessionLog();
    ASSERT_NE(QALoggerInstaller::Logger(), nullptr);
    EXPECT_FALSE(log.Contains(kNoSessionLogWarning));

    // "Logs" is a file: the log cannot open, and now the warning is true.
    QALoggerInstaller::ResetForTests();
    ASSERT_TRUE(Directory::DeleteRecursive(LogsFolder()));
    // With a file in the folder's place, no log can be created inside it.
    ASSERT_TRUE(File::WriteAllText(LogsFolder(), "not a folder"));
    OpenSessionLog();
    EXPECT_EQ(QALoggerInstaller::Logger(), nullptr);
    EXPECT_TRUE(log.ContainsExact(kNoSessionLogWarning));
}

TEST_F(SessionLogStartTest, LinesFromBeforeTheLogOpenedAreWrittenFirstInOrder) {
    EarlyLogBuffer::Start();
    engine::Debug::Log("before one");
    engine::Debug::LogWarning("before two");
    OpenSessionLog();
    EXPECT_FALSE(EarlyLogBuffer::IsBuffering());
    engine::Debug::Log("after");
    const std::string path = Path::Combine(LogsFolder(), "1.log");
    // A file that is not there yet reads as empty, so the wait below goes on instead of failing.
    auto text = [&] { return File::ReadAllText(path).value_or(""); };
    // Lines may reach the file some time after the call, so the loop runs until the last one is
    // there. The two earlier ones must then stand before it.
    ASSERT_TRUE(test::RunUntilWritten(world.App(), [&] {
        return text().find(" D : after\n") != std::string::npos;
    })) << text();
    const std::string written = text();
    const auto one = written.find(" D : before one\n");
    const auto two = written.find(" W : before two\n");
    const auto after = written.find(" D : after\n");
    ASSERT_NE(one, std::string::npos) << written;
    ASSERT_NE(two, std::string::npos) << written;
    EXPECT_LT(one, two);
    EXPECT_LT(two, after);
    // Taken once: a second logger of the run starts without them.
    EXPECT_TRUE(EarlyLogBuffer::Take().empty());
}

// Logs five more lines than fit. The first kCapacity stay, the last five are dropped, and one
// closing line gives their number, hence kCapacity + 1 entries.
TEST_F(SessionLogStartTest, TheEarlyBufferKeepsItsFirstLinesAndCountsTheRest) {
    EarlyLogBuffer::Start();
    for (std::size_t i = 0; i < EarlyLogBuffer::kCapacity + 5; ++i) {
        engine::Debug::Log("line " + std::to_string(i));
    }
    const auto entries = EarlyLogBuffer::Take();
    ASSERT_EQ(entries.size(), EarlyLogBuffer::kCapacity + 1);
    EXPECT_NE(entries.front().find(" D : line 0"), std::string::npos);
    EXPECT_NE(entries.back().find(" W : SessionLogger | 5 lines from before the session log "
                                  "opened were left out."),
              std::string::npos)
        << entries.back();
}

}  // namespace
}  // namespace pev
