#pragma once

namespace pev {

// The content keys of the shipped level tutorials, for the scene parts that name them.
struct LevelTutorialKeys {
    static constexpr const char* kLevel1 = "tutorial/Level1Tutorial";
    // The unlock tutorials of the bottom boosters, by the booster's number (1 undo .. 4 mix).
    static constexpr const char* kUndo = "tutorial/UndoTutorial";
    static constexpr const char* kMagnet = "tutorial/MagnetTutorial";
    static constexpr const char* kFreeze = "tutorial/FreezeTutorial";
    static constexpr const char* kMix = "tutorial/MixTutorial";
};

}  // namespace pev
