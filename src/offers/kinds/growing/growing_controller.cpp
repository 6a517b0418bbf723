/*
 * Runs the growing offer on the start tier kept in the model: Reset saves it from the tier
 * manager, and the purchase check and the package count read that saved value. A purchase marks
 * the shared offer state at once, but the model's own flag only when the series is complete.
 */
#include "offers/kinds/growing/growing_controller.h"

#include <typeinfo>

#include "offers/core/offer_kind_names.h"
#include "offers/core/offers_popup_names.h"

namespace pev {

const OfferType& GrowingController::GetOfferType() const {
    static const OfferType type{typeid(GrowingController), OfferKindNames::Growing};
    return type;
}

bool GrowingController::CanPurchaseSucceeded(const std::string& productID) {
    return SellsProduct(_converter->GetOfferProductList(_model->CurrentGrowingStartTier()),
                        productID);
}

int GrowingController::GetCurrentTierGrowingOfferProductCount() const {
    return static_cast<int>(
        _converter->GetOfferProductList(_model->CurrentGrowingStartTier()).size());
}

void GrowingController::OnPurchaseSucceededActions() {
    offersDataModel->SetPurchased(true);
    const int count = GetCurrentTierGrowingOfferProductCount();
    _model->OnGrowingOfferPurchaseSuccess(count);
}

std::string GrowingController::PopupName() const {
    return OffersPopupNames::OffersGrowingPopupName;
}

void GrowingController::Reset() {
    // Comes before the base reset because StoreStartTier raises no change event itself.
    _model->StoreStartTier(_tierManager->TierLevel());
    OfferKindController::Reset();
}

}  // namespace pev
