/*
 * Writes archives from files in a temporary folder and checks them from outside, by listing them
 * with libzip and by extracting them to compare bytes. The success cases cover names, compression,
 * block sizes and the replacement of an earlier archive. The failure cases compare the folder's
 * contents around the call, so that a leftover temporary file or a damaged old archive would show.
 * The small helpers above the tests do the listing and make the test data.
 */
#include "platform/content/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/content/bundle_archive.h"
#include "platform/content/content_fixture.h"
#include "support/temp_folder.h"

namespace pev::content {
namespace {

namespace fs = std::filesystem;

struct ZipListedEntry {
    std::string name;
    int method;
};

// The entries of an archive as libzip lists them; empty when it cannot be opened.
std::vector<ZipListedEntry> ListZipArchive(const std::string& path) {
    int code = 0;
    // ZIP_CHECKCONS adds consistency checks to the open, so a malformed archive gives the same
    // empty list as a missing one. A test that expects no entries therefore has to open the
    // archive separately to tell the cases apart.
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) return {};
    std::vector<ZipListedEntry> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        // The name is copied into a std::string because libzip owns st.name, which does not
        // outlive the archive handle discarded below.
        entries.push_back({st.name, st.comp_method});
    }
    zip_discard(za);
    return entries;
}

std::vector<std::string> ZipEntryNames(const std::vector<ZipListedEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
}

// Every name in the folder, so that a test can see that no temporary file stayed.
std::vector<std::string> ZipFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    // The order of directory_iterator is unspecified, so sorting is what lets tests compare
    // against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated. Random bytes
