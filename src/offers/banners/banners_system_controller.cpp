/*
 * Chooses the banner pair for the current level and passes banner activity on to subscribers. The
 * level type comes from the hard level data and the price from the purchase flag and the view
 * count, unless a forced test pair overrides both. Reports go straight to the subscribed handlers
 * and are not stored here.
 */
#include "offers/banners/banners_system_controller.h"

namespace pev {

BannersType BannersSystemController::GetLevelType() const {
    if (!_hardLevelsBaseSo) return BannersType::Normal;
    if (_hardLevelsBaseSo->IsCurrentLevelHard()) return BannersType::HardLevel;
    if (_hardLevelsBaseSo->IsCurrentLevelSuperHard()) return BannersType::VeryHardLevel;
    return BannersType::Normal;
}

BannerTypeModel BannersSystemController::GetCurrentBannerTypeModel() const {
    // Neither a purchase nor the view count changes a forced pair; it holds until
    // CloseTestUserSettings clears the flag.
    if (_isGetCurrentBannerTypeModelRequestComesFromTestUser) return _testUserBannerTypeModel;
    // Views 0 and 1 give the high price and 2 the low one; a missing model or a purchase gives the
    // high price at any count.
    const bool high = !_bannersDataModel || _bannersDataModel->IsBought() ||
                      _bannersDataModel->NumberOfViews() <= 1;
    return BannerTypeModel(GetLevelType(),
                           high ? BannersPriceType::HighPrice : BannersPriceType::LowPrice);
}

void BannersSystemController::ChangeCurrentTypeForTestUser(const BannerTypeModel& model) {
    _testUserBannerTypeModel = model;
    _isGetCurrentBannerTypeModelRequestComesFromTestUser = true;
    // Pair and flag are set before this, so a handler that asks for the current pair already gets
    // the forced one.
    onChangeCurrentTypeForTestUser_.Invoke(model);
}

void BannersSystemController::SendPopupOpenEvent(const std::string& source,
                                                 const BannerTypeModel& model) {
    if (onBannerPopupOpen_.Count() > 0) onBannerPopupOpen_.Invoke(source, model);
}

void BannersSystemController::SendPopupClickEvent(const std::string& source,
                                                  const BannerTypeModel& model) {
    if (onBannerPopupClick_.Count() > 0) onBannerPopupClick_.Invoke(source, model);
}

void BannersSystemController::SetEventAnalyticAdditionalParameters(const std::string& source,
                                                                   const BannerTypeModel& model) {
    if (onBannerSetAdditionalParameters_.Count() > 0)
        onBannerSetAdditionalParameters_.Invoke(source, model);
}

void BannersSystemController::ControlAndSetNumberOfView() {
    if (!_bannersDataModel || _bannersDataModel->IsBought()) return;
    // Counts from 0 to 1 to 2 and then stops; 2 is the first count that gives the low price.
    if (_bannersDataModel->NumberOfViews() <= 1)
        _bannersDataModel->SetNumberOfViews(_bannersDataModel->NumberOfViews() + 1);
}

}  // namespace pev
