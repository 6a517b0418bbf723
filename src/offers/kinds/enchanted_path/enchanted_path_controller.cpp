/*
 * Runs a path whose paid step is chosen by the model's inner tier, not directly by the player's
 * tier level. An accepted purchase updates the model and advances the step progress by one; a
 * reset puts the path back to its start.
 */
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"

#include <typeinfo>

#include "offers/core/offer_kind_names.h"
#include "offers/core/offers_popup_names.h"

namespace pev {

const OfferType& EnchantedPathController::GetOfferType() const {
    static const OfferType type{typeid(EnchantedPathController), OfferKindNames::EnchantedPath};
    return type;
}

bool EnchantedPathController::CanPurchaseSucceeded(const std::string& productID) {
    // After a reset the inner tier equals the player's tier level, and the model may then move it
    // with purchases.
    auto product = _converter->GetOfferProduct(_model->CurrentInnerTier());
    return product && product->ProductID() == productID;
}

void EnchantedPathController::OnPurchaseSucceededActions() {
    offersDataModel->SetPurchased(true);
    _model->OnEnchantedPurchaseSuccess(*_tierManager);
    _model->SetCurrentStepProgress(_model->CurrentStepProgress() + 1);
}

std::string EnchantedPathController::PopupName() const {
    return OffersPopupNames::OffersEnchantedPathPopupName;
}

void EnchantedPathController::Reset() {
    // Read once, so the start tier and the inner tier begin equal.
    const int tier = _tierManager->TierLevel();
    _model->SetCurrentEnchantedPathStartTier(tier);
    _model->SetCurrentInnerTier(tier);
    _model->SetCurrentEventTier(0);
    _model->SetCurrentStepProgress(0);
    OfferKindController::Reset();
}

bool EnchantedPathController::IsAvailable() {
    const bool running = IsTheRunningOffer();
    return running && IsActive() && IsAtRightLevelForOffer();
}

std::string EnchantedPathController::GetOfferProductID(int orderNumber) const {
    const auto* step = _converter->GetOfferStep(orderNumber);
    // A step beyond the path and a free step both give "".
    if (!step || !step->IsPaid()) return "";
    return step->TieredOffer.TieredOffer.ProductID.GetProductID();
}

}  // namespace pev
