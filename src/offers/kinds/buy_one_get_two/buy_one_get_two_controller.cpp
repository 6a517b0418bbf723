/*
 * Accepts the purchase of the current tier's paid package and records it in the saved state, and
 * stores the tier at which the offer starts.
 */
#include "offers/kinds/buy_one_get_two/buy_one_get_two_controller.h"

#include <typeinfo>

#include "offers/core/offer_kind_names.h"
#include "offers/core/offers_popup_names.h"

namespace pev {

const OfferType& BuyOneGetTwoController::GetOfferType() const {
    static const OfferType type{typeid(BuyOneGetTwoController), OfferKindNames::BuyOneGetTwo};
    return type;
}

bool BuyOneGetTwoController::CanPurchaseSucceeded(const std::string& productID) {
    auto product = _converter->GetOfferProduct(_tierManager->TierLevel());
    // A tier without a package gives a null product, so the purchase is refused.
    return product && product->ProductID() == productID;
}

void BuyOneGetTwoController::OnPurchaseSucceededActions() {
    offersDataModel->SetPurchased(true);
    // Marks only the paid step; the model's own `_purchased` waits for the free rewards' claim.
    _model->OnBuyOneGetTwoPurchaseSuccess();
}

std::string BuyOneGetTwoController::PopupName() const {
    return OffersPopupNames::OffersBuyOneGetTwoPopupName;
}

void BuyOneGetTwoController::Reset() {
    // Stored before the base reset because StoreStartTier raises no change event itself.
    _model->StoreStartTier(_tierManager->TierLevel());
    OfferKindController::Reset();
}

}  // namespace pev
