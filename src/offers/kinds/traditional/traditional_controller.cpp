#include "offers/kinds/traditional/traditional_controller.h"

#include <typeinfo>

#include "foundation/time/unix_time.h"
#include "offers/core/offer_kind_names.h"
#include "offers/core/offers_popup_names.h"

namespace pev {

void TraditionalController::Initialize(bool isRemaining) {
    SetIsActive(true);
    if (isRemaining)
        SetDateTime(_traditionalDataModel->CurrentOfferStartUtcUnixSeconds(),
                    _traditionalDataModel->CurrentOfferFinishUtcUnixSeconds());
}

void TraditionalController::Reset() {
    _traditionalDataModel->ResetData(
        *offersDataModel, *offersNotificationDataModel, GetOfferType().name,
        Extensions::ToUnixTimeSeconds(StartDate()), Extensions::ToUnixTimeSeconds(FinishDate()));
}

bool TraditionalController::IsAvailable() {
    const bool running = IsTheRunningOffer();
    return running && IsActive() && !_traditionalDataModel->Purchased() && IsAtRightLevelForOffer();
}

const OfferType& TraditionalController::GetOfferType() const {
    static const OfferType type{typeid(TraditionalController), OfferKindNames::Traditional};
    return type;
}

bool TraditionalController::CanPurchaseSucceeded(const std::string& productID) {
    auto product = _traditionalDataConverter->GetOfferProduct(_tierManager->TierLevel());
    return product && product->ProductID() == productID;
}

void TraditionalController::OnPurchaseSucceededActions() {
    offersDataModel->SetPurchased(true);
    _traditionalDataModel->OnPurchaseSuccess();
}

std::string TraditionalController::PopupName() const {
    return OffersPopupNames::OffersTraditionalPopupName;
}

std::int64_t TraditionalController::GetDuration() {
    return RemainingTimeSeconds(_traditionalDataModel->CurrentOfferFinishUtcUnixSeconds());
}

bool TraditionalController::IsActiveInDateRange() {
    return OfferController::IsActiveInDateRange(*_traditionalDataConverter);
}

void TraditionalController::OnPurchaseCompletePopupClaimButtonClick() {
    onClaimButtonClick_.Invoke();
}

}  // namespace pev
