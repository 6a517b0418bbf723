/*
 * Tests the text rules for content paths and addresses: which relative paths are accepted, and how
 * an address is split, joined, given a new extension or turned into a file path. These checks work
 * on strings alone and need no files or network.
 */
#include "platform/content/content_address.h"

#include <gtest/gtest.h>

namespace pev::content {
namespace {

TEST(ContentAddressTest, SafeRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    };
    // The rule looks at whole segments. "..hidden" is an ordinary name, while a segment of exactly
    // ".." or "." is refused even where the path would stay inside, as in "levels/..". Empty
    // segments, backslashes and drive prefixes are refused too.
    const Case cases[] = {
        {"Level_1.json", true},
        {"levels/Level_1.json", true},
        {"a/b/c.txt", true},
        {"..hidden/ok", true},
        {"", false},
        {"/etc/passwd", false},
        {"../escape.json", false},
        {"levels/../../escape.json", false},
        {"levels/..", false},
        {"./levels/a.json", false},
        {"levels//a.json", false},
        {"levels/", false},
        {"levels\\..\\a.json", false},
        {"C:/Windows/win.ini", false},
        {"C:evil", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
    // The length is given explicitly, because a plain literal would end at the NUL and pass as
    // "a".
    EXPECT_FALSE(IsSafeRelativePath(std::string("a\0b", 3)));
}

TEST(ContentAddressTest, AddressParts) {
    EXPECT_EQ(ContentAddress::Parent("http://127.0.0.1:80/Tolvane/catalog.json"),
              "http://127.0.0.1:80/Tolvane");
    EXPECT_EQ(ContentAddress::Combine("http://127.0.0.1/a", "b.zip"), "http://127.0.0.1/a/b.zip");
    // A slash already at the end is not doubled.
    EXPECT_EQ(ContentAddress::Combine("http://127.0.0.1/a/", "b.zip"), "http://127.0.0.1/a/b.zip");
    EXPECT_EQ(ContentAddress::WithExtension("file:///c/catalog_tolvane.json", ".hash"),
              "file:///c/catalog_tolvane.hash");
    // The dot in "v1.2" belongs to a folder. Only the last segment is searched for an extension,
    // and as it has none, ".hash" is appended.
    EXPECT_EQ(ContentAddress::WithExtension("http://h/v1.2/catalog", ".hash"),
              "http://h/v1.2/catalog.hash");
    EXPECT_EQ(ContentAddress::Stem("CustomUrlEvaluator.RemotePath/catalog_tolvane.json"),
              "catalog_tolvane");
    EXPECT_EQ(ContentAddress::ToFilePath("file:///tmp/x").value(), "/tmp/x");
    EXPECT_EQ(ContentAddress::ToFilePath("file://localhost/tmp/x").value(), "/tmp/x");
    // Only an empty host or localhost names a local file; other hosts and schemes give no value.
    EXPECT_FALSE(ContentAddress::ToFilePath("file://server/share/x").has_value());
    EXPECT_FALSE(ContentAddress::ToFilePath("http://127.0.0.1/x").has_value());
    EXPECT_TRUE(ContentAddress::IsAbsolute("https://h/x"));
    EXPECT_FALSE(ContentAddress::IsAbsolute("CustomUrlEvaluator.RemotePath/x"));
    // An absolute address needs a supported scheme, so ftp does not count.
    EXPECT_FALSE(ContentAddress::IsAbsolute("ftp://h/x"));
}

}  // namespace
}  // namespace pev::content
