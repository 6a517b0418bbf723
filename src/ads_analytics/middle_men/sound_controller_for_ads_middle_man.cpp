/*
 * Freezes game time and audio between the ad service's started and completed events. Both handlers
 * go through SetPaused, which applies one flag to the time scale, the audio listener, the optional
 * audio controller and the audio middleware. Without an ad service the constructor subscribes to
 * nothing.
 */
#include "ads_analytics/middle_men/sound_controller_for_ads_middle_man.h"

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/sdk/audio_middleware.h"

namespace pev {

SoundControllerForAdsMiddleMan::SoundControllerForAdsMiddleMan(
    di::Optional<IAdsController> adsController, di::Optional<AudioController> audioController)
    : _adsController(std::move(adsController).Get()),
      _audioController(std::move(audioController).Get()) {
    if (!_adsController) {
        engine::Debug::LogWarning(
            "SoundControllerForAdsMiddleMan | No ad service: ads never pause the game");
        return;
    }
    if (!_audioController)
        engine::Debug::Log("SoundControllerForAdsMiddleMan | No sound service: only time stops");
    subscriptions_ += _adsController->OnAdStarted().Subscribe([this] { OnAdStarted(); });
    subscriptions_ += _adsController->OnAdCompleted().Subscribe([this] { OnAdCompleted(); });
}

SoundControllerForAdsMiddleMan::~SoundControllerForAdsMiddleMan() {
    Dispose();
}

void SoundControllerForAdsMiddleMan::OnAdStarted() {
    if (engine::Application::isEditor()) return;
    SetPaused(true);
}

void SoundControllerForAdsMiddleMan::OnAdCompleted() {
    if (engine::Application::isEditor()) return;
    SetPaused(false);
}

void SoundControllerForAdsMiddleMan::SetPaused(bool paused) {
    // No earlier scale is remembered: a game running at 0.5 before the ad continues at 1.
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    sdk::AudioListener::SetPause(paused);
    // Only this step needs the controller; the listener and the middleware are paused without it.
    if (_audioController) _audioController->MuteStatus(paused);
    auto middleware = sdk::IAudioMiddleware::Instance();
    middleware->PauseAllEvents(paused);
    if (paused)
        middleware->MixerSuspend();
    else
        middleware->MixerResume();
}

void SoundControllerForAdsMiddleMan::Dispose() {
    // The handlers capture a raw this, so the bag must be emptied before the object goes; the
    // destructor does so through Dispose.
    subscriptions_.Clear();
}

}  // namespace pev
