/*
 * Keeps the end time of the life banner's cooldown, set by the watched signal and compared with
 * the current time on each query.
 */
#include "ads_analytics/rewarded/rewarded_campaign_system_controller.h"

#include <utility>

#include "startup/signals/feature_signals.h"

namespace pev {

RewardedCampaignSystemController::RewardedCampaignSystemController(
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider)
    : _dateTimeNowProvider(std::move(dateTimeNowProvider)) {
    if (!signalBus) return;
    watched_ = signalBus->Subscribe<ICampaignSystem::OnRewardedBannerLifeWatched>(
        [this](const ICampaignSystem::OnRewardedBannerLifeWatched&) {
            // A watch at second 1000 sets the end to 2800; another watch meanwhile starts the full
            // time afresh.
            if (_dateTimeNowProvider)
                cooldownEnd_ = _dateTimeNowProvider->UtcNowTimestamp() + kLifeBannerCooldownSeconds;
        });
}

// True while the cooldown runs: 2799 passes, 2800 does not.
bool RewardedCampaignSystemController::GetIsLifeBannerCampaignAvailable() const {
    return _dateTimeNowProvider && _dateTimeNowProvider->UtcNowTimestamp() < cooldownEnd_;
}

}  // namespace pev
