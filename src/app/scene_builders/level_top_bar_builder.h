#pragma once

#include "platform/engine/game_object.h"

namespace pev {

class GameTopBarUI;

// The level screen's top bar: an overlay canvas beneath the popups with the shipped top bar
// view, and on the scene context's object the installers of the top bar and the goals (the
// goal views go under the view's "GoalParent"). Call it before the context component is
// added. Stable node names for the scene's other anchors: "LevelTimer", "TimerIcon",
// "SpecialItemCounter" and the empty slot "CoinBarAnchor".
struct LevelTopBarBuilder {
    static constexpr const char* kCanvasName = "LevelCanvas";
    static constexpr const char* kTopBarKey = "gameplay/LevelTopBar";
    static constexpr const char* kTopBarName = "LevelTopBar";
    static constexpr const char* kGoalViewKey = "gameplay/GoalView";
    static constexpr const char* kGoalParentName = "GoalParent";
    static constexpr int kSortingOrder = 10;
    static constexpr const char* kNoTopBar =
        "LevelTopBarBuilder | The top bar template 'gameplay/LevelTopBar' is missing or has no "
        "GameTopBarUI; the level has no timer view.";

    // The top bar's view, or null (logged) when its template is missing.
    static GameTopBarUI* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
