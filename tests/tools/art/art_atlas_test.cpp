/*
 * Checks the art build both on the shipped sources and on small ones written to temporary folders.
 * The shipped art is rendered into a temporary folder and compared with the committed documents,
 * so the real assets are only read. Further tests check that file names do not collide, that
 * errors are collected while the rest is written, that bad keys are refused and that sprites are
 * placed as expected. The last one follows references from the asset documents through sprite and
 * texture to an image file.
 */
#include "art_atlas.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace pev::tools {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets = PEV_ASSETS_PATH;

// Binary mode leaves line endings as they are, so two documents are compared byte for byte.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folders are made first because opening a stream does not create them. The unnamed stream
// closes at the end of the statement, so the file is complete on return.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Keys listed for a sprite replace the default one and are not added to it.
std::vector<std::string> DocumentKeys(const ArtSprite& s) {
    return s.documents.empty() ? std::vector<std::string>{"art/atlases/" + s.name} : s.documents;
}

// Without a key of its own, an atlas named A has its texture document at art/atlases/A_Texture.
std::string TextureKey(const ArtAtlas& atlas) {
    return atlas.texture.empty() ? "art/atlases/" + atlas.name + "_Texture" : atlas.texture;
}

// Every shipped source renders, and the documents the build wrote are the ones committed,
// so the sprites the assets name point at the rectangles the atlas really has.
TEST(ArtAtlasTest, EveryShippedSourceRendersIntoTheCommittedDocuments) {
    test::TempFolder assets;
    // The output sits two folders deep, as in the real assets, because documents with keys outside
    // art/atlases are written relative to the folder above.
    const fs::path out = fs::path(assets.Path()) / "art/atlases";
    std::vector<std::string> errors;
    EXPECT_TRUE(BuildArt((kAssets / "art").string(), out.string(), "art/atlases", errors));
    for (const auto& e : errors) ADD_FAILURE() << e;

    ArtManifest manifest;
    std::string error;
    ASSERT_TRUE(ReadArtManifest((kAssets / "art").string(), manifest, error)) << error;
    int sprites = 0;
    for (const ArtAtlas& atlas : manifest.atlases) {
        EXPECT_TRUE(fs::file_size(out / (atlas.name + ".png")) > 0);
        const std::string texture = TextureKey(atlas) + ".json";
        EXPECT_EQ(ReadBytes(fs::path(assets.Path()) / texture), ReadBytes(kAssets / texture));
        for (const ArtSprite& s : atlas.sprites) {
            ++sprites;
            for (const std::string& key : DocumentKeys(s))
                EXPECT_EQ(ReadBytes(fs::path(assets.Path()) / (key + ".json")),
                          ReadBytes(kAssets / (key + ".json")))
                    << key << " is stale: rebuild to rewrite it";
        }
    }
    // A lower bound, so a manifest that lost its entries cannot pass by leaving the loops with
    // nothing to compare.
    EXPECT_GE(sprites, 40);
}

// A shipped file is also found by its bare name only while no other file has that name, so
// an atlas image or a document under a new key that took a name already in use would hide
// that key ("AT_UI_First" once). Documents under keys listed in the manifest are the ones
// the game already used and keep their place.
TEST(ArtAtlasTest, NoNewFileTheArtWritesTakesANameAnotherAssetHas) {
    ArtManifest manifest;
    std::string error;
    ASSERT_TRUE(ReadArtManifest((kAssets / "art").string(), manifest, error)) << error;
    std::set<std::string> fresh;
    for (const ArtAtlas& atlas : manifest.atlases) {
        fresh.insert("art/atlases/" + atlas.name + ".png");
        if (atlas.texture.empty()) fresh.insert(TextureKey(atlas) + ".json");
        for (const ArtSprite& s : atlas.sprites)
            if (s.documents.empty()) fresh.insert("art/atlases/" + s.name + ".json");
    }
    // Groups the assets by file name without folder or extension. A.png and A.json count as the
    // same name, so the _Texture suffix also keeps the two files of one atlas apart.
    std::map<std::string, std::vector<std::string>> byStem;
    for (const auto& file : fs::recursive_directory_iterator(kAssets)) {
        if (!file.is_regular_file()) continue;
        const std::string rel = fs::relative(file.path(), kAssets).generic_string();
        byStem[file.path().stem().string()].push_back(rel);
    }
    for (const std::string& key : fresh) {
        // The list may hold the key itself, or be empty if the atlas has not been built yet; any
        // other path in it is a clash.
        const auto& same = byStem[fs::path(key).stem().string()];
        for (const std::string& other : same)
            EXPECT_EQ(other, key) << key << " shares its name with " << other;
    }
    EXPECT_GE(fresh.size(), 20u);
}

