/*
 * Passes the step numbers raised by the two rewarded managers on to the attribution service,
 * picking one of two tokens by step.
 */
#include "levelend/play_on/play_on_rewarded_buttons.h"

#include <utility>

#include "startup/signals/event_data.h"

namespace pev {

PlayOnRewardedAttribution::PlayOnRewardedAttribution(
    std::shared_ptr<PlayOnRewardedManagerVared3AOutOfSpace> outOfSpace,
    std::shared_ptr<PlayOnRewardedManagerVared3ATimeout> timeout,
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>> attribution)
    : _attribution(std::move(attribution).Get().Get()) {
    // A null manager is skipped, so one kind of loss can be bound without the other.
    if (outOfSpace)
        _subscriptions +=
            outOfSpace->SendPlayOnRewardedAdjustEvent().Subscribe([this](int step) { Send(step); });
    if (timeout)
        _subscriptions +=
            timeout->SendPlayOnRewardedAdjustEvent().Subscribe([this](int step) { Send(step); });
}

void PlayOnRewardedAttribution::Send(int step) {
    // The service is optional; without it the step is dropped.
    if (!_attribution) return;
    const auto& tokens = _attribution->TokenCollection();
    // Just 2 picks the step-two token; any other value counts as step one.
    _attribution->SendEvent(
        EventData(step == 2 ? tokens.Rewarded_Show_PlayOnStep2 : tokens.Rewarded_Show_PlayOnStep1));
}

}  // namespace pev
