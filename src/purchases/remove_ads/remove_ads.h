#pragma once

#include <memory>
#include <string>

#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "purchases/remove_ads/remove_ads_remote_data.h"
#include "purchases/store/iap_controller.h"

namespace pev {

// Any purchase frees the player from interstitials and banners: every successful purchase
// and every restore adds one "RemoveAds" to the model. It also answers when the remove-ads
// offer is due after an interstitial.
class RemoveAds : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kPurchaseException =
        "Exception on RemoveAds OnPurchaseSuccess.{0}";
    static constexpr const char* kRestoreException = "Exception on RemoveAds OnRestoreSuccess.{0}";

    PEV_INJECT(RemoveAds, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<InterstitialShownModel> interstitialShownModel,
               std::shared_ptr<RemoveAdsInitializer> initializer,
               std::shared_ptr<IAPController<PlayerData>> iapController);
    ~RemoveAds() override;

    void Dispose() override;

    // Owned exactly while the model holds at least one "RemoveAds".
    bool IsOwned() const;
    // The level-flow step's rule: a shown count that is a multiple of the interval.
    bool CanShowRemoveAdsTickPopup() const;
    // The list rule: a listed count, or a multiple of the interval counted from the last
    // listed one, in either direction.
    bool CanShowRemoveAdsPopup() const;
    // The initializer's current copy (defaults while it has none).
    std::shared_ptr<const RemoveAdsRemoteData> CurrentData() const;
    std::shared_ptr<const RemoveAdsRemoteData> GetRemoveAdsRemoteData() const {
        return CurrentData();
    }
    const std::shared_ptr<RemoveAdsInitializer>& Initializer() const { return _initializer; }

  private:
    void Grant(const char* exceptionText);
    int ShownCount() const;

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<InterstitialShownModel> _interstitialShownModel;
    std::shared_ptr<RemoveAdsInitializer> _initializer;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    Subscription _purchaseSubscription;
    Subscription _restoreSubscription;
};

}  // namespace pev