TEST(ArtAtlasTest, AMissingOrEmptySourceIsReportedAndTheRestIsStillWritten) {
    test::TempFolder art;
    // Left open on purpose: one source adds a rectangle before the closing tag, the other closes
    // at once and so draws nothing.
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)";
    WriteText(fs::path(art.Path()) / "good.svg", svg + R"(<rect width="8" height="8"/></svg>)");
    WriteText(fs::path(art.Path()) / "empty.svg", svg + "</svg>");
    WriteText(fs::path(art.Path()) / "atlases.json", R"({"atlases": [{"name": "A", "size": 64,
        "sprites": [{"source": "good.svg", "size": [8, 8]},
                    {"source": "empty.svg", "size": [8, 8]},
                    {"source": "gone.svg", "size": [8, 8], "border": [2, 2, 2, 2]}]},
                   {"name": "B", "size": 64, "texture": "t/BTexture",
        "sprites": [{"name": "Two", "source": "good.svg", "size": [8, 8],
                     "documents": ["p/One", "q/Two"]}]}]})");
    test::TempFolder assets;
    const fs::path root = assets.Path();
    const fs::path out = root / "x";
    std::vector<std::string> errors;
    EXPECT_FALSE(BuildArt(art.Path(), out.string(), "x", errors));
    // Two bad sources give two errors in the order of the manifest, so the first does not stop the
    // build.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("empty.svg renders no pixel"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("gone.svg"), std::string::npos) << errors[1];
    const Json good = Json::parse(ReadBytes(out / "good.json"));
    EXPECT_EQ(good["fields"]["texture"]["asset"], "x/A_Texture");
    // The y value counts from the bottom: 64 minus a margin of 2 minus the height of 8 gives 54.
    // The x value is the margin.
    EXPECT_EQ(good["fields"]["rect"], Json::parse("[2, 54, 8, 8]"));
    // The document is written even though the source does not exist, and it keeps the border from
    // the manifest.
    const Json gone = Json::parse(ReadBytes(out / "gone.json"));
    EXPECT_EQ(gone["fields"]["border"], Json::parse("[2, 2, 2, 2]"));
    // Documents under other keys go into the assets folder that holds the output key "x".
    for (const char* key : {"p/One.json", "q/Two.json"}) {
        const Json doc = Json::parse(ReadBytes(root / key));
        EXPECT_EQ(doc["fields"]["texture"]["asset"], "t/BTexture") << key;
    }
    EXPECT_EQ(Json::parse(ReadBytes(root / "t/BTexture.json"))["fields"]["imagePath"], "x/B.png");
    // Sprite Two lists its own keys, so no document appears under its default name.
    EXPECT_FALSE(fs::exists(out / "Two.json"));
}

TEST(ArtAtlasTest, AKeyOutsideTheAssetsFolderIsRefused) {
    // Covers a climb at the start, an absolute path, a climb from the middle and a backslash. The
    // last is written with four backslashes, which become two in the JSON text and one in the key.
    for (const std::string bad : {"../up", "/abs/key", "a/../../b", "a\\\\b"}) {
        test::TempFolder art;
        WriteText(fs::path(art.Path()) / "atlases.json",
                  R"({"atlases": [{"name": "A", "sprites": [{"source": "s.svg", "size": [8, 8],
                      "documents": [")" +
                      bad + R"("]}]}]})");
        ArtManifest manifest;
        std::string error;
        // The key is refused while the manifest is read, so the source it names need not exist.
        EXPECT_FALSE(ReadArtManifest(art.Path(), manifest, error)) << bad;
        EXPECT_NE(error.find("bad document key"), std::string::npos) << error;
    }
}

