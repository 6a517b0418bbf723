#pragma once

#include <cstdint>
#include <memory>

#include "levelend/play_on/play_on_rewarded_managers.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// Sends the attribution token of each rewarded play-on step of the level scene's two
// managers: step 1 its own token, any other step the step-2 token.
class PlayOnRewardedEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(
        PlayOnRewardedEventHandler,
        std::shared_ptr<PlayOnRewardedManagerVared3ATimeout> playOnRewardedManagerVared3ATimeout,
        std::shared_ptr<PlayOnRewardedManagerVared3AOutOfSpace>
            playOnRewardedManagerVared3AOutOfSpace,
        di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
            attributionAnalyticsEvent);

    void Dispose() override { _subscriptions.Clear(); }

  private:
    void OnSendPlayOnRewardedAttributionEvent(std::int32_t step);

    std::shared_ptr<PlayOnRewardedManagerVared3ATimeout> _playOnRewardedManagerVared3ATimeout;
    std::shared_ptr<PlayOnRewardedManagerVared3AOutOfSpace> _playOnRewardedManagerVared3AOutOfSpace;
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalyticsEvent;
    SubscriptionBag _subscriptions;
};

}  // namespace pev
