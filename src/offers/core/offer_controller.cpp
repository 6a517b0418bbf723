/*
 * Gives the offer kinds their shared date, clock and level logic and passes analytics events on to
 * subscribers. Every time check here reads the clock through GetNow, so a query such as the
 * remaining time can also turn the kind inactive. The start and finish dates are set from a
 * matching configured range, from stored Unix seconds or from the test popup.
 */
#include "offers/core/offer_controller.h"

#include <utility>

#include "foundation/time/checked_utc_now.h"
#include "foundation/time/unix_time.h"
#include "platform/base/time_span.h"
#include "platform/engine/debug.h"

namespace pev {

OfferController::OfferController(
    std::shared_ptr<TierManager> tierManager,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsContainerRemoteInitializer,
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<OffersDataModel> offersDataModel,
    std::shared_ptr<OffersNotificationDataModel> offersNotificationDataModel)
    : _tierManager(std::move(tierManager)),
      _dateTimeNowProvider(std::move(dateTimeNowProvider)),
      _tutorialsContainerRemoteInitializer(std::move(tutorialsContainerRemoteInitializer)),
      _coreDataModel(std::move(coreDataModel)),
      offersNotificationDataModel(std::move(offersNotificationDataModel)),
      offersDataModel(std::move(offersDataModel)) {}

DateTime OfferController::GetNow() {
    const CheckedUtcNow clock = CheckedUtcNow::Read(_dateTimeNowProvider.get());
    // SetIsActive is left to the derived kind, so its override runs in the middle of whichever
    // time check asked for the clock.
    if (!clock.ok) SetIsActive(false);
    return clock.now;
}

bool OfferController::IsActiveInDateRange(IOfferDataConverter& converter) {
    // List order decides between overlapping ranges. When none holds, the previous start and
    // finish dates stay as they were.
    for (const auto& range : converter.GetDateRangeList()) {
        // A plain half-open window: offers do not repeat yearly.
        const DateTimeUtcRange window(range.utcDateRange.Start(), range.utcDateRange.End(), false);
        if (window.ContainsUtc(DateTime::SpecifyKind(GetNow(), DateTimeKind::Utc))) {
            SetStartDate(window.Start());
            SetFinishDate(window.End());
            return true;
        }
    }
    return false;
}

void OfferController::SetDateTime(std::int64_t startUnix, std::int64_t finishUnix) {
    SetStartDate(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(startUnix));
    SetFinishDate(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(finishUnix));
}

std::int64_t OfferController::RemainingTimeSeconds(std::int64_t value) {
    // Zero at the exact second of `value` and negative after it: a value of 1000 read at 1003
    // gives -3.
    return value - Extensions::ToUnixTimeSeconds(GetNow());
}

bool OfferController::IsAtRightLevelForOffer() const {
    // Before the schedule has been read there is no level to compare with: stay closed.
    auto schedule = _tutorialsContainerRemoteInitializer
                        ? _tutorialsContainerRemoteInitializer->CurrentData()
                        : nullptr;
    if (!schedule || !_coreDataModel) return false;
    // Equivalent to the current level having reached the tutorial's: with a tutorial level of 10,
    // level 9 gives 10 > 10 and stays closed, level 10 gives 11 > 10 and opens.
    return _coreDataModel->CurrentLevel() + 1 > schedule->GetTutorialLevel(kOffersTutorialName);
}

void OfferController::ResetViaTestPopup() {
    // One reading serves both dates, which keeps the window exactly six days long.
    const DateTime now = GetNow();
    SetStartDate(now - TimeSpan::FromDays(1));
    SetFinishDate(now + TimeSpan::FromDays(5));
}

void OfferController::SendPopupOpenEvent(const std::string& source, const std::string& itemID) {
    onOfferPopupOpen_.Invoke(source, itemID);
}

void OfferController::SendPopupClickEvent(const std::string& source, const std::string& itemID) {
    onOfferPopupClick_.Invoke(source, itemID);
}

void OfferController::SetEventAnalyticAdditionalParameters(const std::string& source) {
    onSetAdditionalParameters_.Invoke(source);
}

void OfferController::SendEarnVirtualCurrency(const ConsumableData& consumableData) {
    onEarnVirtualCurrency_.Invoke(consumableData);
}

bool OfferController::IsTheRunningOffer() {
    // A missing model or another kind's name answers before the clock is read, so GetNow cannot
    // deactivate this kind here.
    if (!offersDataModel || offersDataModel->ActiveOfferType() != GetOfferType().name) return false;
    // Strict comparison: at the finish second itself the offer no longer counts as running.
    return Extensions::ToUnixTimeSeconds(GetNow()) <
           offersDataModel->CurrentOfferFinishUtcUnixSeconds();
}

}  // namespace pev
