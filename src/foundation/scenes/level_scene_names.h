#pragma once

#include <string_view>

namespace pev {

// The level scene goes by two names: "Game", opened from the map, and "LevelCommon", loaded
// for a retry and the next level. Every rule about "the level scene" asks this one place, so
// a retry behaves like a level opened from the map.
struct LevelSceneNames {
    static constexpr const char* Game = "Game";
    static constexpr const char* LevelCommon = "LevelCommon";

    static constexpr bool IsLevelScene(std::string_view sceneName) {
        return sceneName == Game || sceneName == LevelCommon;
    }
};

}  // namespace pev
