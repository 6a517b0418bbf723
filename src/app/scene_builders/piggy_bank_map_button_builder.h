#pragma once

namespace pev {

namespace engine {
class GameObject;
}
class PiggyBankMapButtonController;

// The piggy bank's map button "PiggyBankMapButton", hidden until its controller shows it: the
// step bar, the "!" badge, the claim and finished looks, the countdown and the arrival icon;
// listed with the map's feature buttons so a locked map run locks it too.
struct PiggyBankMapButtonBuilder {
    static constexpr const char* kButtonName = "PiggyBankMapButton";
    static constexpr const char* kControllerName = "PiggyBankMapButtonController";

    // After the pager (its map canvas) and the map's button lock are built.
    static PiggyBankMapButtonController* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