// hardly compress, which keeps the compressed stream about as long as the input.
std::string RandomZipBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (auto& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

TEST(ZipWriterTest, ThreeLogsReadBackWithTheirNamesAndBytes) {
    test::TempFolder t;
    const std::vector<std::pair<std::string, std::string>> logs = {
        {"10.log", "2026-12-28 10:00:00.000 1 L first session\n"},
        {"11.log", "2026-12-28 11:00:00.000 1 W second session\n"},
        {"12.log", ""}};
    // Built in the order of the logs, and the listing below must come back in that same order. The
    // third log is empty, which covers a source that ends at its first read.
    std::vector<ZipWriter::Entry> entries;
    for (const auto& [name, text] : logs) {
        test::WriteText(t.File(name), text);
        entries.push_back({name, t.File(name)});
    }
    const auto written = ZipWriter::Write(t.File("logs.zip"), entries, 4096);
    ASSERT_TRUE(written) << written.Error();

    const auto listed = ListZipArchive(t.File("logs.zip"));
    EXPECT_EQ(ZipEntryNames(listed), (std::vector<std::string>{"10.log", "11.log", "12.log"}));
    for (const auto& e : listed) EXPECT_EQ(e.method, ZIP_CM_DEFLATE) << e.name;
    std::string error;
    ASSERT_TRUE(BundleArchive::ExtractZip(t.File("logs.zip"), t.File("out"), 1 << 20, &error))
        << error;
    for (const auto& [name, text] : logs) EXPECT_EQ(test::ReadAll(t.File("out/" + name)), text);
}

TEST(ZipWriterTest, FilesOfManyBlocksAreCopiedExactly) {
    struct Case {
        std::size_t size;
        std::size_t blockSize;
    };
    // Whole blocks, a short last block, blocks smaller than libzip's own reads.
    for (const Case c : {Case{16 * 4096, 4096}, Case{50'000, 4096}, Case{10'001, 7}}) {
        // 16 * 4096 fills 16 blocks exactly, 50000 leaves 848 bytes after 12 blocks, and 10001
        // leaves 5 bytes after 1428 blocks of 7.
        SCOPED_TRACE(std::to_string(c.size) + " bytes in blocks of " + std::to_string(c.blockSize));
        test::TempFolder t;
        // Seeding with the size gives each case different content, while the bytes stay the same
        // from run to run.
        const std::string bytes = RandomZipBytes(c.size, static_cast<unsigned>(c.size));
        test::WriteText(t.File("big.log"), bytes);
        const auto written =
            ZipWriter::Write(t.File("a.zip"), {{"big.log", t.File("big.log")}}, c.blockSize);
        ASSERT_TRUE(written) << written.Error();
        std::string error;
        ASSERT_TRUE(BundleArchive::ExtractZip(t.File("a.zip"), t.File("out"), 1 << 24, &error))
            << error;
        EXPECT_EQ(test::ReadAll(t.File("out/big.log")), bytes);
    }
}

TEST(ZipWriterTest, AnOldArchiveIsReplacedWhole) {
    test::TempFolder t;
    for (const char* name : {"1.log", "2.log", "3.log"}) test::WriteText(t.File(name), name);
    ASSERT_TRUE(ZipWriter::Write(t.File("logs.zip"),
                                 {{"1.log", t.File("1.log")}, {"2.log", t.File("2.log")}}));
    // Only 3.log may be listed afterwards. If the writer added to the existing file, 1.log and
    // 2.log would still be there.
    ASSERT_TRUE(ZipWriter::Write(t.File("logs.zip"), {{"3.log", t.File("3.log")}}));
    EXPECT_EQ(ZipEntryNames(ListZipArchive(t.File("logs.zip"))), std::vector<std::string>{"3.log"});
    EXPECT_EQ(ZipFolderNames(t.Path()),
              (std::vector<std::string>{"1.log", "2.log", "3.log", "logs.zip"}));

    // No entries at all still leaves a readable archive, not the old one.
    ASSERT_TRUE(ZipWriter::Write(t.File("logs.zip"), {}));
    EXPECT_TRUE(fs::exists(t.File("logs.zip")));
    EXPECT_TRUE(ListZipArchive(t.File("logs.zip")).empty());
    int code = 0;
    // The empty listing above would also result from an archive that cannot be opened, so this
    // direct open proves the file is a valid archive with no entries.
    zip_t* za = zip_open(t.File("logs.zip").c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    ASSERT_NE(za, nullptr) << code;
    zip_discard(za);
}

TEST(ZipWriterTest, AnUnreadableSourceLeavesTheOldArchiveAndNoTemporaryFile) {
    struct Case {
        const char* what;
        std::string path;  // relative to the test folder when not absolute
    };
    const std::vector<Case> cases = {
        {"missing", "gone.log"},
        {"a folder", "folder.log"},
        // Opens as a regular file and fails its first read: the failure comes while libzip
        // is already writing its output.
        {"read error", "/proc/self/mem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder t;
        test::WriteText(t.File("1.log"), "one");
        fs::create_directory(t.File("folder.log"));
        test::WriteText(t.File("logs.zip"), "the old archive");
        // An absolute path is used as it stands, because /proc/self/mem lies outside the test
        // folder.
        const std::string source = c.path.front() == '/' ? c.path : t.File(c.path);
        // Taken after all the setup files exist, so any name that differs after the write was left
        // or removed by the writer.
        const auto before = ZipFolderNames(t.Path());

        // The good entry comes first, so the failure strikes when one source has already been
        // accepted. The error must name both the failing entry and its source path, so that a
        // caller can tell which file was at fault.
        const auto written =
            ZipWriter::Write(t.File("logs.zip"), {{"1.log", t.File("1.log")}, {"2.log", source}});
        ASSERT_FALSE(written);
        EXPECT_NE(written.Error().find("'2.log'"), std::string::npos) << written.Error();
        EXPECT_NE(written.Error().find(source), std::string::npos) << written.Error();
        EXPECT_EQ(test::ReadAll(t.File("logs.zip")), "the old archive");
        EXPECT_EQ(ZipFolderNames(t.Path()), before);
    }
}

TEST(ZipWriterTest, NamesThatAreNotPlainFileNamesAreRefused) {
    test::TempFolder t;
    test::WriteText(t.File("1.log"), "one");
    // The source file is readable in each round, so only the entry name can cause the refusal. The
    // list covers parent and current folder names, both kinds of slash, an absolute path and the
    // empty name.
    for (const char* name : {"../1.log", "logs/1.log", "..", ".", "..\\1.log", "/1.log", ""}) {
        SCOPED_TRACE(name);
        const auto written = ZipWriter::Write(t.File("logs.zip"), {{name, t.File("1.log")}});
        EXPECT_FALSE(written);
        EXPECT_NE(written.Error().find("plain file name"), std::string::npos) << written.Error();
    }
    // Each name is plain by itself; the refusal must come from using it twice in one archive.
    const auto twice = ZipWriter::Write(t.File("logs.zip"),
                                        {{"1.log", t.File("1.log")}, {"1.log", t.File("1.log")}});
    EXPECT_FALSE(twice);
    // A block size of zero must be refused, since reading in blocks of zero bytes could not make
    // progress.
    EXPECT_FALSE(ZipWriter::Write(t.File("logs.zip"), {{"1.log", t.File("1.log")}}, 0));
    EXPECT_EQ(ZipFolderNames(t.Path()), std::vector<std::string>{"1.log"});
}

TEST(ZipWriterTest, AnArchiveThatCannotBeWrittenLeavesNothing) {
    test::TempFolder t;
    test::WriteText(t.File("1.log"), "one");
    // The folder "missing" does not exist, and the final listing shows that the writer neither
    // creates it nor leaves output elsewhere in the test folder.
    const auto written = ZipWriter::Write(t.File("missing/logs.zip"), {{"1.log", t.File("1.log")}});
    ASSERT_FALSE(written);
    EXPECT_NE(written.Error().find("missing/logs.zip"), std::string::npos) << written.Error();
    EXPECT_EQ(ZipFolderNames(t.Path()), std::vector<std::string>{"1.log"});
}

}  // namespace
}  // namespace pev::content
