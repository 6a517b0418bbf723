#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ads_analytics/banner/banner_ads_data.h"
#include "ads_analytics/segments/segment_record_manager.h"
#include "platform/di/injection.h"
#include "platform/tasks/cancellation_token.h"

namespace pev {

// The banner settings of the player's deep-link segment, and the banner's refresh loop.
class BannerAdsRemoteConfigManager
    : public SegmentRecordManager<BannerAdsDataInitializer, BannerAdsWithDeepLinks> {
  public:
    static constexpr const char* kDeeplink = "Banner ads deeplink  ";
    static constexpr std::int32_t kDefaultRefreshMilliseconds = 5000;

    PEV_INJECT(BannerAdsRemoteConfigManager,
               std::shared_ptr<BannerAdsDataInitializer> dataInitializer,
               std::shared_ptr<IRemoteConfig> remoteConfig,
               std::int32_t bannerRefreshTimeMilliseconds);
    ~BannerAdsRemoteConfigManager() override;

    // Runs the callback every refresh period of scaled game time until StopTimer. The
    // cancellation is never renewed: a StartTimer after StopTimer ends at once.
    void StartTimer(std::function<void()> callback);
    void StopTimer();

    std::int32_t RefreshMilliseconds() const { return _bannerRefreshTimeMilliseconds; }

  private:
    std::int32_t _bannerRefreshTimeMilliseconds;
    tasks::CancellationTokenSource _cancellationTokenSource;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
