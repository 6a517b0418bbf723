#pragma once

namespace pev {

namespace engine {
class GameObject;
}
class EndlessTreasureMapButtonController;

// The endless treasure's map button, hidden until its controller shows it: the countdown,
// the badge of a free current step and the background of the active layout; listed with the
// map's feature buttons so a locked map run locks it too.
struct EndlessTreasureMapButtonBuilder {
    static constexpr const char* kButtonName = "EndlessTreasureMapButton";
    static constexpr const char* kControllerName = "EndlessTreasureMapButtonController";
    static constexpr const char* kBgHelperKey =
        "live_features/endless_treasure/EndlessTreasureMapButtonBgHelper";

    // After the pager (its map canvas) and the map's button lock are built.
    static EndlessTreasureMapButtonController* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
