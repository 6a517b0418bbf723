/*
 * Counts down the campaign window and the life banner's cool-down, and mirrors the first in the
 * popup. The shared base reloads the seconds on enable and resume and steps them in SlowLateTick;
 * the subclasses supply the source, the display and the finish signal. The popup's text keeps no
 * count of its own: it reads the time once when enabled and then follows the signal that the
 * window countdown fires.
 */
#include "live_features/rewarded_campaign/timers/rewarded_campaign_timers.h"

#include <utility>

#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/campaign_system_extensions.h"
#include "startup/signals/feature_signals.h"

namespace pev {

void CampaignSystemAbstractTimerBase::OnEnable() {
    SlowBehaviour::OnEnable();
    GetValues();
}

void CampaignSystemAbstractTimerBase::OnApplicationPause(bool paused) {
    if (!paused) GetValues();
}

// From 2 the ticks show 2, 1 and 0; the third also runs the finish and leaves -1, which stops
// further ticks at the first check until GetValues loads a new time.
void CampaignSystemAbstractTimerBase::SlowLateTick() {
    if (RemainingTime < 0) return;
    UpdateText(RemainingTime);
    if (RemainingTime != 0) {
        --RemainingTime;
        return;
    }
    OnTimerFinishActions();
    RemainingTime = -1;
}

void RewardedWhileActiveDurationTimer::GetValues() {
    // Without a controller RemainingTime keeps its value, at first -1, so the ticks do nothing.
    if (!_rewardedCampaignSystemController) return;
    RemainingTime = _rewardedCampaignSystemController->GetActiveRewardedCampaignDuration();
}

void RewardedWhileActiveDurationTimer::UpdateText(std::int64_t seconds) {
    const auto& controller = _rewardedCampaignSystemController;
    if (!_signalBus || !controller) return;
    // Once the current campaign is watched and none is available, the running time is no longer
    // announced; the 0 still is, since RemainingTime is then not above 0.
    if (!controller->IsAnyRewardedCampaignAvailable() &&
        controller->IsCurrentRewardedCampaignWatched() && RemainingTime > 0)
        return;
    _signalBus->Fire(ICampaignSystem::OnRewardedCampaignWhileActiveDurationChanged{
        CampaignSystemExtensions::GetFormattedTimerStringWithDays(seconds)});
}

void RewardedWhileActiveDurationTimer::OnTimerFinishActions() {
    if (_signalBus) _signalBus->Fire(ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished{});
}

void RewardedLifeBannerCountdownTimer::GetValues() {
    if (!_rewardedCampaignSystemController) return;
    RemainingTime = _rewardedCampaignSystemController->GetLifeBannerCampaignDuration();
}

void RewardedLifeBannerCountdownTimer::UpdateText(std::int64_t seconds) {
    if (timerText)
        timerText->SetText(CampaignSystemExtensions::GetFormattedTimerStringWithDays(seconds));
}

void RewardedLifeBannerCountdownTimer::OnTimerFinishActions() {
    if (_signalBus) _signalBus->Fire(ICampaignSystem::OnRewardedBannerLifeDurationTimerFinished{});
}

void RewardedCampaignTimer::Construct(
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController) {
    _signalBus = std::move(signalBus);
    _rewardedCampaignSystemController = std::move(rewardedCampaignSystemController);
}

void RewardedCampaignTimer::OnEnable() {
    if (_timerText && _rewardedCampaignSystemController) {
        const std::int64_t left =
            _rewardedCampaignSystemController->GetActiveRewardedCampaignDuration();
        _timerText->SetText(
            CampaignSystemExtensions::GetFormattedTimerStringWithDays(left < 0 ? 0 : left));
    }
    if (!_signalBus) return;
    changed_ = _signalBus->Subscribe<ICampaignSystem::OnRewardedCampaignWhileActiveDurationChanged>(
        [this](const ICampaignSystem::OnRewardedCampaignWhileActiveDurationChanged& changed) {
            if (_timerText) _timerText->SetText(changed.TimerText);
        });
}

// The handler captures this and writes to the text, so it is dropped while hidden; the next
// OnEnable reads the time afresh.
void RewardedCampaignTimer::OnDisable() {
    changed_.Reset();
}

}  // namespace pev
