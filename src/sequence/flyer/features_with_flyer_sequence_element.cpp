/*
 * Listens for opened popups from construction until Dispose, and latches a flag once the feature's
 * own popup is among them.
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

// PopupName() is pure virtual, so it is asked here per event and not in the constructor, where the
// subclass doesn't exist yet.
void FeaturesWithFlyerSequenceElement::OnPopupOpened(Popup* popup) {
    if (popup && popup->name() == PopupName()) isPopupOpened = true;
}

void FeaturesWithFlyerSequenceElement::Dispose() {
    popupOpenedSubscription_.Reset();
}

}  // namespace pev
