#pragma once

#include "platform/engine/game_object.h"
#include "ui/popup/popup_manager_installer.h"

namespace pev {

// The scene's popup canvas: an overlay canvas above the scene's others, with the popup
// parent and, beneath the windows, the shared background that takes every tap while shown.
// Adds the popup manager's installer, given that parent and background, to the scene
// context's object (before the context component, so it runs with the scene's installers).
struct PopupCanvasBuilder {
    static constexpr const char* kCanvasName = "PopupCanvas";
    static constexpr const char* kParentName = "PopupParent";
    static constexpr const char* kBackgroundKey = "ui/popup/PopupBackground";
    // Above every other canvas a scene builds.
    static constexpr int kSortingOrder = 100;

    static PopupManagerInstaller* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
