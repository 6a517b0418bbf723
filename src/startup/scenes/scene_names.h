#pragma once

#include <string_view>

namespace pev {

// The game's scene names, compared exactly.
struct SceneNames {
    static constexpr const char* Main = "Main";  // the boot scene
    static constexpr const char* Map = "Map";    // the default target
    static constexpr const char* Game = "Game";  // the level scene, as SceneListener tests it
    static constexpr const char* LevelCommon = "LevelCommon";        // the next level and a retry
    static constexpr const char* ConceptPreview = "ConceptPreview";  // a room preview, additive

    // A level plays in either scene: a retry or the next level opens "LevelCommon", and it
    // must behave like a level opened from the map.
    static constexpr bool IsLevelScene(std::string_view name) {
        return name == Game || name == LevelCommon;
    }
};

}  // namespace pev
