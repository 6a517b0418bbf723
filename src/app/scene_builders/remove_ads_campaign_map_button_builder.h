#pragma once

namespace pev {

namespace engine {
class GameObject;
}

class RemoveAdsCampaignMapButtonController;

// The remove-ads campaign's button on the map page, with its countdown; hidden until its
// controller finds it due.
struct RemoveAdsCampaignMapButtonBuilder {
    static constexpr const char* kControllerName = "RemoveAdsCampaignMapButtonController";
    static constexpr const char* kButtonName = "RemoveAdsCampaignButton";
    static RemoveAdsCampaignMapButtonController* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
