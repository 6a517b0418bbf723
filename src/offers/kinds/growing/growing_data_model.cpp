/*
 * Changes the growing offer's progress and reports each change together with a copy taken
 * beforehand. A series purchase raises the order number first and sets the purchased flag only
 * once the count is reached, so the last one raises two changes.
 */
#include "offers/kinds/growing/growing_data_model.h"

namespace pev {

void GrowingDataModel::SetCurrentOrderNumber(std::int32_t value) {
    const GrowingDataModel backup = Copy();
    _currentOrderNumber = value;
    OnChangedInvoke(*this, backup);
}

void GrowingDataModel::SetGrowingOfferUIOrder(std::int32_t value) {
    const GrowingDataModel backup = Copy();
    _growingOfferUIOrder = value;
    OnChangedInvoke(*this, backup);
}

void GrowingDataModel::SetCurrentGrowingStartTier(std::int32_t value) {
    const GrowingDataModel backup = Copy();
    _currentGrowingStartTier = value;
    OnChangedInvoke(*this, backup);
}

void GrowingDataModel::ResetData(OffersDataModel& offersDataModel,
                                 OffersNotificationDataModel& offersNotificationDataModel,
                                 std::string_view type, std::int64_t startUnixSecond,
                                 std::int64_t finishUnixSecond) {
    // Taken before the two setters, which raise change events of their own, so that the base reset
    // still receives the old counters. The start tier is left alone here, as the controller has
    // already stored the new one.
    const GrowingDataModel backup = Copy();
    SetCurrentOrderNumber(0);
    SetGrowingOfferUIOrder(0);
    Base::ResetData(offersDataModel, offersNotificationDataModel, *this, backup, type,
                    startUnixSecond, finishUnixSecond);
}

void GrowingDataModel::OnPurchaseSuccess() {
    const GrowingDataModel backup = Copy();
    _purchased = true;
    OnChangedInvoke(*this, backup);
}

void GrowingDataModel::OnGrowingOfferPurchaseSuccess(int count) {
    SetCurrentOrderNumber(_currentOrderNumber + 1);
    // Compares the number already raised: with a count of 3, the third purchase takes it from 2 to
    // 3 and marks the series bought.
    if (_currentOrderNumber >= count) OnPurchaseSuccess();
}

}  // namespace pev
