/*
 * Assembles the battle pass's map button in code from the shared feature button parts, then adds
 * its tint, claim label, timer and click listener. A separate controller object receives
 * references to the finished pieces and is what the caller gets back. The listener finally joins
 * the map's activator and deactivator lists, which is why the map's button lock has to exist
 * before this runs.
 */
#include "app/scene_builders/battle_pass_map_button_builder.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "app/scene_builders/ui_parts.h"
#include "live_events/battle_pass/map/battle_pass_map_button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

constexpr const char* kNoMapCanvas =
    "BattlePassMapButtonBuilder | The map has no canvas to hold the battle pass's button.";

}  // namespace

// Without a map canvas it returns null before creating any object, so the caller must allow for a
// null controller.
BattlePassMapButtonController* BattlePassMapButtonBuilder::Build(engine::GameObject& sceneContext) {
    engine::RectTransform* canvas = MapFeatureButtonParts::MapCanvas(sceneContext, kNoMapCanvas);
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts = MapFeatureButtonParts::Build(*canvas, kButtonName, "Timer");
    // At the top of the right column, above the star chest.
    parts.AnchorRight(-130.0f, 450.0f);
    parts.root->GetComponent<engine::Image>()->SetColor({0.8f, 0.72f, 1.0f, 1.0f});
    auto* claimText = MapFeatureButtonParts::Child("ClaimText", *parts.root, false);
    auto* claimLabel = MapFeatureButtonParts::DarkText(claimText->AddComponent<engine::Text>());
    claimLabel->SetRaycastTarget(false);
    UiParts::Localized(claimLabel, "Claim")->SetText("Claim");
    auto* timerText = parts.timerText;
    parts.timer->AddComponent<BattlePassTimer>(
        [&](BattlePassTimer& t) { t._timerText = timerText; });
    auto* listener = parts.root->AddComponent<BattlePassMapButtonListener>(
        [&](BattlePassMapButtonListener& l) { l._button = parts.button; });
    // On an object of its own that stays active: it shows the button when a pass starts.
    auto* controller =
        engine::GameObject::Create(kControllerName)
            ->AddComponent<BattlePassMapButtonController>([&](BattlePassMapButtonController& c) {
                // The two members named `_timerText` hold different things: the BattlePassTimer
                // above gets the text component, while the controller gets the whole timer object.
                c._mapButtonInOut = parts.inOut;
                c._buttonParent = parts.root;
                c._notifGroup = parts.badge;
                c._notifCountText = parts.badgeText;
                c._progressBar = parts.fill;
                c._claimGroup = parts.claim;
                c._timerText = parts.timer;
                c._claimText = claimText;
            });

    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    // The same listener goes into both lists. In the deactivator's alone, the button could be
    // locked with the others but not released with them.
    if (mapUi->_buttonActivator) mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi->_buttonDeactivator) mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);
    return controller;
}

}  // namespace pev
