/*
 * Changes the saved flags through Change, so that each setter reports the state before and after
 * it. Starting a run clears the flags; claiming the free rewards finishes it.
 */
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data_model.h"

namespace pev {

void BuyOneGetTwoDataModel::SetIsOfferDone(bool value) {
    Change([&] { _isOfferDone = value; });
}
void BuyOneGetTwoDataModel::SetIsFreeConsumableClaimed(bool value) {
    Change([&] { _isFreeConsumableClaimed = value; });
}
void BuyOneGetTwoDataModel::SetIsAnimationDone(bool value) {
    Change([&] { _isAnimationDone = value; });
}

void BuyOneGetTwoDataModel::ResetData(OffersDataModel& offersDataModel,
                                      OffersNotificationDataModel& offersNotificationDataModel,
                                      std::string_view type, std::int64_t startUnixSecond,
                                      std::int64_t finishUnixSecond) {
    // Taken before the setters below, so the base reset receives the state as it was before the
    // flags were cleared.
    const BuyOneGetTwoDataModel backup = Copy();
    SetIsOfferDone(false);
    SetIsFreeConsumableClaimed(false);
    SetIsAnimationDone(false);
    Base::ResetData(offersDataModel, offersNotificationDataModel, *this, backup, type,
                    startUnixSecond, finishUnixSecond);
}

void BuyOneGetTwoDataModel::OnPurchaseSuccess() {
    Change([&] { _purchased = true; });
}

void BuyOneGetTwoDataModel::OnBuyOneGetTwoFreeConsumableClaimed() {
    SetIsFreeConsumableClaimed(true);
    // Two separate changes: a listener to the first sees the claim set while `_purchased` is not
    // yet set by this call.
    OnPurchaseSuccess();
}

}  // namespace pev
