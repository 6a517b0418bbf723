/*
 * Exercises file, folder and path calls against the real file system, mostly inside a temporary
 * folder made for each test. The calls tell failure by their result and leave the reason in
 * File::LastError, folder calls included, so a test reads it before making another call. The
 * replace test also sets a hook held by File itself, which has to be taken out again before the
 * next replace.
 */
#include "platform/base/file_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include "support/temp_folder.h"

namespace pev {
namespace {

TEST(FileSystem, TextRoundTripDropsByteOrderMarkOnRead) {
    test::TempFolder dir;
    // The text is written as given, so the file starts with the three bytes of the UTF-8 mark, and
    // it is the read that drops them.
    ASSERT_TRUE(File::WriteAllText(dir.File("a.json"), "\xEF\xBB\xBF{\"x\":1}"));
    EXPECT_EQ(File::ReadAllText(dir.File("a.json")), "{\"x\":1}");
    ASSERT_TRUE(File::WriteAllText(dir.File("b.json"), "héllo"));
    auto bytes = File::ReadAllBytes(dir.File("b.json"));
    ASSERT_TRUE(bytes);
    // The é takes two bytes in UTF-8, so five characters make 6 bytes; a mark would make it 9.
    EXPECT_EQ(bytes->size(), 6u);  // no mark written
    EXPECT_FALSE(File::ReadAllText(dir.File("missing")));
}

// What is not a regular file, or is over the cap, is refused with the reason, and a pipe
// without a writer does not block the reader.
TEST(FileSystem, OnlyARegularFileWithinTheCapIsRead) {
    test::TempFolder dir;
    ASSERT_TRUE(Directory::Create(dir.File("folder")));
    ASSERT_TRUE(File::WriteAllText(dir.File("ten.txt"), "0123456789"));
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0) << std::strerror(errno);
    // The cap is inclusive: the ten-byte file is refused at 9 and read at 10. /dev/zero has no
    // end, so it has to be refused for its type and not after reading.
    const struct {
        std::string path;
        std::uint64_t cap;
        const char* reason;  // empty: read
    } cases[] = {
        {dir.File("folder"), File::kNoSizeLimit, "not a regular file"},
        {"/dev/zero", 1024, "not a regular file"},
        {dir.File("pipe"), File::kNoSizeLimit, "not a regular file"},
        {dir.File("missing"), File::kNoSizeLimit, "cannot open"},
        {dir.File("ten.txt"), 9, "larger than the limit of 9 bytes"},
        {dir.File("ten.txt"), 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto text = File::ReadAllText(c.path, c.cap);
        const auto bytes = File::ReadAllBytes(c.path, c.cap);
        if (*c.reason == '\0') {
            EXPECT_EQ(text, "0123456789");
            ASSERT_TRUE(bytes);
            EXPECT_EQ(bytes->size(), 10u);
            continue;
        }
        EXPECT_FALSE(text);
        EXPECT_FALSE(bytes);
        // Both reads fail for the same cause, so the reason checked here is the one left by
        // ReadAllBytes, the later call.
        EXPECT_NE(File::LastError().find(c.reason), std::string::npos) << File::LastError();
    }
    // A file the kernel sizes as 0 is read to its end all the same.
    const auto status = File::ReadAllText("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status) << File::LastError();
    EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST(FileSystem, ReplaceInterruptedBeforeRenameLeavesOldFileWhole) {
    test::TempFolder dir;
    const std::string path = dir.File("save.json");
    ASSERT_TRUE(File::ReplaceAtomically(path, "old content"));
    // Returning false from the hook stops the replace at the point just before the rename, which
    // stands in for a crash there: the target must still hold its old content.
    File::SetBeforeRenameHookForTests([](const std::string&) { return false; });
    EXPECT_FALSE(File::ReplaceAtomically(path, "new content that never lands"));
    // The hook is not tied to this test's objects, so leaving it set would make the replace below
    // fail as well.
    File::SetBeforeRenameHookForTests(nullptr);
    EXPECT_EQ(File::ReadAllText(path), "old content");
    // The abandoned temp file does not stop the next replace.
    ASSERT_TRUE(File::ReplaceAtomically(path, "new"));
    EXPECT_EQ(File::ReadAllText(path), "new");
}

TEST(FileSystem, FoldersListDeleteAndMove) {
    test::TempFolder dir;
    // Neither Logs nor deep exists yet, so Create has to make the missing parent too.
    const std::string logs = dir.File("Logs/deep");
    ASSERT_TRUE(Directory::Create(logs));
    // 2.log is written before 1.log so that finding 1.log first shows sorted order and not
    // creation order.
    File::WriteAllText(logs + "/2.log", "b");
    File::WriteAllText(logs + "/1.log", "a");
    File::WriteAllText(logs + "/x.txt", "c");
    auto files = Directory::GetFiles(logs, "*.log");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(Path::GetFileName(files[0]), "1.log");
    // The target already exists with content "a"; Move replaces it, and reading "c" proves that.
    ASSERT_TRUE(File::Move(logs + "/x.txt", logs + "/1.log"));
    EXPECT_EQ(File::ReadAllText(logs + "/1.log"), "c");
    EXPECT_TRUE(File::LastWriteTimeUtcUnixMs(logs + "/1.log").has_value());
    ASSERT_TRUE(Directory::DeleteAllFiles(logs));
    EXPECT_TRUE(Directory::GetFiles(logs).empty());
    ASSERT_TRUE(Directory::DeleteRecursive(dir.File("Logs")));
    EXPECT_FALSE(Directory::Exists(dir.File("Logs")));
    // Deleting a file that is not there counts as success, so callers need no check for existence
    // first.
    EXPECT_TRUE(File::Delete(dir.File("never-existed")));
}

// The reason of a failed create is that of the call that failed, not of a later check.
TEST(FileSystem, FolderCreateReportsTheReasonOfTheFailure) {
    test::TempFolder dir;
    struct Case {
        const char* name;
        // Runs only when its row is reached, and returns a path whose creation should fail.
        std::function<std::string()> arrange;  // the folder to create
        int error;
    };
    const Case cases[] = {
        {"a file is in the way",
         [&] {
             File::WriteAllText(dir.File("Logs"), "not a folder");
             return dir.File("Logs");
         },
         ENOTDIR},
        {"a file is in the way of a parent",
         [&] {
             File::WriteAllText(dir.File("Saves"), "not a folder");
             return dir.File("Saves/Backup");
         },
         ENOTDIR},
        {"the parent may not be written",
         [&] {
             // Mode 0555 allows listing and entering but not writing, so making Logs inside gives
             // EACCES. The mode is set back to 0755 after the loop so that the folder can be
             // emptied again.
             Directory::Create(dir.File("locked"));
             ::chmod(dir.File("locked").c_str(), 0555);
             return dir.File("locked/Logs");
         },
         EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.arrange();
        if (Directory::Create(path)) {
            // Root writes into read-only folders; this row cannot fail here.
            std::cout << "[ SKIPPED  ] row \"" << c.name << "\": the create cannot fail here\n";
            continue;
        }
        EXPECT_NE(File::LastError().find(std::strerror(c.error)), std::string::npos)
            << File::LastError();
        // "Success" is the Linux text for error number 0, which would show up if the number were
        // read after something had reset it.
        EXPECT_EQ(File::LastError().find("Success"), std::string::npos) << File::LastError();
    }
    ::chmod(dir.File("locked").c_str(), 0755);
}

TEST(FileSystem, PathHelpers) {
    EXPECT_EQ(Path::Combine("a/b", "c.json"), "a/b/c.json");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("/x/Level_3.json"), "Level_3");
    EXPECT_EQ(Path::GetExtension("/x/crd"), "");
    EXPECT_TRUE(Path::IsPlainFileName("crd.json"));
    // A plain name must not lead to another folder; ".." is refused although it contains no
    // separator.
    EXPECT_FALSE(Path::IsPlainFileName("../crd.json"));
    EXPECT_FALSE(Path::IsPlainFileName(".."));
}

}  // namespace
}  // namespace pev
