/*
 * Tests how a content catalogue is built, either by parsing downloaded JSON or by scanning a
 * shipped folder. Broken JSON gives no catalogue at all, whereas one bad bundle or entry is left
 * out with a logged error and the rest stays usable. Lookups then go by key, by label or through
 * dependencies to the bundles an entry needs. Tests that expect errors create the log capture
 * before the catalogue, so that it sees them.
 */
#include "platform/content/content_catalog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/content_fixture.h"
#include "platform/content/content_hash.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev::content {
namespace {

using nlohmann::json;

// Well formed, but not computed from any archive. Parsing accepts it for a zip bundle, as the
// archive itself is not read at this point.
const std::string kHash(64, 'a');

// An empty location becomes the name plus ".zip", so Bundle("levels") points at "levels.zip". The
// format field is left out.
json Bundle(std::string name, std::string location = {}, std::string hash = kHash) {
    return {{"name", name},
            {"location", location.empty() ? name + ".zip" : location},
            {"size", 10},
            {"hash", hash}};
}

TEST(ContentCatalogTest, EntriesThatFailAChecksAreLeftOutWithAnError) {
    // The JSON library reads a braced list as an object only if every element is a pair starting
    // with a string; otherwise it is an array. That is why {"levels"} becomes a list with one
    // label.
    json doc = {
        {"bundles",
         {Bundle("levels"), Bundle("../up"), Bundle("nohash", "", "xyz"),
          Bundle("scheme", "ftp://127.0.0.1/x.zip")}},
        {"entries",
         {{{"key", "Level_1"},
           {"bundle", "levels"},
           {"location", "Level_1.json"},
           {"labels", {"levels"}}},
          {{"key", "Level_2"}, {"bundle", "levels"}, {"location", "../../Level_2.json"}},
          {{"key", "Level_3"}, {"bundle", "missing"}, {"location", "Level_3.json"}},
          {{"key", "Level_4"}, {"location", "Level_4.json"}},
          {{"key", "Level_1"}, {"bundle", "levels"}, {"location", "again.json"}},
          {{"key", "Level_5"},
           {"bundle", "levels"},
           {"location", "Level_5.json"},
           {"dependencies", {"Level_1", "Nope"}}}}},
    };
    test::LogCapture log;
    auto cat =
        ContentCatalog::Parse(doc.dump(), "catalog_tolvane", "http://127.0.0.1/c.json", false);
    ASSERT_NE(cat, nullptr);
    EXPECT_NE(cat->Bundle("levels"), nullptr);
    EXPECT_EQ(cat->Bundle("../up"), nullptr);
    EXPECT_EQ(cat->Bundle("nohash"), nullptr);
    EXPECT_EQ(cat->Bundle("scheme"), nullptr);
    EXPECT_NE(cat->Find("Level_1"), nullptr);
    // The key appears twice; the first entry stays and the later one, with "again.json", is
    // dropped.
    EXPECT_EQ(cat->Find("Level_1")->location, "Level_1.json");
    EXPECT_EQ(cat->Find("Level_2"), nullptr);
    EXPECT_EQ(cat->Find("Level_3"), nullptr);
    EXPECT_EQ(cat->Find("Level_4"), nullptr);  // downloaded content must be in a bundle
    ASSERT_NE(cat->Find("Level_5"), nullptr);
    // An unknown dependency is removed from the list, but the entry itself remains.
    EXPECT_EQ(cat->Find("Level_5")->dependencies, std::vector<std::string>{"Level_1"});
    EXPECT_EQ(cat->FindAll("levels").size(), 1u);
    // Three bundles, four entries (Level_2, Level_3, Level_4 and the second Level_1) and one
    // unknown dependency make eight.
    EXPECT_GE(log.Count(engine::LogType::Error), 8);
    EXPECT_TRUE(log.Contains("unsafe location '../../Level_2.json'"));
}

TEST(ContentCatalogTest, NotACatalogueIsRejected) {
    test::LogCapture log;
    EXPECT_EQ(ContentCatalog::Parse("{not json", "c", "http://127.0.0.1/c.json", false), nullptr);
    // Valid JSON, but an array where an object is needed. Each of the two refusals logs one error.
    EXPECT_EQ(ContentCatalog::Parse("[1,2]", "c", "http://127.0.0.1/c.json", false), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST(ContentCatalogTest, FolderBundleMustMatchItsFileList) {
    const std::string h1 = ContentHash::OfText("one");
    // The bundle's hash covers its list of paths and file hashes, not the file contents directly.
    // Size 3 is the length of "one".
    json good = {{"name", "rooms"},
                 {"location", "rooms"},
                 {"format", "folder"},
                 {"size", 3},
                 {"hash", ContentHash::OfFileList({{"a.json", h1}})},
                 {"files", {{{"path", "a.json"}, {"size", 3}, {"hash", h1}}}}};
    json badList = good;
    // The hash is well formed but does not belong to the list, so the check has to compute it
    // again to notice.
    badList["hash"] = kHash;
    badList["name"] = "tampered";
    json escape = good;
    escape["name"] = "escape";
    escape["files"][0]["path"] = "../a.json";
    test::LogCapture log;
    auto cat = ContentCatalog::Parse(json{{"bundles", {good, badList, escape}}}.dump(), "c",
                                     "http://127.0.0.1/c.json", false);
    ASSERT_NE(cat, nullptr);
    EXPECT_NE(cat->Bundle("rooms"), nullptr);
    EXPECT_EQ(cat->Bundle("tampered"), nullptr);
    EXPECT_EQ(cat->Bundle("escape"), nullptr);
}

TEST(ContentCatalogTest, BundlesForFollowDependenciesOnceEvenInCycles) {
    // A needs B, and B needs C and A again, so the walk must remember what it has visited or it
    // would never end. C lives in bundle "a", which makes the result "a" and "b"; nothing uses
    // bundle "c".
    json doc = {{"bundles", {Bundle("a"), Bundle("b"), Bundle("c")}},
                {"entries",
                 {{{"key", "A"}, {"bundle", "a"}, {"location", "a"}, {"dependencies", {"B"}}},
                  {{"key", "B"}, {"bundle", "b"}, {"location", "b"}, {"dependencies", {"C", "A"}}},
                  {{"key", "C"}, {"bundle", "a"}, {"location", "c"}}}}};
    auto cat = ContentCatalog::Parse(doc.dump(), "c", "http://127.0.0.1/c.json", false);
    auto bundles = cat->BundlesFor(*cat->Find("A"));
    std::vector<std::string> names;
    for (auto* b : bundles) names.push_back(b->name);
    // Sorted so that the test does not depend on the order in which bundles are found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST(ContentCatalogTest, ShippedFolderIsKeyedByPathAndByUniqueName) {
    test::TempFolder folder;
    test::WriteText(folder.File("levels/Level_1.json"), "{}");
    test::WriteText(folder.File("Popups/Settings.json"), "{}");
    test::WriteText(folder.File("a/Same.json"), "{}");
    test::WriteText(folder.File("b/Same.txt"), "x");
    // Files below a folder whose name starts with a dot are not content, so "config" must not
    // become a key.
    test::WriteText(folder.File(".git/config"), "x");
    test::WriteText(
        folder.File("catalog.json"),
        R"({"entries":[{"key":"AT_UI_First","location":"atlases/first.json","type":"SpriteAtlas","labels":["atlases"]}]})");
    test::WriteText(folder.File("atlases/first.json"), "{}");
    // A file is keyed by its path without the extension, and also by its bare name if no other
    // file has it. The catalog.json in the folder adds its own keys, types and labels but is not
    // content itself.
    auto cat = ContentCatalog::FromFolder(folder.Path());
    ASSERT_TRUE(cat->IsBuiltIn());
    EXPECT_EQ(cat->Find("Level_1")->location, "levels/Level_1.json");
    EXPECT_EQ(cat->Find("levels/Level_1")->location, "levels/Level_1.json");
    EXPECT_EQ(cat->Find("Popups/Settings")->location, "Popups/Settings.json");
    EXPECT_EQ(cat->Find("Same"), nullptr);  // two files share the name: only their paths work
    EXPECT_NE(cat->Find("a/Same"), nullptr);
    EXPECT_NE(cat->Find("b/Same"), nullptr);
    EXPECT_EQ(cat->Find("config"), nullptr);
    EXPECT_EQ(cat->Find("catalog"), nullptr);
    ASSERT_NE(cat->Find("AT_UI_First"), nullptr);
    EXPECT_EQ(cat->Find("AT_UI_First")->type, "SpriteAtlas");
    EXPECT_EQ(cat->FindAll("atlases").size(), 1u);
}

TEST(ContentCatalogTest, ShippedCatalogueCannotNameBundles) {
    test::TempFolder folder;
    // The bundle would be accepted in a downloaded catalogue. Here it is refused because of where
    // the catalogue comes from.
    test::WriteText(folder.File("catalog.json"), json{{"bundles", {Bundle("x")}}}.dump());
    test::LogCapture log;
    auto cat = ContentCatalog::FromFolder(folder.Path());
    EXPECT_EQ(cat->Bundle("x"), nullptr);
    EXPECT_TRUE(log.Contains("cannot name bundles"));
}

TEST(ContentCatalogTest, TheRepositoryAssetsFolderIsAReadableCatalogue) {
    const char* dir = std::getenv("PEV_ASSETS_DIR");
    // The skip leaves the test at once, so a null path never reaches FromFolder.
    if (dir == nullptr) GTEST_SKIP() << "PEV_ASSETS_DIR is not set";
    test::LogCapture log;
    auto cat = ContentCatalog::FromFolder(dir);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace pev::content
