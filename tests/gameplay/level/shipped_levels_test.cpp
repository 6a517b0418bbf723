#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "gameplay/board/daily_event_item.h"
#include "gameplay/level/item_kind_types.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

namespace fs = std::filesystem;
using Level = ScriptableLevelVared3A;

constexpr int kShippedLevelCount = 50;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct Difficulty {
    std::size_t kinds = 0;
    int goalKinds = 0;
    int items = 0;
    double secondsPerItem = 0;
};

class ShippedLevelsTest : public ::testing::Test {
  protected:
    ShippedLevelsTest() { test::RegisterItemKindEngineTypes(); }
    test::LogCapture log;
};

// Every shipped level passes the format's checks, its kinds are the shipped item templates
// named after their keys, and the difficulty never falls from one level to the next.
TEST_F(ShippedLevelsTest, EveryShippedLevelLoadsValidatesAndIsNoEasierThanTheOneBefore) {
    auto& library = engine::AssetLibrary::Instance();
    Difficulty previous;
    int eventEntries = 0;
    for (int n = 1; n <= kShippedLevelCount; ++n) {
        const std::string key = fmt::format("Level_{}", n);
        SCOPED_TRACE(key);
        auto* level = library.Load<Level>(key);
        ASSERT_NE(level, nullptr) << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(level->LevelNumber(), n);
        Difficulty now;
        std::set<const ItemBase*> kinds;
        const auto& entries = level->LevelItems();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& entry = entries[i];
            ASSERT_TRUE(entry.item);
            // The daily event's items: the last entry from the event's opening level on, no
            // goal, in threes, and no part of the level's own difficulty.
            if (dynamic_cast<const DailyEventItem*>(entry.item.Get()) != nullptr) {
                EXPECT_GE(n, 11);
                EXPECT_EQ(i + 1, entries.size());
                EXPECT_FALSE(entry.isItemInGoal);
                EXPECT_EQ(entry.itemCount % 3, 0);
                EXPECT_GE(entry.itemCount, 3);
                EXPECT_LE(entry.itemCount, 6);
                ++eventEntries;
                continue;
            }
            ++now.kinds;
            const auto* root = entry.item->gameObject();
            EXPECT_EQ(root->transform()->parent(), nullptr);
            EXPECT_EQ(root->name().rfind("Kind_", 0), 0u) << root->name();
            const auto* type =
                engine::TypeRegistry::Instance().Find(std::type_index(typeid(*entry.item.Get())));
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(type->name, "StandardItem");
            EXPECT_EQ(entry.itemCount % 3, 0) << root->name();
            EXPECT_GT(entry.itemCount, 0) << root->name();
            EXPECT_TRUE(kinds.insert(entry.item.Get()).second) << root->name() << " twice";
            now.items += entry.itemCount;
            now.goalKinds += entry.isItemInGoal ? 1 : 0;
        }
        EXPECT_GE(now.goalKinds, 1);
        EXPECT_LE(now.items, Level::kMaxTotalItemCount);
        now.secondsPerItem = static_cast<double>(level->LevelEndTime()) / now.items;
        if (n > 1) {
            EXPECT_GE(now.kinds, previous.kinds);
            EXPECT_GE(now.goalKinds, previous.goalKinds);
            EXPECT_GE(now.items, previous.items);
            // Limits are whole multiples of 5 s, so allow that rounding.
            EXPECT_LE(now.secondsPerItem, previous.secondsPerItem + 5.0 / now.items);
        }
        previous = now;
    }
    EXPECT_GT(previous.kinds, 12u);
    EXPECT_EQ(eventEntries, kShippedLevelCount - 10) << "every level from 11 on";
    EXPECT_FALSE(library.Load<Level>(fmt::format("Level_{}", kShippedLevelCount + 1)));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << ::testing::PrintToString(log.Messages());
}

// The levels and item kinds are written by tools/levels/make_levels.py; a rerun must give
// the checked-in bytes, and nothing in the checked-in set may be left over from older runs.
TEST(LevelToolTest, RerunningTheToolReproducesTheShippedFiles) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is not installed: the level tool cannot be rerun here";
    }
    const fs::path assets = engine::Resources::AssetsDirectory();
    const fs::path tool = assets.parent_path() / "tools" / "levels" / "make_levels.py";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    test::TempFolder out;
    const std::string command =
        fmt::format("python3 '{}' '{}' > /dev/null", tool.string(), out.Path());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> written;
    for (const auto& file : fs::recursive_directory_iterator(out.Path())) {
        if (!file.is_regular_file()) continue;
        const auto relative = fs::relative(file.path(), out.Path()).generic_string();
        written.insert(relative);
        EXPECT_EQ(ReadBytes(file.path()), ReadBytes(assets / relative)) << relative;
    }
    EXPECT_GE(written.size(), 12u * 4 + 50);
    // The kinds' icon sprites and their texture are written by the art build, under the keys
    // the tool's atlas list names.
    const auto atlas =
        nlohmann::json::parse(ReadBytes(fs::path(out.Path()) / "art/kinds/atlas.json"));
    written.insert(atlas["texture"].get<std::string>() + ".json");
    for (const auto& sprite : atlas["sprites"])
        for (const auto& key : sprite["documents"])
            written.insert(key.get<std::string>() + ".json");
    std::set<std::string> shipped;
    for (const auto& file : fs::directory_iterator(assets / "gameplay" / "kinds")) {
        shipped.insert("gameplay/kinds/" + file.path().filename().string());
    }
    for (const auto& file : fs::directory_iterator(assets)) {
        const auto name = file.path().filename().string();
        if (name.rfind("Level_", 0) == 0) shipped.insert(name);
    }
    for (const auto& name : shipped) EXPECT_TRUE(written.count(name)) << name << " is stale";
}

}  // namespace
}  // namespace pev
