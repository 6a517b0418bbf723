#include "platform/base/file_system.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pev {
namespace {

TEST(FileSystem, TextRoundTripDropsByteOrderMarkOnRead) {
    test::TempFolder dir;
    ASSERT_TRUE(File::WriteAllText(dir.File("a.json"), "\xEF\xBB\xBF{\"x\":1}"));
    EXPECT_EQ(File::ReadAllText(dir.File("a.json")), "{\"x\":1}");
    ASSERT_TRUE(File::WriteAllText(dir.File("b.json"), "héllo"));
    auto bytes = File::ReadAllBytes(dir.File("b.json"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 6u);  // no mark written
    EXPECT_FALSE(File::ReadAllText(dir.File("missing")));
}

TEST(FileSystem, ReplaceInterruptedBeforeRenameLeavesOldFileWhole) {
    test::TempFolder dir;
    const std::string path = dir.File("save.json");
    ASSERT_TRUE(File::ReplaceAtomically(path, "old content"));
    File::SetBeforeRenameHookForTests([](const std::string&) { return false; });
    EXPECT_FALSE(File::ReplaceAtomically(path, "new content that never lands"));
    File::SetBeforeRenameHookForTests(nullptr);
    EXPECT_EQ(File::ReadAllText(path), "old content");
    // The abandoned temp file does not stop the next replace.
    ASSERT_TRUE(File::ReplaceAtomically(path, "new"));
    EXPECT_EQ(File::ReadAllText(path), "new");
}

TEST(FileSystem, FoldersListDeleteAndMove) {
    test::TempFolder dir;
    const std::string logs = dir.File("Logs/deep");
    ASSERT_TRUE(Directory::Create(logs));
    File::WriteAllText(logs + "/2.log", "b");
    File::WriteAllText(logs + "/1.log", "a");
    File::WriteAllText(logs + "/x.txt", "c");
    auto files = Directory::GetFiles(logs, "*.log");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(Path::GetFileName(files[0]), "1.log");
    ASSERT_TRUE(File::Move(logs + "/x.txt", logs + "/1.log"));
    EXPECT_EQ(File::ReadAllText(logs + "/1.log"), "c");
    EXPECT_TRUE(File::LastWriteTimeUtcUnixMs(logs + "/1.log").has_value());
    ASSERT_TRUE(Directory::DeleteAllFiles(logs));
    EXPECT_TRUE(Directory::GetFiles(logs).empty());
    ASSERT_TRUE(Directory::DeleteRecursive(dir.File("Logs")));
    EXPECT_FALSE(Directory::Exists(dir.File("Logs")));
    EXPECT_TRUE(File::Delete(dir.File("never-existed")));
}

TEST(FileSystem, PathHelpers) {
    EXPECT_EQ(Path::Combine("a/b", "c.json"), "a/b/c.json");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("/x/Level_3.json"), "Level_3");
    EXPECT_EQ(Path::GetExtension("/x/crd"), "");
    EXPECT_TRUE(Path::IsPlainFileName("crd.json"));
    EXPECT_FALSE(Path::IsPlainFileName("../crd.json"));
    EXPECT_FALSE(Path::IsPlainFileName(".."));
}

}  // namespace
}  // namespace pev
