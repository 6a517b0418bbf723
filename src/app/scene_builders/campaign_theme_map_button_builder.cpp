/*
 * Builds the theme campaign's map button from the shared feature button parts and gives it a tint,
 * a background, a label, a sale badge and a click listener. The listener joins the map's button
 * lists, and a controller on an object of its own gets the button's root and the background's
 * transform. That controller is returned, or null if the map has no canvas.
 */
#include "app/scene_builders/campaign_theme_map_button_builder.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "live_features/campaign_theme/views/campaign_theme_views.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

constexpr const char* kNoThemeCanvas =
    "CampaignThemeMapButtonBuilder | The map has no canvas to hold the theme campaign's button.";

}  // namespace

CampaignThemeButton* CampaignThemeMapButtonBuilder::Build(engine::GameObject& sceneContext) {
    engine::RectTransform* canvas = MapFeatureButtonParts::MapCanvas(sceneContext, kNoThemeCanvas);
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts =
        MapFeatureButtonParts::Build(*canvas, kButtonName, "TimerGroup");
    // On the left, between the remove-ads and the rewarded campaign's buttons.
    parts.AnchorLeft(130.0f, 90.0f);
    parts.root->GetComponent<engine::Image>()->SetColor({0.6f, 0.8f, 1.0f, 1.0f});
    engine::GameObject* background = parts.AddBackground();
    parts.AddLabel("Theme", "Label_Theme");
    // The badge is a child of the button's root, offset 60 to the right and 70 up, so it moves and
    // hides with the button.
    auto* sale = MapFeatureButtonParts::Child("Sale", *parts.root, true);
    sale->rectTransform()->SetAnchoredPosition({60.0f, 70.0f});
    sale->AddComponent<CampaignThemeSaleText>();
    auto* listener = parts.root->AddComponent<CampaignThemeMapButtonListener>(
        [&](CampaignThemeMapButtonListener& l) { l._button = parts.button; });

    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    // The manager and each list are checked separately. If one is missing, the button is still
    // built and simply isn't listed there.
    if (mapUi && mapUi->_buttonActivator)
        mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi && mapUi->_buttonDeactivator)
        mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);

    return engine::GameObject::Create(kControllerName)
        ->AddComponent<CampaignThemeButton>([&](CampaignThemeButton& c) {
            c.campaignButton = parts.root;
            c.campaignButtonBgTransform = background->transform();
        });
}

}  // namespace pev
