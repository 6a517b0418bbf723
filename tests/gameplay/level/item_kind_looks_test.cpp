/*
 * Compares the shipped asset files as plain JSON, without loading them through the engine.
 * KindLooks turns the kind table into a map keyed by template path, and both tests look kinds up
 * in it. One test follows each template to its material and icon files; the other walks the level
 * files and compares the kinds inside each level.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"

namespace pev {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A missing file gives an empty string, which the parser rejects with an exception, so a wrong
// path fails the test.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return Json::parse(s.str());
}

struct Look {
    std::string mesh, color, icon;
};

// The kind table says how each kind looks; the item templates must say the same.
std::map<std::string, Look> KindLooks(const fs::path& assets) {
    std::map<std::string, Look> looks;
    const Json table = ReadJson(assets / "gameplay/kinds/ItemKinds.json");
    // A template listed twice keeps its last row.
    for (const Json& k : table["kinds"]) {
        looks[k["template"].get<std::string>()] = {k["mesh"], k["color"], k["icon"]};
    }
    return looks;
}

TEST(ItemKindLooksTest, EveryTemplateDrawsTheMeshColourAndIconOfTheKindTable) {
    const fs::path assets = engine::Resources::AssetsDirectory();
    const auto looks = KindLooks(assets);
    // Keeps a nearly empty table from passing, as the loop below would then check little or
    // nothing.
    ASSERT_GE(looks.size(), 12u);
    std::set<std::string> meshes;
    for (const auto& [key, look] : looks) {
        const Json item = ReadJson(assets / (key + ".json"));
        // These stay empty if the root lacks the component, and an empty material then names no
        // readable file.
        std::string mesh, material, icon;
        for (const Json& c : item["root"]["components"]) {
            if (c["type"] == "MeshRenderer") {
                mesh = c["fields"]["mesh"];
                material = c["fields"]["materials"][0]["asset"];
            }
            if (c["type"] == "StandardItem") icon = c["fields"]["MissionSprite"]["asset"];
        }
        EXPECT_EQ(mesh, look.mesh) << key;
        EXPECT_EQ(icon, look.icon) << key;
        // The template only names its material; the colour is stored in the material's own file.
        const Json mat = ReadJson(assets / (material + ".json"));
        EXPECT_EQ(mat["fields"]["colors"]["_Color"], look.color) << key;
        EXPECT_TRUE(fs::exists(assets / (look.icon + ".json"))) << key << ": " << look.icon;
        meshes.insert(look.mesh);
    }
    // Shapes tell kinds apart, not only colours.
    EXPECT_GE(meshes.size(), 8u);
}

constexpr const char* kDailyEventItem = "gameplay/items/Item_DailyEvent";

TEST(ItemKindLooksTest, NoTwoKindsOfALevelLookAlike) {
    const fs::path assets = engine::Resources::AssetsDirectory();
    const auto looks = KindLooks(assets);
    int levels = 0;
    for (const auto& file : fs::directory_iterator(assets)) {
        const auto name = file.path().filename().string();
        // rfind from position 0 matches only at the start, so this is a prefix test.
        if (name.rfind("Level_", 0) != 0) continue;
        ++levels;
        // Fresh sets for each file: kinds may look alike as long as they are in different levels.
        std::set<std::pair<std::string, std::string>> seen;
        std::set<std::string> icons;
        const Json level = ReadJson(file.path());
        for (const Json& item : level["fields"]["LevelItems"]) {
            const std::string key = item["item"]["asset"];
            if (key == kDailyEventItem) continue;  // not a kind: it never enters the bar
            // Stops here for an unknown key, since at() below would throw.
            ASSERT_TRUE(looks.count(key)) << name << ": " << key << " is not in the kind table";
            const Look& look = looks.at(key);
            // insert reports false for a pair already seen, so a kind listed twice in one level
            // fails as well.
            EXPECT_TRUE(seen.insert({look.mesh, look.color}).second) << name << ": " << key;
            EXPECT_TRUE(icons.insert(look.icon).second) << name << ": " << key;
        }
    }
    EXPECT_GE(levels, 50);
}

}  // namespace
}  // namespace pev
