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
};

}  // namespace pev
