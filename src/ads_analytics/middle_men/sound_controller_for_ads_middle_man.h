#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "startup/ads/i_ads_controller.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// Stops game time and every sound while a full-screen ad covers the game, and gives both
// back when it has gone (the ad service answers every start with one completion). Inside the
// editor nothing changes.
class SoundControllerForAdsMiddleMan : public di::IDisposable {
  public:
    PEV_INJECT(SoundControllerForAdsMiddleMan, di::Optional<IAdsController> adsController,
               di::Optional<AudioController> audioController);
    ~SoundControllerForAdsMiddleMan() override;

    void OnAdStarted();
    void OnAdCompleted();
    void Dispose() override;

  private:
    void SetPaused(bool paused);

    std::shared_ptr<IAdsController> _adsController;
    std::shared_ptr<AudioController> _audioController;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
