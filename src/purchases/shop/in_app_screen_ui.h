/*
 * Declares the shop screen's component: the injected services, the engine references it fills, and
 * two product lists it hands out read-only. Start and OnDestroy are the engine's entry points,
 * while Construct brings in the services through the injection friend. The lists hold raw pointers
 * that own nothing.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/layout_group.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/shop/in_app_shop_rows.h"
#include "startup/ads/i_interstitial_show_condition.h"

namespace pev {

// The shop: the catalogue's packages, then its single items, each in catalogue order, built
// once, on the screen's first frame. Campaign packages are sold elsewhere and left out.
class InAppScreenUI : public engine::Behaviour {
  public:
    using Product = IAPProduct<ConsumableData>;
    static constexpr const char* kShopRewardsTutorial = "ShopRewards";

    engine::Ref<engine::ObjectTemplate> InAppPackageTemplate;
    engine::Ref<engine::ObjectTemplate> InAppBannerTemplate;
    engine::Ref<engine::Transform> instantiateTarget;
    engine::Ref<engine::GameObject> ShopRewardsBanner;
    std::int32_t normalContentLayoutGroupTopPadding = 0;
    std::int32_t removeAdsContentLayoutGroupTopPadding = 0;
    engine::Ref<engine::LayoutGroup> contentLayoutGroup;

    // Hands out a reference to the member itself, so it reflects later changes to the list and
    // dies with the screen; copy the vector to keep it longer.
    const std::vector<Product*>& InAppPackageObjects() const { return inAppPackageObjects; }
    const std::vector<Product*>& InAppSingleObjects() const { return inAppSingleObjects; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    // The instantiator is a plain shared pointer; the other five arguments are wrapped in
    // di::Optional, so each of those services may be missing.
    void Construct(std::shared_ptr<di::IInstantiator> instantiator,
                   di::Optional<IAPProductCatalog<ConsumableData>> catalog,
                   di::Optional<PlayerData> playerData, di::Optional<CoreDataModel> coreDataModel,
                   di::Optional<IInterstitialShowCondition> adsController,
                   di::Optional<ITutorialController> tutorialController);

    void SetPadding(bool adsRemoved);
    void SplitCatalogue();
    void BuildRows();
    void SetShopRewardsBanner();

    std::shared_ptr<di::IInstantiator> instantiator;
    std::shared_ptr<IAPProductCatalog<ConsumableData>> catalog;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IInterstitialShowCondition> _adsController;
    std::shared_ptr<ITutorialController> _tutorialController;
    std::vector<Product*> inAppSingleObjects;
    std::vector<Product*> inAppPackageObjects;
    // Declared after `_playerData` so that it is destroyed first, members going in reverse order:
    // the watch holds only a raw pointer to its model.
    RemoveAdsWatch _removeAdsWatch;
};

}  // namespace pev
