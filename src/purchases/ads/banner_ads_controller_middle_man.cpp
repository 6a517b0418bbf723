/*
 * Decides when the banner ad is shown, refreshed or taken down. CheckBannerAds is the one place
 * that shows it; it runs at construction, when a banner has loaded and when a remote record has
 * loaded. The first check that shows the banner also starts the manager's timer, whose ticks ask
 * for a new banner through RefreshBanner. A successful purchase destroys the banner and stops the
 * timer.
 */
#include "purchases/ads/banner_ads_controller_middle_man.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

const char* Text(bool value) {
    return value ? "True" : "False";
}

}  // namespace

BannerAdsControllerMiddleMan::BannerAdsControllerMiddleMan(
    std::shared_ptr<BannerAdsRemoteConfigManager> bannerAdsRemoteConfigManager,
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<IAdsController> adsController,
    di::Optional<IAPController<PlayerData>> iapController)
    : _coreDataModel(std::move(coreDataModel)),
      _playerData(std::move(playerData)),
      _bannerAdsRemoteConfigManager(std::move(bannerAdsRemoteConfigManager)),
      _adsController(std::move(adsController)),
      _iapController(std::move(iapController).Get()) {
    // Each collaborator may be null, and then its events are simply not followed. The handlers
    // capture this, so their subscriptions are kept for Dispose to drop.
    if (_adsController)
        subscriptions_ +=
            _adsController->OnBannerAdLoaded().Subscribe([this] { CheckBannerAds(); });
    if (_bannerAdsRemoteConfigManager) {
        subscriptions_ +=
            _bannerAdsRemoteConfigManager->OnRecordLoaded().Subscribe([this] { CheckBannerAds(); });
    }
    if (_iapController) {
        subscriptions_ += _iapController->OnPurchaseSucceededAction().Subscribe(
            [this](const IAPControllerBase::ProductPtr& product, double price,
                   const std::string& code) { OnPurchaseSuccess(product, price, code); });
    } else {
        engine::Debug::LogWarning(
            "BannerAdsControllerMiddleMan | No store controller: purchases keep the banner");
    }
    // A record may have loaded before the subscriptions above existed, so the state is checked
    // once by hand.
    CheckBannerAds();
}

BannerAdsControllerMiddleMan::~BannerAdsControllerMiddleMan() {
    Dispose();
}

void BannerAdsControllerMiddleMan::CheckBannerAds() {
    if (!_adsController || !_bannerAdsRemoteConfigManager) return;
    // Before any record has loaded the empty one would switch the banner off for the run.
    if (!_bannerAdsRemoteConfigManager->HasLoadedRecord()) {
        engine::Debug::Log(kNotLoaded);
        return;
    }
    const bool active = _bannerAdsRemoteConfigManager->CurrentData().BannerActive;
    engine::Debug::Log(std::string(kIsActive) + Text(active));
    if (!active) {
        _adsController->DestroyBannerAds();
        return;
    }
    // Missing player data or a missing item counts as zero owned, which leaves the banner allowed.
    std::int64_t removeAds = 0;
    if (_playerData) {
        if (auto item = _playerData->ConsumableData().Item(ConsumableNames::RemoveAds))
            removeAds = item->Amount();
    }
    // Either one is enough: a player marked as buyer, or at least one remove-ads item held.
    const bool removeAdsOrBuyer = (_coreDataModel && _coreDataModel->IsBuyer()) || removeAds > 0;
    engine::Debug::Log(std::string(kRemoveAdsOrBuyer) + Text(removeAdsOrBuyer));
    if (removeAdsOrBuyer) return;
    _adsController->ShowBannerAds();
    engine::Debug::Log(std::string(kTimerStart) + Text(_isTimerStart));
    // This method runs again on every loaded banner, so without the flag each pass would ask for
    // another timer.
    if (_isTimerStart) return;
    // The loop belongs to the manager, which may outlive this connector.
    const std::weak_ptr<int> alive = alive_;
    // The token is tested before this is touched; it says whether the connector still exists when
    // a tick arrives.
    _bannerAdsRemoteConfigManager->StartTimer([this, alive] {
        if (!alive.expired()) RefreshBanner();
    });
    _isTimerStart = true;
}

void BannerAdsControllerMiddleMan::RefreshBanner() {
    engine::Debug::Log(kRefresh);
    if (_adsController) _adsController->LoadBanner();
}

// The arguments are ignored, so the banner goes whatever product was bought.
void BannerAdsControllerMiddleMan::OnPurchaseSuccess(const IAPControllerBase::ProductPtr&, double,
                                                     const std::string&) {
    engine::Debug::Log(kPurchase);
    if (_adsController) _adsController->DestroyBannerAds();
    if (_bannerAdsRemoteConfigManager) _bannerAdsRemoteConfigManager->StopTimer();
}

// Also run by the destructor, so the handlers are dropped even if nobody calls it earlier.
void BannerAdsControllerMiddleMan::Dispose() {
    subscriptions_.Clear();
}

}  // namespace pev
