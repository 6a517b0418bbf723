/*
 * Runs a table of scene names through the level-scene check, which must match whole names with
 * exact case: "game", "GameScene" and "BonusGameRoom" are all refused.
 */
#include "foundation/scenes/level_scene_names.h"

#include <gtest/gtest.h>

namespace pev {
namespace {

TEST(LevelSceneNamesTest, BothNamesOfTheLevelSceneAndNothingElse) {
    const struct {
        const char* name;
        bool level;
    } cases[] = {{"Game", true},  {"LevelCommon", true}, {"Map", false}, {"Main", false},
                 {"game", false}, {"GameScene", false},  {"", false},    {"BonusGameRoom", false}};
    for (const auto& c : cases) EXPECT_EQ(LevelSceneNames::IsLevelScene(c.name), c.level) << c.name;
}

}  // namespace
}  // namespace pev
