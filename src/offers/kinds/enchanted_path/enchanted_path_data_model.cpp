/*
 * Writes the enchanted path's saved state and reports each write as a before-and-after pair:
 * Change copies the model, runs the assignment and passes both states to OnChangedInvoke.
 */
#include "offers/kinds/enchanted_path/enchanted_path_data_model.h"

namespace pev {

void EnchantedPathDataModel::SetCurrentEnchantedPathStartTier(std::int32_t value) {
    Change([&] { _currentEnchantedPathStartTier = value; });
}
void EnchantedPathDataModel::SetCurrentStepProgress(std::int32_t value) {
    Change([&] { _currentStepProgress = value; });
}
void EnchantedPathDataModel::SetCurrentEventTier(std::int32_t value) {
    Change([&] { _currentEventTier = value; });
}
void EnchantedPathDataModel::SetCurrentInnerTier(std::int32_t value) {
    Change([&] { _currentInnerTier = value; });
}

void EnchantedPathDataModel::ResetData(OffersDataModel& offersDataModel,
                                       OffersNotificationDataModel& offersNotificationDataModel,
                                       std::string_view type, std::int64_t startUnixSecond,
                                       std::int64_t finishUnixSecond) {
    // The copy has to be taken before the base reset, which receives it as the earlier state next
    // to the live model.
    const EnchantedPathDataModel backup = Copy();
    Base::ResetData(offersDataModel, offersNotificationDataModel, *this, backup, type,
                    startUnixSecond, finishUnixSecond);
}

void EnchantedPathDataModel::OnPurchaseSuccess() {
    Change([&] { _purchased = true; });
}

void EnchantedPathDataModel::OnEnchantedPurchaseSuccess(const TierManager& tierManager) {
    Change([&] {
        // The event tier takes the tier just bought, so it is assigned before the inner tier moves
        // on. With a maximum of 4, buying at inner tier 4 leaves event tier 4 and inner tier 3.
        _currentEventTier = _currentInnerTier;
        _currentInnerTier = _currentInnerTier + 1;
        if (_currentInnerTier > tierManager.MaxTierLevel()) _currentInnerTier = 3;
        _purchased = true;
    });
}

}  // namespace pev
