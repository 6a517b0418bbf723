#pragma once

#include "platform/engine/game_object.h"

namespace pev {

class GameBottomBarUI;

// The level's bottom bar: Undo, Magnet, Freeze and Mix buttons on a canvas of their own, each
// with its lock (above the button, so a locked booster takes no tap), count, free banner and
// buy popup, and the bar's installers on the scene context's object.
struct LevelBottomBarBuilder {
    static constexpr const char* kCanvasName = "BottomBarCanvas";
    static constexpr const char* kBarName = "bottomBoostersBar";
    static constexpr int kSortingOrder = 5;

    static GameBottomBarUI* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
