/*
 * Moves the remove-ads campaign through its stages and counts the seconds to the end of the
 * current one. The stage index, the running flag and the end time live in the data model; this
 * class keeps a working copy of the end and the seconds left. StartActions must have run once
 * before TimerStep has any effect. After that, SetTimer loads or starts a stage and CalculateTimer
 * marks it as ended, so moving on takes both.
 */
#include "purchases/remove_ads/remove_ads_campaign_controller.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/network_time/network_time_manager.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// The whole text as signed Unix seconds within the date-time range; none otherwise.
std::optional<DateTime> ParseUnixSeconds(const std::string& text) {
    std::int64_t seconds = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, seconds);
    // from_chars stops at the first character that is no digit, so the end check refuses text such
    // as "1700000000x". Numbers too large for 64 bits come back as an error, and those outside the
    // date range throw below.
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    try {
        return DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(seconds);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

RemoveAdsCampaignController::RemoveAdsCampaignController(
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel)
    : _coreDataModel(std::move(coreDataModel)),
      _removeAdsDataModel(std::move(removeAdsDataModel)) {}

// Stage ends are both set and measured with this clock, so a change of clock in mid-stage shifts
// the time left.
DateTime RemoveAdsCampaignController::UtcNow() const {
    if (_coreDataModel && _coreDataModel->IsTestUser())
        return DefaultDateTimeNowProvider::Instance()->UtcNow();
    // Without a game clock in the scenes the device clock is all there is.
    if (auto* gameClock = NetworkTimeManager::Instance()) return gameClock->UtcNow();
    return DefaultDateTimeNowProvider::Instance()->UtcNow();
}

std::int64_t RemoveAdsCampaignController::NowSeconds() const {
    return DateTimeSerializer::Timestamp::ToUnixTimeSeconds(UtcNow());
}

void RemoveAdsCampaignController::StartActions() {
    // The saved flag makes this a one-time step, so several views can call it without resetting a
    // running campaign.
    if (!_removeAdsDataModel || _removeAdsDataModel->IsDateTimeCreated()) return;
    const std::int64_t now = NowSeconds();
    _initTime = DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(now);
    _removeAdsDataModel->SetFirstTimeRemoveAdsInit(std::to_string(now));
    _removeAdsDataModel->SetIsDateTimeCreated(true);
    _removeAdsDataModel->SetIsCurrentTimerStarted(false);
    // SetTimer adds one when it starts a stage, so -1 makes the first stage 0.
    _removeAdsDataModel->SetCampaignIndex(-1);
    engine::Debug::Log(kDateTimeCreated);
}

// A running stage is only read back; its end does not move. Otherwise a new one starts at now plus
// 432000 seconds: at 1700000000 the saved end is "1700432000", and the index goes up by one.
void RemoveAdsCampaignController::SetTimer() {
    if (!_removeAdsDataModel || _removeAdsDataModel->CampaignIndex() == kLastCampaignIndex) return;
    const std::int64_t now = NowSeconds();
    if (_removeAdsDataModel->IsCurrentTimerStarted()) {
        const std::string& text = _removeAdsDataModel->NextRemoveAdsPopupTime();
        if (const auto next = ParseUnixSeconds(text)) {
            nextPopupTime = *next;
            _timeLeft = DateTimeSerializer::Timestamp::ToUnixTimeSeconds(nextPopupTime) - now;
            return;
        }
        // Only a damaged file gets here. Ending the stage lets the next SetTimer start the
        // following one, instead of failing on the same text in every frame.
        engine::Debug::LogError(Format(kUnreadableNextTime, text));
        nextPopupTime = DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(now);
        _timeLeft = 0;
        SetTimerStarted(false);
        return;
    }
    removeAdsTime = TimeSpan::FromSeconds(static_cast<double>(kStageSeconds));
    const std::int64_t next = now + kStageSeconds;
    nextPopupTime = DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(next);
    _removeAdsDataModel->SetNextRemoveAdsPopupTime(std::to_string(next));
    _timeLeft = next - now;
    _removeAdsDataModel->SetIsCurrentTimerStarted(true);
    // On reaching index 3 the flag stays set, but SetTimer and CalculateTimer both return early
    // from then on, so the last stage does not end.
    _removeAdsDataModel->SetCampaignIndex(_removeAdsDataModel->CampaignIndex() + 1);
}

void RemoveAdsCampaignController::CalculateTimer() {
    if (!_removeAdsDataModel || _removeAdsDataModel->CampaignIndex() == kLastCampaignIndex) return;
    // Tests the seconds left from the previous calculation, before the new value is taken. When a
    // call brings the value to 0, it is the next call that clears the flag, and the SetTimer after
    // that starts the new stage.
    if (_timeLeft < 1) SetTimerStarted(false);
    _timeLeft = DateTimeSerializer::Timestamp::ToUnixTimeSeconds(nextPopupTime) - NowSeconds();
}

void RemoveAdsCampaignController::TimerStep() {
    if (!_removeAdsDataModel || _removeAdsDataModel->IsFinalRemoveAdsPopup() ||
        !_removeAdsDataModel->IsDateTimeCreated())
        return;
    // SetTimer has to come first. In a new run _timeLeft is still 0 and nextPopupTime is not
    // loaded, so CalculateTimer alone would end a stage that is still running.
    SetTimer();
    CalculateTimer();
}

// Runs every frame from the countdowns: the file is written only when the flag changes.
void RemoveAdsCampaignController::SetTimerStarted(bool value) {
    if (_removeAdsDataModel->IsCurrentTimerStarted() != value)
        _removeAdsDataModel->SetIsCurrentTimerStarted(value);
}

// Only the index changes; the running flag and the saved end stay as they are.
void RemoveAdsCampaignController::TestPopup(std::int32_t index, PopupManager* popupManager) {
    if (_removeAdsDataModel) _removeAdsDataModel->SetCampaignIndex(index);
    if (popupManager) popupManager->OpenPopup(kCampaignPopup, true);
}

}  // namespace pev
