#pragma once

namespace pev {

namespace engine {
class GameObject;
}
class CrossPromoMapButtonController;

// The cross promotion's map button at MapCanvas/CrossPromoMapButton: the promoted game's art,
// the click that opens "Popup_CrossPromo", and the controller that shows it.
struct CrossPromoMapButtonBuilder {
    static constexpr const char* kButtonName = "CrossPromoMapButton";
    static constexpr const char* kControllerName = "CrossPromoMapButtonController";
    static CrossPromoMapButtonController* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
