#include "ads_analytics/local_ads_controller.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

void LocalAdsController::ShowInterstitialAds(std::function<void()> onSuccess,
                                             std::function<void()> onFailed,
                                             const std::string& adUnitId, const std::string& tag) {
    (void)onSuccess;
    interstitialAsks_.push_back({adUnitId, tag});
    engine::Debug::Log("Ads | No interstitial ready for tag " + tag);
    if (onFailed) onFailed();
}

}  // namespace pev
