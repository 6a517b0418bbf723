#pragma once

namespace pev {

namespace engine {
class GameObject;
}
class BattlePassMapButtonController;

// The battle pass's map button, hidden until its controller shows it: the step bar, the
// unclaimed badge, the timer and the claim look, the arrival icon; listed with the map's
// feature buttons so a locked map run locks it too.
struct BattlePassMapButtonBuilder {
    static constexpr const char* kButtonName = "BattlePassMapButton";
    static constexpr const char* kControllerName = "BattlePassMapButtonController";

    // After the pager (its map canvas) and the map's button lock are built.
    static BattlePassMapButtonController* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
