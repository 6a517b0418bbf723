#pragma once

#include "foundation/scenes/level_scene_names.h"

namespace pev {

// The game's scene names, compared exactly.
struct SceneNames {
    static constexpr const char* Main = "Main";  // the boot scene
    static constexpr const char* Map = "Map";    // the default target
    // The level scene's two names; LevelSceneNames::IsLevelScene accepts both.
    static constexpr const char* Game = LevelSceneNames::Game;                // from the map
    static constexpr const char* LevelCommon = LevelSceneNames::LevelCommon;  // next level, retry
    static constexpr const char* ConceptPreview = "ConceptPreview";  // a room preview, additive
};

}  // namespace pev
