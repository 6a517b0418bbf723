#pragma once

namespace pev {

namespace engine {
class GameObject;
}
class CampaignThemeButton;

// The theme campaign's map button at MapCanvas/CampaignThemeMapButton: its background node and
// sale badge, the click that opens "Popup_CampaignTheme", and the controller that shows it.
struct CampaignThemeMapButtonBuilder {
    static constexpr const char* kButtonName = "CampaignThemeMapButton";
    static constexpr const char* kControllerName = "CampaignThemeMapButtonController";
    static CampaignThemeButton* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
