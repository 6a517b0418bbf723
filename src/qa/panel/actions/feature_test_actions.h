#pragma once

#include <memory>
#include <string>

#include "foundation/localization/system_language.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "offers/banners/banners_system_controller.h"
#include "offers/core/active_offer_holder.h"
#include "offers/core/offer_system_controller.h"
#include "offers/tiers/tier_data_model.h"
#include "platform/di/injection.h"
#include "reward_features/shop_rewards/data/shop_rewards_data_model.h"
#include "reward_features/shop_rewards/manager/shop_rewards_manager.h"

namespace pev {

// The panel's actions on the offers, the shop rewards, the endless treasure and the language.
class FeatureTestActions {
  public:
    static constexpr int kLowestTier = 1;
    static constexpr int kHighestTier = 4;

    PEV_INJECT(FeatureTestActions, di::Optional<TierDataModel> tierDataModel,
               di::Optional<ActiveOfferHolder> activeOfferHolder,
               di::Optional<OfferSystemController> offerSystemController,
               di::Optional<BannersSystemController> bannersSystemController,
               di::Optional<ShopRewardsDataModel> shopRewardsDataModel,
               di::Optional<ShopRewardsManager> shopRewardsManager,
               di::Optional<EndlessTreasureDataModel> endlessTreasureDataModel,
               di::Optional<EndlessTreasureSystemController> endlessTreasureSystemController);

    // Tier 1 to 4 from the field, then the named kind runs; another tier changes nothing.
    void SetCurrentOffer(const std::string& controllerName, const std::string& tierText);
    // The play-on banner the tester picks, until the test settings are closed.
    void SetBanner(BannersType bannerType, BannersPriceType priceType);
    void ShopRewardsResetClaimData();
    void ShopRewardsReset();
    void SetEndlessTreasureProgress(const std::string& text);
    void SetNextEndlessTreasure();

    // The dropdown's index as a language: the table of the panel, Italian for any other.
    static SystemLanguage LanguageOfIndex(int index);
    // Loads the language's texts and rewrites every localised text of the loaded scenes.
    static void SetLanguage(int index);

  private:
    std::shared_ptr<TierDataModel> _tierDataModel;
    std::shared_ptr<ActiveOfferHolder> _activeOfferHolder;
    std::shared_ptr<OfferSystemController> _offerSystemController;
    std::shared_ptr<BannersSystemController> _bannersSystemController;
    std::shared_ptr<ShopRewardsDataModel> _shopRewardsDataModel;
    std::shared_ptr<ShopRewardsManager> _shopRewardsManager;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
};

}  // namespace pev
