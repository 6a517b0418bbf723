#pragma once

#include <memory>
#include <string>

#include "ads_analytics/banner/banner_ads_remote_config_manager.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "purchases/store/iap_controller.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// Decides, at creation and on every loaded banner, whether the banner shows (then the
// refresh loop runs, once per app run) or is destroyed (the segment's settings switch it
// off); players with remove-ads and buyers keep theirs untouched. Any purchase destroys it
// for the rest of the run. Until the banner settings have loaded nothing is decided; the
// check runs again when they load.
class BannerAdsControllerMiddleMan : public di::IDisposable {
  public:
    static constexpr const char* kIsActive = "Banner | Is banner ads active :";
    static constexpr const char* kRemoveAdsOrBuyer = "Banner | has RemoveAds Or Buyer :";
    static constexpr const char* kTimerStart = "Banner | is timer start ";
    static constexpr const char* kRefresh = "Banner | refresh  banner";
    static constexpr const char* kPurchase =
        "Banner | On purchase success hide banner and stop timer";
    static constexpr const char* kNotLoaded =
        "Banner | No banner settings loaded yet: checking when they load";

    PEV_INJECT(BannerAdsControllerMiddleMan,
               std::shared_ptr<BannerAdsRemoteConfigManager> bannerAdsRemoteConfigManager,
               std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<IAdsController> adsController,
               di::Optional<IAPController<PlayerData>> iapController);
    ~BannerAdsControllerMiddleMan() override;

    void CheckBannerAds();
    void OnPurchaseSuccess(const IAPControllerBase::ProductPtr& product, double localizedPrice,
                           const std::string& currencyCode);
    void RefreshBanner();
    void Dispose() override;

    static bool IsTimerStarted() { return _isTimerStart; }
    // The flag lives as long as the app; tests start a new run.
    static void ResetForTests() { _isTimerStart = false; }

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<BannerAdsRemoteConfigManager> _bannerAdsRemoteConfigManager;
    std::shared_ptr<IAdsController> _adsController;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    static inline bool _isTimerStart = false;
    SubscriptionBag subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
