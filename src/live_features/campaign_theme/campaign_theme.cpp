/*
 * Picks the running campaign from a list by the clock and keeps a weekly renewal date for its
 * popup in the saved model. Construct chooses the entry and starts listening for purchases;
 * StartAction later saves a date, or renews it once it has passed. Buying one of the campaign's
 * packages sets a flag that the next renewal clears. UtcNow supplies the time for both the choice
 * and the renewal, so a test user's clock shifts them together.
 */
#include "live_features/campaign_theme/campaign_theme.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_span.h"
#include "platform/engine/debug.h"

namespace pev {

void CampaignTheme::Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                              std::shared_ptr<CampaignThemeDataModel> campaignThemeModel,
                              di::Optional<IAPController<PlayerData>> iapController,
                              std::shared_ptr<CampaignThemeDataSO> campaignThemeDataSo,
                              di::Optional<INetworkTimeManager> networkTimeManager) {
    _coreDataModel = std::move(coreDataModel);
    _campaignThemeModel = std::move(campaignThemeModel);
    _iapController = std::move(iapController).Get();
    _campaignThemeDataSo = std::move(campaignThemeDataSo);
    _networkTimeManager = std::move(networkTimeManager).Get();
    // With no entry running the model is marked inactive but keeps its saved index, so StartAction
    // checks IsActive before it looks the entry up.
    if (_campaignThemeModel) _campaignThemeModel->SetIsActive(SetCurrentCampaignIndex());
    if (_iapController) {
        purchase_ = _iapController->OnPurchaseSucceededAction().Subscribe(
            [this](const IAPControllerBase::ProductPtr& product, double price,
                   const std::string& currency) { OnPurchaseSuccess(product, price, currency); });
    }
}

DateTime CampaignTheme::UtcNow() const {
    // A test user plays on the device clock, or on the time the test panel set.
    if (_coreDataModel && _coreDataModel->IsTestUser()) {
        if (_networkTimeManager) {
            if (const auto mock = _networkTimeManager->MockUtcNow()) return *mock;
        }
        return DeviceClock::UtcNow();
    }
    return _networkTimeManager ? _networkTimeManager->UtcNow() : DeviceClock::UtcNow();
}

bool CampaignTheme::SetCurrentCampaignIndex() {
    if (!_campaignThemeDataSo || !_campaignThemeModel) return false;
    const auto& datas = _campaignThemeDataSo->_datas;
    for (std::size_t i = 0; i < datas.size(); ++i) {
        const CampaignThemeDatas* data = datas[i].Get();
        if (!data) continue;
        // Both bounds are exclusive, and where entries overlap the first in the list wins.
        if (UtcNow() > data->GetStartTime() && UtcNow() < data->GetEndTime()) {
            _campaignThemeModel->SetCurrentCampaignIndex(static_cast<std::int32_t>(i));
            return true;
        }
    }
    return false;
}

const CampaignThemeDatas* CampaignTheme::CurrentCampaign() const {
    if (!_campaignThemeDataSo || !_campaignThemeModel) return nullptr;
    const std::int32_t index = _campaignThemeModel->CurrentCampaignIndex();
    const auto& datas = _campaignThemeDataSo->_datas;
    // The index comes from the model and may not fit the list: -1 or one past the end gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= datas.size()) return nullptr;
    return datas[static_cast<std::size_t>(index)].Get();
}

bool CampaignTheme::IsCurrentLevelValid(const CampaignThemeDatas& campaignData) const {
    // The bound itself is excluded: a ValidLevel of 10 lets the campaign in from level 11.
    return _coreDataModel && campaignData.ValidLevel < _coreDataModel->CurrentLevel();
}

std::int32_t CampaignTheme::CalculateNextRenewDateTime(
    const CampaignThemeDatas& campaignData) const {
    const int today = static_cast<int>(UtcNow().DayOfWeek());
    // Adding 7 keeps the remainder from going negative: RenewDay 1 on day 5 gives (1 - 5 + 7) % 7
    // = 3, and on day 1 it gives 0.
    return (campaignData.RenewDay - today + 7) % 7;
}

void CampaignTheme::CalculateNextPopupTime(std::int32_t renewDay) {
    const DateTime now = UtcNow();
    // Counts from today's midnight, not from now: 3 days asked for at 15:00 ends 57 hours later.
    const DateTime day = DateTime::SpecifyKind(now.Date(), DateTimeKind::Utc).AddDays(renewDay);
    _campaignThemeModel->SetNextPopupDateTime(std::to_string(day.ToUnixSeconds()));
}

void CampaignTheme::ScheduleStep() {
    auto& model = *_campaignThemeModel;
    // A set IsFirstTime means that a date is already saved, and StartAction clears it once that
    // date has passed.
    if (model.IsFirstTime() || model.CanPopupShow()) return;
    if (nextRenewDayCount == 0) {
        model.SetIsFirstTime(true);
        // On the renewal day itself the date is a week ahead, since 0 days would give a midnight
        // already past and renew at every check.
        CalculateNextPopupTime(7);
    } else if (nextRenewDayCount >= 1) {
        model.SetIsFirstTime(true);
        CalculateNextPopupTime(nextRenewDayCount);
    }
}

void CampaignTheme::StartAction() {
    if (!_campaignThemeModel || !_campaignThemeModel->IsActive()) return;
    const CampaignThemeDatas* current = CurrentCampaign();
    if (!current || !IsCurrentLevelValid(*current)) return;
    nextRenewDayCount = CalculateNextRenewDateTime(*current);
    ScheduleStep();
    auto& model = *_campaignThemeModel;
    // Still unset when CanPopupShow held the scheduling back, and then there is no date to check.
    if (!model.IsFirstTime()) return;
    const std::string& text = model.NextPopupDateTime();
    std::int64_t next = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), next);
    // The whole text has to be a number: "12ab" parses as 12 but stops early and is refused, as is
    // an empty text.
    if (error != std::errc() || end != text.data() + text.size()) {
        // An unreadable instant counts as passed, so a fresh one is scheduled.
        engine::Debug::LogError("CampaignTheme | The saved renewal '" + text + "' is no number.");
        next = 0;
    }
    remainingSeconds_ = next - UtcNow().ToUnixSeconds();
    if (remainingSeconds_ > 0) return;
    // ScheduleStep returns early while either of the first two flags is set, so both are cleared
    // before it is called again to save the next date.
    model.SetIsFirstTime(false);
    model.SetCanPopupShow(false);
    model.SetHasPlayerBought(false);
    ScheduleStep();
}

void CampaignTheme::OnPurchaseSuccess(const IAPControllerBase::ProductPtr& product, double,
                                      const std::string&) {
    try {
        if (!_campaignThemeModel || _campaignThemeModel->CurrentCampaignIndex() == -1 || !product)
            return;
        const CampaignThemeDatas* current = CurrentCampaign();
        // Thrown only to reach the handler below, which logs it and keeps it from the store's
        // event.
        if (!current) throw std::out_of_range("the current campaign index is outside the list");
        const std::string& id = product->ProductID();
        const auto* big = current->BigPackageProductSO.Get();
        const auto* small = current->SmallPackageProductSO.Get();
        if ((big && big->ProductID() == id) || (small && small->ProductID() == id)) {
            _campaignThemeModel->SetHasPlayerBought(true);
            // One matching purchase ends the listening; other products leave it on.
            purchase_.Reset();
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kPurchaseException, e.what())));
    }
}

}  // namespace pev
