/*
 * Answers the shared offer flow's questions for the kind with one package per tier: its type,
 * whether a product is its own, and what a purchase changes.
 */
#include "offers/kinds/traditional/traditional_controller.h"

#include <typeinfo>

#include "offers/core/offer_kind_names.h"
#include "offers/core/offers_popup_names.h"

namespace pev {

const OfferType& TraditionalController::GetOfferType() const {
    static const OfferType type{typeid(TraditionalController), OfferKindNames::Traditional};
    return type;
}

bool TraditionalController::CanPurchaseSucceeded(const std::string& productID) {
    // Looks only at the current tier, so another tier's product ID gives false, as does a tier
    // without a package.
    auto product = _converter->GetOfferProduct(_tierManager->TierLevel());
    return product && product->ProductID() == productID;
}

void TraditionalController::OnPurchaseSucceededActions() {
    // The shared record is marked before the kind's model raises its change event.
    offersDataModel->SetPurchased(true);
    _model->OnPurchaseSuccess();
}

std::string TraditionalController::PopupName() const {
    return OffersPopupNames::OffersTraditionalPopupName;
}

}  // namespace pev
