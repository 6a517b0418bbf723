/*
 * Lets map objects react when a concept preview starts or its close button is pressed. The base
 * class subscribes to both signals and passes them to two methods that the derived classes define,
 * one switching a set of raycasters and the other its own object.
 */
#include "meta/screen/on_concept_preview_actions.h"

#include "platform/engine/game_object.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void OnConceptPreviewActions::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
    subscriptions_.Add(_signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewStarted>(
        [this] { OnConceptPreviewStarted(); }));
    subscriptions_.Add(
        _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewCloseButtonPressed>(
            [this] { OnConceptPreviewClosed(); }));
}

// The listeners last until destruction, because an object that was deactivated for the preview
// must still hear the close signal to come back.
void OnConceptPreviewActions::OnDestroy() {
    subscriptions_.Clear();
}

void OnConceptPreviewActionsCanvasRaycast::SetEnabled(bool enabled) {
    for (const auto& raycaster : _mapCanvasGraphicRaycaster) {
        if (raycaster) raycaster->SetEnabled(enabled);
    }
}

void OnConceptPreviewActionsCanvasRaycast::OnConceptPreviewStarted() {
    SetEnabled(false);
}
void OnConceptPreviewActionsCanvasRaycast::OnConceptPreviewClosed() {
    SetEnabled(true);
}

void OnConceptPreviewActionsSetActive::OnConceptPreviewStarted() {
    // With the flag false the object is hidden during the preview and shown after it; with true it
    // is the other way round.
    gameObject()->SetActive(_setActiveOnStart);
}

void OnConceptPreviewActionsSetActive::OnConceptPreviewClosed() {
    gameObject()->SetActive(!_setActiveOnStart);
}

}  // namespace pev
