#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/di/injection.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// The ad service while no ad network is linked: no interstitial is ever ready, so every ask
// fails in the call. Keeps what it was asked so tests and the QA panel can see it.
class LocalAdsController : public IAdsController {
  public:
    using Interfaces = di::TypeList<IAdsController>;

    struct InterstitialAsk {
        std::string adUnitId;
        std::string tag;
    };

    void ShowInterstitialAds(std::function<void()> onSuccess, std::function<void()> onFailed,
                             const std::string& adUnitId, const std::string& tag) override;

    const std::vector<InterstitialAsk>& InterstitialAsks() const { return interstitialAsks_; }

  private:
    std::vector<InterstitialAsk> interstitialAsks_;
};

}  // namespace pev
