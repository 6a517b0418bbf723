/*
 * Drives a rewarded-ad button: its look, its ad request and the notice shown when no ad is ready.
 * Construct takes three optional services, and each is checked before use, so a missing one leaves
 * the button in its not-ready behaviour. ShowRewarded either hands the caller's callbacks to the
 * ad service or falls back to ShowNotice. The sprites follow the same readiness query, made on
 * enable and on load events.
 */
#include "startup/ads/rewarded_button_controller.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

void RewardedButtonController::Construct(di::Optional<IAdsController> adsController,
                                         di::Optional<FlyTextProvider> flyTextProvider,
                                         di::Optional<INetworkConnectionChecker> checker) {
    _adsController = std::move(adsController).Get();
    _flyTextProvider = std::move(flyTextProvider).Get();
    _connectionChecker = std::move(checker).Get();
    // Drops the subscription of an earlier injection, which would otherwise survive when the new
    // service already has an ad ready.
    adLoaded_.Reset();
    // With an ad ready now, the look is refreshed only when the button is enabled again.
    if (_adsController && !_adsController->IsRewardedAdReady(""))
        adLoaded_ =
            _adsController->OnRewardedAdLoaded().Subscribe([this] { CheckAndSetButtonUI(); });
}

bool RewardedButtonController::IsAdReady() const {
    return _adsController && _adsController->IsRewardedAdReady("");
}

void RewardedButtonController::CheckAndSetButtonUI() {
    if (buttonImage)
        buttonImage->SetSprite(IsAdReady() ? positiveButtonSprite.Get()
                                           : negativeButtonSprite.Get());
    if (adWatchImage)
        adWatchImage->SetSprite(IsAdReady() ? positiveWatchSprite.Get()
                                            : negativeWatchSprite.Get());
}

// Looked up on first use and kept; a button assigned in the scene is used as it is.
engine::Button* RewardedButtonController::Button() {
    if (!button) button = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>());
    return button.Get();
}

void RewardedButtonController::ShowRewarded(std::function<void()> onRewardedSuccess,
                                            std::function<void()> onRewardedFail,
                                            const std::string& tag) {
    if (!_adsController || !_adsController->IsRewardedAdReady("")) {
        ShowNotice();
        return;
    }
    // An ad network may report twice (a reward, then a close that fails); the placement
    // hears the first answer only.
    auto answered = std::make_shared<bool>(false);
    // Each callback below holds its own copy of this lambda, so the flag is shared through a
    // pointer. It is set before the callback runs, which also blocks a second report made from
    // inside it. Neither copy refers to this object, so an answer can arrive after the button is
    // gone.
    auto once = [answered](const std::function<void()>& callback) {
        if (*answered) return;
        *answered = true;
        if (callback) callback();
    };
    _adsController->ShowRewardedAds([once, onRewardedSuccess] { once(onRewardedSuccess); },
                                    [once, onRewardedFail] { once(onRewardedFail); }, "", tag);
}

void RewardedButtonController::ShowNotice() {
    // Without a checker the player counts as offline and gets the connection notice.
    const bool online = _connectionChecker && _connectionChecker->CanConnect();
    const std::string& key = online ? adsNotReadyKey : noInternetConnectionKey;
    engine::Debug::Log("RewardedButtonController | " + key);
    if (!_flyTextProvider) return;
    engine::Transform* place =
        noConnectionTextTransform ? noConnectionTextTransform.Get() : transform();
    _flyTextProvider->InstantiateAnimationText(place, key, kNoticeScaleUp, kNoticeScaleDown,
                                               kNoticeScale);
}

}  // namespace pev
