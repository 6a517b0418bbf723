/*
 * Assembles the piggy bank's map button from the shared feature-button parts, adds a finished
 * label, and hands the pieces to a controller on a separate object. The button's listener is also
 * entered in the map UI installer's activator and deactivator lists. Without a map canvas nothing
 * is created and the result is null, so callers have to allow for that.
 */
#include "app/scene_builders/piggy_bank_map_button_builder.h"

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/scene_builders/map_feature_button_parts.h"
#include "app/scene_builders/ui_parts.h"
#include "live_features/piggy_bank/map/piggy_bank_map_button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

PiggyBankMapButtonController* PiggyBankMapButtonBuilder::Build(engine::GameObject& sceneContext) {
    engine::RectTransform* canvas = MapFeatureButtonParts::MapCanvas(
        sceneContext,
        "PiggyBankMapButtonBuilder | The map has no canvas to hold the piggy bank's button.");
    if (!canvas) return nullptr;
    const MapFeatureButtonParts parts = MapFeatureButtonParts::Build(*canvas, kButtonName, "Timer");
    // In the left column, between the remove-ads and the theme's buttons.
    parts.AnchorLeft(130.0f, 290.0f);
    parts.root->GetComponent<engine::Image>()->SetColor({1.0f, 0.72f, 0.85f, 1.0f});
    auto* finished = MapFeatureButtonParts::Child("FinishedGroup", *parts.root, false);
    auto* finishedLabel = MapFeatureButtonParts::DarkText(finished->AddComponent<engine::Text>());
    // Keeps the label out of pointer hits, so that it does not take a tap meant for the button.
    finishedLabel->SetRaycastTarget(false);
    UiParts::Localized(finishedLabel, "Finished")->SetText("Finished");
    auto* timerText = parts.timerText;
    parts.timer->AddComponent<PiggyBankTimer>([&](PiggyBankTimer& t) { t._timerText = timerText; });
    auto* listener = parts.root->AddComponent<PiggyBankMapButtonListener>(
        [&](PiggyBankMapButtonListener& l) { l._button = parts.button; });
    // On an object of its own that stays active: it shows the button when a bank starts.
    auto* controller =
        engine::GameObject::Create(kControllerName)
            ->AddComponent<PiggyBankMapButtonController>([&](PiggyBankMapButtonController& c) {
                c._mapButtonInOut = parts.inOut;
                c._buttonParent = parts.root;
                c._notifGroup = parts.badge;
                c._notifText = parts.badgeText;
                c._progressBar = parts.fill;
                c._claimGroup = parts.claim;
                c._finishedGroup = finished;
                // This takes the whole countdown object, the one that carries PiggyBankTimer; the
                // text component itself went to that timer above.
                c._timerText = parts.timer;
            });

    auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>();
    // The same listener goes into both lists, so the button follows the other feature buttons in
    // being switched off and on again. Each list is checked by itself: if only one exists, the
    // listener is still entered there.
    if (mapUi && mapUi->_buttonActivator)
        mapUi->_buttonActivator->mapButtons.emplace_back(listener);
    if (mapUi && mapUi->_buttonDeactivator)
        mapUi->_buttonDeactivator->mapButtons.emplace_back(listener);
    return controller;
}

}  // namespace pev
