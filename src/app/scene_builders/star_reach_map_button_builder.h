#pragma once

namespace pev {

namespace engine {
class GameObject;
}
class StarReachMapButtonController;

// The star track's map button at MapCanvas/StarReachMapButton, hidden until its controller
// shows it: the bar toward the next star chest, the claim mark and the arrival icon; a tap
// opens "Popup_StarReach".
struct StarReachMapButtonBuilder {
    static constexpr const char* kButtonName = "StarReachMapButton";
    static constexpr const char* kControllerName = "StarReachMapButtonController";

    // After the pager (its map canvas) and the map's button lock are built.
    static StarReachMapButtonController* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