ArtSprite SpriteOfSize(const std::string& name, int width, int height) {
    ArtSprite s;
    s.name = name;
    s.width = width;
    s.height = height;
    return s;
}

TEST(ArtAtlasTest, PackingKeepsSpritesApartAndRefusesWhatDoesNotFit) {
    ArtAtlas atlas;
    atlas.name = "A";
    atlas.size = 32;
    for (int i = 0; i < 3; ++i)
        atlas.sprites.push_back(SpriteOfSize("s" + std::to_string(i), 12, 10));
    std::string error;
    ASSERT_TRUE(PackAtlas(atlas, error)) << error;
    // Two in the first row (from the top), the third below them.
    EXPECT_EQ(atlas.sprites[0].x, 2);
    // The second sprite starts after margin, width and gap: 2 + 12 + 2 = 16. A third would start
    // at 30 and end at 42, past the width of 32, so it opens a new row.
    EXPECT_EQ(atlas.sprites[1].x, 16);
    // Counted from the bottom: 32 - 2 - 10 = 20 for the first row, then 20 - 2 - 10 = 8 for the
    // next.
    EXPECT_EQ(atlas.sprites[0].y, 20);
    EXPECT_EQ(atlas.sprites[2].x, 2);
    EXPECT_EQ(atlas.sprites[2].y, 8);
    // At 40 wide it cannot fit a 32 wide atlas in any row, and the error has to name it.
    atlas.sprites.push_back(SpriteOfSize("big", 40, 4));
    EXPECT_FALSE(PackAtlas(atlas, error));
    EXPECT_NE(error.find("big"), std::string::npos);
}

// Every sprite document a shipped scene, popup or catalogue entry names has a picture: its
// texture names an image file that exists (the atlases once built).
TEST(ArtAtlasTest, EverySpriteTheAssetsNameHasAnImage) {
    std::map<std::string, Json> docs;
    for (const auto& file : fs::recursive_directory_iterator(kAssets)) {
        if (!file.is_regular_file() || file.path().extension() != ".json") continue;
        const auto key = fs::relative(file.path(), kAssets).replace_extension().generic_string();
        // Parsing without exceptions gives a discarded value for bad text, and such a file is left
        // out of the map.
        const Json j = Json::parse(ReadBytes(file.path()), nullptr, false);
        if (!j.is_discarded()) docs[key] = j;
    }
    std::set<std::string> named;
    // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
    auto walk = [&](auto&& self, const Json& j) -> void {
        if (j.is_object()) {
            // An object counts as a reference only if asset is its single member and holds a
            // string.
            if (j.size() == 1 && j.contains("asset") && j["asset"].is_string())
                named.insert(j["asset"].get<std::string>());
            for (const auto& [k, v] : j.items()) self(self, v);
        } else if (j.is_array()) {
            for (const auto& v : j) self(self, v);
        }
    };
    for (const auto& [key, j] : docs) walk(walk, j);
    int sprites = 0;
    for (const auto& key : named) {
        auto it = docs.find(key);
        // Must stop the test here, because the next line reads through the iterator.
        ASSERT_NE(it, docs.end()) << "no asset " << key;
        if (it->second.value("type", "") != "Sprite") continue;
        ++sprites;
        const std::string texture = it->second["fields"]["texture"].value("asset", "");
        ASSERT_TRUE(docs.count(texture)) << key << ": no texture " << texture;
        const std::string image = docs[texture]["fields"].value("imagePath", "");
        EXPECT_FALSE(image.empty()) << key << ": its texture " << texture << " has no image";
        // An empty name passes here because the line before has already reported it.
        EXPECT_TRUE(image.empty() || fs::exists(kAssets / image)) << key << ": " << image;
    }
    EXPECT_GE(sprites, 40);
}

}  // namespace
}  // namespace pev::tools
