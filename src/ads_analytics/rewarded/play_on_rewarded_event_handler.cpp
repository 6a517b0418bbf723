/*
 * Forwards the play-on reward events of two managers, one for time-out and one for out-of-space,
 * to attribution as one of two tokens. Both feed the same handler, so the token depends on the
 * step alone and not on the manager it came from.
 */
#include "ads_analytics/rewarded/play_on_rewarded_event_handler.h"

#include <utility>

#include "startup/signals/event_data.h"

namespace pev {

PlayOnRewardedEventHandler::PlayOnRewardedEventHandler(
    std::shared_ptr<PlayOnRewardedManagerVared3ATimeout> playOnRewardedManagerVared3ATimeout,
    std::shared_ptr<PlayOnRewardedManagerVared3AOutOfSpace> playOnRewardedManagerVared3AOutOfSpace,
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
        attributionAnalyticsEvent)
    : _playOnRewardedManagerVared3ATimeout(std::move(playOnRewardedManagerVared3ATimeout)),
      _playOnRewardedManagerVared3AOutOfSpace(std::move(playOnRewardedManagerVared3AOutOfSpace)),
      _attributionAnalyticsEvent(std::move(attributionAnalyticsEvent).Get().Get()) {
    auto handler = [this](std::int32_t step) { OnSendPlayOnRewardedAttributionEvent(step); };
    // Each manager is optional; a null one is skipped and the other still gets its subscription.
    if (_playOnRewardedManagerVared3ATimeout)
        _subscriptions +=
            _playOnRewardedManagerVared3ATimeout->SendPlayOnRewardedAttributionEvent().Subscribe(
                handler);
    if (_playOnRewardedManagerVared3AOutOfSpace)
        _subscriptions +=
            _playOnRewardedManagerVared3AOutOfSpace->SendPlayOnRewardedAttributionEvent().Subscribe(
                handler);
}

void PlayOnRewardedEventHandler::OnSendPlayOnRewardedAttributionEvent(std::int32_t step) {
    // Checked on each event, not at construction, so the subscriptions exist even without an
    // attribution sink.
    if (!_attributionAnalyticsEvent) return;
    const auto& tokens = _attributionAnalyticsEvent->TokenCollection();
    // Step 1 picks the first token; any other number, be it 2, 3 or 0, picks the second.
    _attributionAnalyticsEvent->SendEvent(
        EventData(step == 1 ? tokens.Rewarded_Show_PlayOnStep1 : tokens.Rewarded_Show_PlayOnStep2));
}

}  // namespace pev
