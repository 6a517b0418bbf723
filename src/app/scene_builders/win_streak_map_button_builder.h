#pragma once

namespace pev {

namespace engine {
class GameObject;
}
class WinStreakMapButtonUI;

// The win streak's map button, hidden until its controller shows it: the rung bar, the
// unclaimed badge, the timer and claim states, the balloons, the arrival icon; listed with
// the map's feature buttons so a locked map run locks it too.
struct WinStreakMapButtonBuilder {
    static constexpr const char* kButtonName = "WinStreakMapButton";
    static constexpr const char* kControllerName = "WinStreakMapButtonController";

    // After the pager (its map canvas) and the map's button lock are built.
    static WinStreakMapButtonUI* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
