#pragma once

#include <memory>
#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/player_data/consumable_data.h"
#include "offers/core/offer_system_controller.h"
#include "offers/kinds/traditional/traditional_controller.h"
#include "offers/kinds/traditional/traditional_data_converter.h"
#include "offers/kinds/traditional/traditional_data_model.h"
#include "offers/tiers/tier_manager.h"
#include "offers/views/common/discounted_offer_buy_button_listener.h"
#include "offers/views/common/offer_package_duration_timer.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "purchases/shop/content_controller_abstract.h"
#include "ui/buttons/banners/scroll_view_banner.h"

namespace pev {

// The Traditional popup: the package of the tier read when the window is made (a purchase
// that raises the tier while it is open changes nothing on screen), its header, slogan and
// discount badge, and the data of its four content lists.
class TraditionalPackagePopupUI : public engine::Behaviour {
  public:
    using EntryTexts = ConsumableItemDataHelper::EntryTexts;

    engine::Ref<ConsumableItemUIHelper> consumableItemUIHelper;
    engine::Ref<engine::Text> headerTitle;
    engine::Ref<engine::Text> headerSubtitle;
    engine::Ref<engine::Text> _badgeText;
    std::string discountPercentageLocalizationKey = "%{0} Off";

    void Construct(di::Optional<TierManager> tierManager,
                   di::Optional<TraditionalDataModel> traditionalDataModel,
                   di::Optional<TraditionalDataConverter> traditionalDataConverter);

    void SetHeaderAndSloganLocalization();
    EntryTexts GetLifeAndCoinData() const;
    EntryTexts GetBottomBoosterData() const;
    EntryTexts GetPowerUpsData() const;
    EntryTexts GetMenuPlayBoostersData() const;

    int TierLevel() const { return _tierLevel; }
    const ConsumableData& Contents() const { return _consumableData; }

  protected:
    void OnEnable() override { SetHeaderAndSloganLocalization(); }

  private:
    std::shared_ptr<TraditionalDataConverter> _traditionalDataConverter;
    int _tierLevel = 1;
    ConsumableData _consumableData;
};

// The four content lists of the popup; a list with nothing of its kind in the package hides.
class TraditionalPackageContentControllerAbstract
    : public ContentControllerAbstract<TraditionalPackagePopupUI> {};

class TraditionalPackageFirstContentController final
    : public TraditionalPackageContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const TraditionalPackagePopupUI& popup) const override {
        return popup.GetLifeAndCoinData();
    }
};

class TraditionalPackageSecondContentController final
    : public TraditionalPackageContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const TraditionalPackagePopupUI& popup) const override {
        return popup.GetBottomBoosterData();
    }
    std::string CellText(const std::string& text) const override { return "x" + text; }
};

class TraditionalPackageThirdContentController final
    : public TraditionalPackageContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const TraditionalPackagePopupUI& popup) const override {
        return popup.GetPowerUpsData();
    }
};

class TraditionalPackageFourthContentController final
    : public TraditionalPackageContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const TraditionalPackagePopupUI& popup) const override {
        return popup.GetMenuPlayBoostersData();
    }
};

// Sells the package of the current tier: its discount first, then its product and prices.
class TraditionalPackageBuyButtonListener final : public DiscountedOfferBuyButtonListener {
  public:
    void Constructor(di::Optional<TierManager> tierManager,
                     di::Optional<TraditionalDataConverter> traditionalDataConverter);

    void SetDiscountValue();
    void SetOfferProduct();

  private:
    std::shared_ptr<TierManager> _tierManager;
    std::shared_ptr<TraditionalDataConverter> _traditionalDataConverter;
};

// On the Traditional banner of the carousel: the banner goes when a purchase is claimed.
class TraditionalPackageBannerDestroyer final : public engine::Behaviour {
  public:
    void Construct(di::Optional<TraditionalController> traditionalController);
    void DestroyBanner();

  protected:
    void OnDestroy() override { claim_.Reset(); }

  private:
    std::shared_ptr<TraditionalController> _traditionalController;
    Subscription claim_;
};

// The carousel keeps the Traditional banner only while the offer can be bought.
class ScrollViewBannerElementTraditionalPackage final : public ScrollViewBannerElement {
  public:
    void Construct(di::Optional<TraditionalController> traditionalController);
    bool BannerOpenCondition() override;

  private:
    std::shared_ptr<TraditionalController> _traditionalController;
};

// The offer's countdown in views outside the map (the shop's banner): the duration timer's
// counting, with the text written to its own label. Placed in a map view it removes itself:
// the map's own countdown ends the offer there.
class TraditionalShopPopupTimer final : public OfferPackageDurationTimer {
  public:
    static constexpr const char* kMapSceneMarker = "Map";

    engine::Ref<engine::Text> _timerText;

    void InitTimer();

  protected:
    void OnEnable() override;
    void ShowText(const std::string& text) override;
};

}  // namespace pev
