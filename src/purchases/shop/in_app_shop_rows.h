#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "startup/ads/i_interstitial_show_condition.h"

namespace pev {

// Follows the model's "RemoveAds" amount: the item's own changes and the list's (a grant may
// add the item to a list that lacked it). The handler gets the amount on every change, and at
// once when `callNow` is set. The model must outlive the watch, or the watch be stopped first.
class RemoveAdsWatch {
  public:
    RemoveAdsWatch() = default;
    RemoveAdsWatch(const RemoveAdsWatch&) = delete;
    RemoveAdsWatch& operator=(const RemoveAdsWatch&) = delete;
    void Start(PlayerData* model, std::function<void(std::int64_t)> onAmount, bool callNow = true);
    void Stop();
    static std::int64_t Amount(const PlayerData* model);

  private:
    void Follow();

    PlayerData* model_ = nullptr;
    std::function<void(std::int64_t)> onAmount_;
    Subscription list_;
    Subscription item_;
    const ConsumableItem* watched_ = nullptr;
};

// One cell of a shop row: an item's picture and its amount.
class InAppGiftObject : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> GiftImage;
    engine::Ref<engine::Text> GiftText;
};

// A package row of the shop: header, picture, badge and the buy button. The starter packs
// hide for buyers, at once when the buyer flag is set.
class InAppPackageUI : public engine::Behaviour {
  public:
    using EntryTexts = ConsumableItemDataHelper::EntryTexts;

    engine::Ref<ConsumableItemUIHelper> dataHelper;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Image> packageImage;
    engine::Ref<engine::GameObject> badgeObject;
    engine::Ref<engine::Text> badgeText;
    engine::Ref<InAppBuyButtonListener> _buyButton;

    void SetProductData(std::shared_ptr<KestrovaIAPPackageProductSO> product);
    const std::shared_ptr<KestrovaIAPPackageProductSO>& ProductData() const { return _productData; }

    EntryTexts GetVirtualCurrencyAndEnergyData() const;
    EntryTexts GetGameplayBoostersData() const;
    EntryTexts GetMenuPlayBoostersData() const;
    EntryTexts GetUnlimitedMenuPlayBoostersData() const;

  protected:
    void Start() override;
    void OnDestroy() override;
    virtual void SetPackageUIContent(const KestrovaIAPPackageProductSO& product);
    virtual void SetPackageBadge(bool hasBadge, const std::string& badgeDescription);
    virtual void NonBuyerPackInitialControl(bool isBuyer, const std::string& productId);

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<PlayerData> playerData, di::Optional<CoreDataModel> coreDataModel);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<KestrovaIAPPackageProductSO> _productData;
    Subscription _coreSubscription;
};

// Shows its row while ads are not removed; made by a single-item row that sells remove ads.
class InAppBannerRemoveAdsController {
  public:
    InAppBannerRemoveAdsController(engine::GameObject* banner, std::shared_ptr<PlayerData> data);
    void Stop() { _watch.Stop(); }

  private:
    engine::Ref<engine::GameObject> _banner;
    std::shared_ptr<PlayerData> _data;
    RemoveAdsWatch _watch;
};

// A single-item row of the shop: the item's picture, its amount and the buy button.
class InAppBannerUI : public engine::Behaviour {
  public:
    engine::Ref<ConsumableItemUIHelper> dataHelper;
    engine::Ref<engine::Image> giftImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<InAppBuyButtonListener> _buyButton;

    void SetProductData(std::shared_ptr<KestrovaIAPSingleProductSO> product,
                        std::shared_ptr<PlayerData> playerData);
    const std::shared_ptr<KestrovaIAPSingleProductSO>& ProductData() const { return _productData; }

    // Run when the row is destroyed.
    std::vector<std::function<void()>> OnRowDestroyed;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<KestrovaIAPSingleProductSO> _productData;
    std::shared_ptr<PlayerData> _playerData;
    ConsumableItemUIHelper::EntryAmount _giftTuple{nullptr, 0};
    std::unique_ptr<InAppBannerRemoveAdsController> _removeAds;
};

// The shop's remove-ads banner: shown while ads are not removed and interstitials are on for
// the player.
class InAppRemoveAdsBannerController : public engine::Behaviour {
  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<PlayerData> playerData,
                   di::Optional<IInterstitialShowCondition> adsController);
    void Apply(std::int64_t removeAds);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<IInterstitialShowCondition> _adsController;
    RemoveAdsWatch _watch;
};

}  // namespace pev
