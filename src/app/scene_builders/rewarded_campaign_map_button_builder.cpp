/*
 * Builds the campaign's map button from the shared MapFeatureButtonParts and adds what is special
 * to it: a background, a label, two timer components and a tap listener. Without a map canvas
 * Build returns null and creates nothing. The finished parts then go to a controller on a separate
 * object, which decides when they show.
 */
#include "app/scene_builders/rewarded_campaign_map_button_builder.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "live_features/rewarded_campaign/map/rewarded_campaign_map_button.h"
#include "live_features/rewarded_campaign/timers/rewarded_campaign_timers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

constexpr const char* kNoCampaignCanvas =
    "RewardedCampaignMapButtonBuilder | The map has no canvas to hold the rewarded campaign's "
    "button.";

}  // namespace

RewardedCampaignPopupMapButtonController* RewardedCampaignMapButtonBuilder::Build(
    engine::GameObject& sceneContext) {
    engine::RectTransform* canvas =
        MapFeatureButtonParts::MapCanvas(sceneContext, kNoCampaignCanvas);
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts =
        MapFeatureButtonParts::Build(*canvas, kButtonName, "TimerGroup");
    // On the left, below the middle: clear of the level button and the other features.
    parts.AnchorLeft(130.0f, -120.0f);
    // Relies on MapFeatureButtonParts::Build having put an Image on the root.
    parts.root->GetComponent<engine::Image>()->SetColor({1.0f, 0.8f, 0.35f, 1.0f});

    // The campaign's background first, so the button's texts lie above it.
    auto* background = parts.AddBackground();
    background->AddComponent<RewardedCampaignMapButtonBgInitializer>(
        [&](RewardedCampaignMapButtonBgInitializer& b) {
            // The component is given its own object's transform as the parent, so background
            // content belongs under this object and stays behind the label added next.
            b.parentBackgroundTransform = background->transform();
        });
    parts.AddLabel("Gift", "Label_Gift");

    auto* timerText = parts.timerText;
    parts.timer->AddComponent<RewardedCampaignTimer>(
        [&](RewardedCampaignTimer& t) { t._timerText = timerText; });
    // Enabled by the controller with the button, so it reads the window afresh.
    auto* countdown = parts.timer->AddComponent<RewardedWhileActiveDurationTimer>();
    // Only this component is switched off; the RewardedCampaignTimer on the same object, which
    // holds the text, stays enabled.
    countdown->SetEnabled(false);
    auto* listener = parts.root->AddComponent<RewardedCampaignMapButtonListener>(
        [&](RewardedCampaignMapButtonListener& l) { l._button = parts.button; });
    MapFeatureButtonParts::ListWithMapButtons(sceneContext, listener);

    // The controller has its own object outside the button, so hiding the button's root does not
    // stop it.
    return engine::GameObject::Create(kControllerName)
        ->AddComponent<RewardedCampaignPopupMapButtonController>(
            [&](RewardedCampaignPopupMapButtonController& c) {
                c.mapButtonObject = parts.root;
                c.activeTimer = countdown;
            });
}

}  // namespace pev
