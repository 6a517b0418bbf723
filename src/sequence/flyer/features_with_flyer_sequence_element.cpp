/*
 * Joins two events of a feature: once its popup has been seen opening, PlayMapButtonInOut ends
 * without a flight.
 */
#include "sequence/flyer/features_with_flyer_sequence_element.h"

#include <utility>

namespace pev {

FeaturesWithFlyerSequenceElement::FeaturesWithFlyerSequenceElement(
    std::shared_ptr<PopupManager> popupManager, engine::Ref<MapButton> mapButton)
    : FeatureMapButton(std::move(mapButton)), _popupManager(std::move(popupManager)) {
    if (_popupManager) {
        popupOpenedSubscription_ =
            _popupManager->PopupOpened().Subscribe([this](Popup* popup) { OnPopupOpened(popup); });
    }
}

void FeaturesWithFlyerSequenceElement::OnPopupOpened(Popup* popup) {
    if (popup && popup->name() == PopupName()) isPopupOpened = true;
}

tasks::FrameTask<> FeaturesWithFlyerSequenceElement::PlayMapButtonInOut(
    std::function<bool()> waitWhen) {
    if (isPopupOpened || !FeatureMapButton) co_return;
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    auto landed = CompletionSource.Task();
    // The callback holds its own copy of the source, so a late landing completes the flight it
    // belongs to, not a newer one.
    const bool flying =
        FeatureMapButton->CheckInOut([source = CompletionSource] { source.TrySetResult(); });
    // The condition is asked after the flight has begun; with no condition given, the button flies
    // and the sequence goes on without waiting.
    if (flying && waitWhen && waitWhen()) co_await std::move(landed);
}

void FeaturesWithFlyerSequenceElement::Dispose() {
    popupOpenedSubscription_.Reset();
}

}  // namespace pev
