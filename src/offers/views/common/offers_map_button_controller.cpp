/*
 * Keeps the map button in step with the running offer. Construct subscribes to the offer system's
 * events and then checks the current state once; later events either rebuild the button, close it,
 * or close it only if the offer can no longer be bought. The current button is held in
 * mapButtonInstance_, and its parent object is switched on and off with it.
 */
#include "offers/views/common/offers_map_button_controller.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/object_template.h"

namespace pev {

void OffersMapButtonController::Construct(di::Optional<OfferSystemController> offerSystemController,
                                          std::shared_ptr<di::IInstantiator> instantiator) {
    _offerSystemController = std::move(offerSystemController).Get();
    _instantiator = std::move(instantiator);
    // Drops earlier subscriptions, so that a second Construct does not leave each event handled
    // twice. The handlers capture this, which is why OnDestroy clears the list too.
    subscriptions_.clear();
    if (_offerSystemController) {
        auto& hub = *_offerSystemController;
        subscriptions_.push_back(hub.OnOfferTimerFinished([this] { OnOfferTimerFinished(); }));
        subscriptions_.push_back(hub.OnOfferPurchased([this] { OnOfferPurchased(); }));
        subscriptions_.push_back(hub.OnOfferRestored([this] { OnOfferRestored(); }));
        subscriptions_.push_back(
            hub.OnOfferAnimationDoneAction([this] { OnOfferClaimedAction(); }));
        subscriptions_.push_back(
            hub.OnOfferTestPopupButtonClickedAction([this] { OnOfferTimerFinished(); }));
        subscriptions_.push_back(
            hub.OnAvailabilityControlAction([this] { OnOfferTimerFinished(); }));
    }
    // The events only tell of changes, so an offer that is already running has to be picked up
    // here.
    ControlOfferAvailability();
}

void OffersMapButtonController::ControlOfferAvailability() {
    if (!_offerSystemController) return;
    IOfferController* active = _offerSystemController->GetActiveOfferController();
    if (active == nullptr || !active->IsAvailable()) return;
    OpenCurrentOffer();
}

// Uses _offerSystemController unchecked; ControlOfferAvailability tests it before calling.
void OffersMapButtonController::OpenCurrentOffer() {
    IOfferDataConverter* converter = _offerSystemController->GetActiveOfferDataConverter();
    const engine::ObjectTemplate* buttonTemplate =
        converter ? converter->GetOfferMapButtonTemplate() : nullptr;
    // Tested before the old button is destroyed, so a failure here leaves the present button
    // standing.
    if (buttonTemplate == nullptr || !offersMapButtonParent || !_instantiator) {
        engine::Debug::LogError(
            "OffersMapButtonController | The offer's map button cannot be shown: its template, "
            "its parent or the instantiator is missing.");
        return;
    }
    // One button at a time.
    if (mapButtonInstance_) engine::Object::Destroy(mapButtonInstance_.Get());
    offersMapButtonParent->gameObject()->SetActive(true);
    engine::InstantiateOptions options;
    options.parent = offersMapButtonParent.Get();
    engine::GameObject* instance = _instantiator->InstantiatePrefab(*buttonTemplate, options);
    if (instance) instance->SetName(kInstanceName);
    mapButtonInstance_ = instance;
}

void OffersMapButtonController::CloseOfferMapButton() {
    if (mapButtonInstance_) engine::Object::Destroy(mapButtonInstance_.Get());
    mapButtonInstance_.Reset();
    if (offersMapButtonParent && offersMapButtonParent->gameObject()->activeSelf())
        offersMapButtonParent->gameObject()->SetActive(false);
}

void OffersMapButtonController::OnOfferTimerFinished() {
    // Closing must come first: in the other order the button just made for the next offer would be
    // destroyed.
    CloseOfferMapButton();
    ControlOfferAvailability();
}

void OffersMapButtonController::OnSuccess() {
    if (!_offerSystemController) return;
    IOfferController* active = _offerSystemController->GetActiveOfferController();
    // An offer with two packages left is still available after one sale and keeps its button;
    // after the second sale it is not, and the button goes.
    if (active == nullptr || !active->IsAvailable()) CloseOfferMapButton();
}

}  // namespace pev
