#pragma once

#include <functional>
#include <string>

namespace pev {

// The game's ad service as the level flow and the screens see it. The ads subsystem binds the
// real one; until then LocalAdsController answers that no ad is ready.
class IAdsController {
  public:
    virtual ~IAdsController() = default;

    // With an empty adUnitId the configured interstitial unit is used. When pacing refuses the
    // tag, or no ad is ready (a new one is then requested), onFailed runs during this call;
    // otherwise the ad shows and onSuccess runs when it is closed, or onFailed when it fails
    // to show.
    virtual void ShowInterstitialAds(std::function<void()> onSuccess,
                                     std::function<void()> onFailed, const std::string& adUnitId,
                                     const std::string& tag) = 0;

    // Whether a rewarded ad is loaded for `placement` (an empty placement asks for any).
    virtual bool IsRewardedAdReady(const std::string& placement) {
        (void)placement;
        return false;
    }
    // Shows the rewarded ad of `placement`: onRewarded runs once the reward is granted,
    // onFailed when the ad fails or is closed early. Exactly one of them runs, at most once.
    virtual void ShowRewardedAds(std::function<void()> onRewarded, std::function<void()> onFailed,
                                 const std::string& placement) {
        (void)onRewarded;
        (void)placement;
        if (onFailed) onFailed();
    }
};

}  // namespace pev
