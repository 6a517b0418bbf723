/*
 * Tests unpacking a zip bundle into a folder under a size limit. Each test writes an archive into
 * a temporary folder, extracts it, then looks at the returned flag, the error text and the files
 * on disk. A refused archive must leave no files behind, so its entries have to be checked before
 * the first write.
 */
#include "platform/content/bundle_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/content_fixture.h"
#include "support/temp_folder.h"

namespace pev::content {
namespace {

namespace fs = std::filesystem;

TEST(BundleArchiveTest, ExtractsNestedFiles) {
    test::TempFolder t;
    // A name ending in a slash is a folder entry and has no data.
    test::WriteZip(t.File("b.zip"),
                   {{"levels/", ""}, {"levels/Level_1.json", "{\"n\":1}"}, {"top.txt", "t"}});
    std::string error;
    ASSERT_TRUE(BundleArchive::ExtractZip(t.File("b.zip"), t.File("out"), 1 << 20, &error))
        << error;
    EXPECT_EQ(test::ReadAll(t.File("out/levels/Level_1.json")), "{\"n\":1}");
    EXPECT_EQ(test::ReadAll(t.File("out/top.txt")), "t");
}

TEST(BundleArchiveTest, HostileArchivesAreRejectedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::vector<test::ZipEntry> entries;
    };
    // In the first case a valid entry comes before the bad one, so extraction that checked entries
    // one at a time would leave ok.txt behind.
    const std::vector<Case> cases = {
        {"parent escape", {{"ok.txt", "x"}, {"../escape.txt", "evil"}}},
        {"deep escape", {{"a/b/../../../escape.txt", "evil"}}},
        {"absolute", {{"/tmp/pevrona-escape.txt", "evil"}}},
        {"backslash", {{"..\\escape.txt", "evil"}}},
        {"symlink", {{"link", "/etc/passwd", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder t;
        test::WriteZip(t.File("b.zip"), c.entries);
        std::string error;
        // The output sits two levels down, so "../escape.txt" would land in box, still inside the
        // temporary folder where the checks below can find it.
        EXPECT_FALSE(
            BundleArchive::ExtractZip(t.File("b.zip"), t.File("box/out"), 1 << 20, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(t.File("box/escape.txt")));
        EXPECT_FALSE(fs::exists(t.File("escape.txt")));
        EXPECT_FALSE(fs::exists(t.File("box/out/ok.txt")));
    }
    EXPECT_FALSE(fs::exists("/tmp/pevrona-escape.txt"));
}

TEST(BundleArchiveTest, OversizedOrDamagedArchivesAreRejected) {
    test::TempFolder t;
    test::WriteZip(t.File("big.zip"), {{"big.bin", std::string(4096, 'z')}});
    std::string error;
    // The entry holds 4,096 bytes against a limit of 1,000.
    EXPECT_FALSE(BundleArchive::ExtractZip(t.File("big.zip"), t.File("o1"), 1000, &error));
    EXPECT_NE(error.find("more than allowed"), std::string::npos);

    test::WriteText(t.File("junk.zip"), "this is not a zip archive");
    EXPECT_FALSE(BundleArchive::ExtractZip(t.File("junk.zip"), t.File("o2"), 1 << 20, &error));

    // A flipped byte inside the compressed data fails the entry's CRC check.
    test::WriteZip(t.File("crc.zip"), {{"data.txt", std::string(2000, 'q')}});
    std::string bytes = test::ReadAll(t.File("crc.zip"));
    // The local header takes 30 bytes and the name 8, so with no extra field the data starts at
    // offset 38 and byte 60 lies well inside its 2,000 bytes.
    bytes[60] = static_cast<char>(bytes[60] ^ 0x5a);
    test::WriteText(t.File("crc.zip"), bytes);
    EXPECT_FALSE(BundleArchive::ExtractZip(t.File("crc.zip"), t.File("o3"), 1 << 20, &error));
}

}  // namespace
}  // namespace pev::content
