#pragma once

#include <vector>

namespace pev {

namespace engine {
class GameObject;
}
class PlatformController;
class PlatformPiece;

// The holder bar of the level scene: seven slots whose OrderIDs rise from left to right,
// each with its mesh and the anchor its item rests on, plus the bar's installers on the
// scene context.
struct LevelHolderBar {
    static constexpr int kSlotCount = 7;
    static constexpr float kSlotSpacing = 1.15f;
    static constexpr const char* kRootName = "HolderBar";
    static constexpr const char* kSlotSettingsKey = "gameplay/board/PlatformPieceVisualSettings";

    engine::GameObject* root = nullptr;
    PlatformController* controller = nullptr;
    std::vector<PlatformPiece*> pieces;

    // Builds under `parent` (the play area's bar object) or under a new root "HolderBar".
    static LevelHolderBar Build(engine::GameObject& context, engine::GameObject* parent = nullptr);
};

}  // namespace pev
