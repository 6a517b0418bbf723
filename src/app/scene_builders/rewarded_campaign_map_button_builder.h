#pragma once

namespace pev {

namespace engine {
class GameObject;
}

class RewardedCampaignPopupMapButtonController;

// The rewarded campaign's button on the map canvas with its window countdown and its
// campaign's background; hidden until its controller finds the campaign offerable.
struct RewardedCampaignMapButtonBuilder {
    static constexpr const char* kButtonName = "RewardedCampaignMapButton";
    static constexpr const char* kControllerName = "RewardedCampaignMapButtonController";
    static RewardedCampaignPopupMapButtonController* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
