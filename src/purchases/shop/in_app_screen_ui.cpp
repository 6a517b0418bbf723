/*
 * Fills the shop screen once in Start: it sets the top padding, sorts the catalogue into packages
 * and single products, makes their rows under instantiateTarget and shows or hides the rewards
 * banner by level. SplitCatalogue fills the two lists that BuildRows reads, so it has to run
 * first. After that only the padding follows the player's remove-ads amount, until OnDestroy stops
 * the watch.
 */
#include "purchases/shop/in_app_screen_ui.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/layout_rebuilder.h"

namespace pev {
namespace {

// Stands for the shop-rewards tutorial in the level lookup.
class NamedTutorial : public ITutorialDefinition {
  public:
    explicit NamedTutorial(std::string name) : name_(std::move(name)) {}
    const std::string& TutorialName() const override { return name_; }

  private:
    std::string name_;
};

}  // namespace

void InAppScreenUI::Construct(std::shared_ptr<di::IInstantiator> instantiatorIn,
                              di::Optional<IAPProductCatalog<ConsumableData>> catalogIn,
                              di::Optional<PlayerData> playerData,
                              di::Optional<CoreDataModel> coreDataModel,
                              di::Optional<IInterstitialShowCondition> adsController,
                              di::Optional<ITutorialController> tutorialController) {
    instantiator = std::move(instantiatorIn);
    catalog = std::move(catalogIn).Get();
    _playerData = std::move(playerData).Get();
    _coreDataModel = std::move(coreDataModel).Get();
    _adsController = std::move(adsController).Get();
    _tutorialController = std::move(tutorialController).Get();
}

void InAppScreenUI::Start() {
    // At build the segment's interstitial switch counts too; later changes only the amount.
    const bool interstitialsOff = _adsController && !_adsController->CanShowInterstitial();
    SetPadding(RemoveAdsWatch::Amount(_playerData.get()) >= 1 || interstitialsOff);
    _removeAdsWatch.Start(
        _playerData.get(), [this](std::int64_t amount) { SetPadding(amount > 0); }, false);
    SplitCatalogue();
    BuildRows();
    SetShopRewardsBanner();
}

void InAppScreenUI::OnDestroy() {
    // The watch's callback captures this screen, so it must not outlive it.
    _removeAdsWatch.Stop();
}

void InAppScreenUI::SetPadding(bool adsRemoved) {
    auto* group = contentLayoutGroup.Get();
    if (!group) return;
    // Just the top is replaced; the other three sides are written back as they were.
    engine::RectOffset padding = group->padding();
    padding.top =
        adsRemoved ? removeAdsContentLayoutGroupTopPadding : normalContentLayoutGroupTopPadding;
    group->SetPadding(padding);
    // Asked for after the new padding is stored, so the rebuild lays out with it.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(group->transform()))
        engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void InAppScreenUI::SplitCatalogue() {
    // The lists hold plain pointers to the catalogue's products; clearing them first keeps a
    // second call from listing products twice.
    inAppPackageObjects.clear();
    inAppSingleObjects.clear();
    if (!catalog) {
        engine::Debug::LogError("InAppScreenUI | No product catalogue; the shop is empty.");
        return;
    }
    for (const auto& ref : catalog->ProductCatalog()) {
        Product* product = ref.Get();
        if (!product) continue;
        // Campaign packages are left out and, being packages, do not fall through to the single
        // products either. Single products are listed without that test, and a product of neither
        // kind gets no row.
        if (dynamic_cast<IAPPackageProduct<ConsumableData>*>(product)) {
            if (!product->IsCampaign()) inAppPackageObjects.push_back(product);
        } else if (dynamic_cast<IAPSingleProduct<ConsumableData>*>(product)) {
            inAppSingleObjects.push_back(product);
        }
    }
}

void InAppScreenUI::BuildRows() {
    if (!instantiator) return;
    engine::Transform* parent = instantiateTarget.Get();
    if (auto* prefab = InAppPackageTemplate.Get()) {
        for (Product* product : inAppPackageObjects) {
            engine::GameObject* row = instantiator->InstantiatePrefab(*prefab, parent);
            if (!row) continue;
            row->SetName(product->ProductID());
            // A package of another concrete type still gets its named row, but no product data is
            // set on it.
            auto* package = dynamic_cast<KestrovaIAPPackageProductSO*>(product);
            auto* view = row->GetComponentInChildren<InAppPackageUI>(true);
            // The shared_ptr made here shares ownership with the catalogue and merely points at
            // the package, so holding it keeps the whole catalogue alive, and dropping it does not
            // delete the product by itself.
            if (package && view)
                view->SetProductData(
                    std::shared_ptr<KestrovaIAPPackageProductSO>(catalog, package));
        }
    }
    if (auto* prefab = InAppBannerTemplate.Get()) {
        for (Product* product : inAppSingleObjects) {
            engine::GameObject* row = instantiator->InstantiatePrefab(*prefab, parent);
            if (!row) continue;
            row->SetName(product->ProductID());
            auto* single = dynamic_cast<KestrovaIAPSingleProductSO*>(product);
            auto* view = row->GetComponentInChildren<InAppBannerUI>(true);
            if (single && view)
                view->SetProductData(std::shared_ptr<KestrovaIAPSingleProductSO>(catalog, single),
                                     _playerData);
        }
    }
}

void InAppScreenUI::SetShopRewardsBanner() {
    auto* banner = ShopRewardsBanner.Get();
    if (!banner) return;
    std::int32_t level = ITutorialController::kUnlistedTutorialLevel;
    if (_tutorialController) {
        const NamedTutorial shopRewards(kShopRewardsTutorial);
        _tutorialController->TryGetTutorialLevel(&shopRewards, level);
        // A negative level would pass the comparison below even at level 0, so it is treated as
        // unlisted.
        if (level < 0) level = ITutorialController::kUnlistedTutorialLevel;
    }
    const int current = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
    // With a tutorial level of 12 the banner is hidden at 11 and shown from 12 on; a missing core
    // model counts as level 0.
    banner->SetActive(current >= level);
}

}  // namespace pev
