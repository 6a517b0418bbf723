/*
 * Changes the kind's saved state, each time copying the old values first so that listeners of the
 * change event get both the new and the previous state.
 */
#include "offers/kinds/traditional/traditional_data_model.h"

namespace pev {

void TraditionalDataModel::ResetData(OffersDataModel& offersDataModel,
                                     OffersNotificationDataModel& offersNotificationDataModel,
                                     std::string_view type, std::int64_t startUnixSecond,
                                     std::int64_t finishUnixSecond) {
    const TraditionalDataModel backup = Copy();
    // Qualified because the override hides the base overload that also takes the new data and the
    // backup.
    OfferTypeDataModel::ResetData(offersDataModel, offersNotificationDataModel, *this, backup, type,
                                  startUnixSecond, finishUnixSecond);
}

void TraditionalDataModel::OnPurchaseSuccess() {
    const TraditionalDataModel backup = Copy();
    _purchased = true;
    OnChangedInvoke(*this, backup);
}

}  // namespace pev
