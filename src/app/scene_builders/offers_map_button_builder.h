#pragma once

namespace pev {

namespace engine {
class GameObject;
}
class OffersMapButtonController;

// The running offer's map button holder: an empty parent on the map page, hidden until the
// holder places the kind's button there ("OffersMapButton").
struct OffersMapButtonBuilder {
    static constexpr const char* kParentName = "OffersMapButtonParent";
    static constexpr const char* kControllerName = "OffersMapButtonController";

    // After the pager (its map page) is built.
    static OffersMapButtonController* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
