/*
 * Runs the win offer's countdown and registers both placement buttons and their fields by name.
 */
#include "ads_analytics/rewarded/rewarded_ad_buttons.h"

#include "platform/di/injectable_registry.h"
#include "platform/tween/tweens.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void RewardedAdGameWinCoinButton::Awake() {
    // Has to come first: the base fills _sceneObjectCache, which is copied for the callback below.
    RewardedAdButtonBase::Awake();
    if (!timerImage) {
        engine::Debug::LogWarning(kNoTimerImage, this);
        return;
    }
    timerImage->SetFillAmount(0.0f);
    engine::Ref<engine::GameObject> offer = _sceneObjectCache;
    // The linear ease makes the fill equal the share of time gone: with 5 seconds, half full at
    // 2.5.
    badge_ = tween::To(timerImage.Get(), &engine::Image::fillAmount, &engine::Image::SetFillAmount,
                       1.0f, videoLifeTime)
                 .SetEase(tween::Ease::Linear)
                 .OnComplete([offer] {
                     // Tests the captured reference, not the button, since the object may be
                     // destroyed before the tween ends.
                     if (offer) offer->SetActive(false);
                 });
}

void RegisterRewardedButtonTypes() {
    di::RegisterComponent<RewardedAdGameWinCoinButton>("RewardedAdGameWinCoinButton")
        .Field("_button", &RewardedAdGameWinCoinButton::_button)
        .Field("videoLifeTime", &RewardedAdGameWinCoinButton::videoLifeTime)
        .Field("timerImage", &RewardedAdGameWinCoinButton::timerImage);
    di::RegisterComponent<RewardedAdPlayOnStep1Button>("RewardedAdPlayOnStep1Button")
        .Field("_button", &RewardedAdPlayOnStep1Button::_button);
}

}  // namespace pev
