/*
 * Splits a banner into a base that fills the UI and variants that choose what is sold. BannersUI
 * fixes the order of steps in Start and calls the variants through virtual methods for the pair,
 * the product, the slogan and the event. Once the product is stored, the content controllers at
 * the end each pull one group of its contents through a public getter. Those getters give an empty
 * result when the helper or product is missing, so a controller needs no check of its own.
 */
#pragma once

#include <memory>
#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "offers/banners/banners_data_converter.h"
#include "offers/banners/banners_system_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "purchases/shop/content_controller_abstract.h"

namespace pev {

// The declaration is enough here, as the class is only named as the target of a Ref.
class InAppBuyButtonListener;

// A purchase banner: its header, slogan, discount badge and the groups of its pack, fixed at
// start-up from the pair it is built for.
class BannersUI : public engine::Behaviour {
  public:
    using EntryTexts = ConsumableItemDataHelper::EntryTexts;
    // Both constants are localization keys, not display texts. The text behind kTimeSlogan is
    // formatted with the duration as argument {0}; the one behind kPlayOnSlogan is shown
    // unformatted.
    static constexpr const char* kPlayOnSlogan = "Popup_Offers_Banner_SmallBonusPack_Slogan_All";
    static constexpr const char* kTimeSlogan = "Popup_Offers_Banner_BonusPack_Time_Slogan";

    // Without this helper all six group getters return empty results, even when a product is set.
    engine::Ref<ConsumableItemUIHelper> dataHelper;
    engine::Ref<engine::Text> headerText;
    // Badge object and badge text are checked separately, so either may be left unset.
    engine::Ref<engine::GameObject> badgeObject;
    engine::Ref<engine::Text> badgeText;
    engine::Ref<InAppBuyButtonListener> _buyButton;
    engine::Ref<engine::Text> sloganText;
    // Passed to the localization lookup as a key, although it reads like a format; the text that
    // comes back is what receives the percentage.
    std::string discountPercentageLocalizationKey = "%{0} Off";

    // Null until Start has run SetProductData, and still null afterwards if Start stopped because
    // the controller or converter was missing.
    const std::shared_ptr<IAPProduct<ConsumableData>>& ProductData() const { return _productData; }

    EntryTexts GetEnergyData() const;
    EntryTexts GetGameplayBoostersData() const;
    EntryTexts GetMenuPlayBoostersData() const;
    EntryTexts GetUnlimitedMenuPlayBoostersData() const;
    EntryTexts GetVirtualCurrency() const;
    EntryTexts GetVirtualCurrencyAndEnergyData() const;

    // Called several times during Start, so an implementation should be cheap, free of side
    // effects and steady in its answer.
    virtual BannerTypeModel GetBannerTypeModel() = 0;

  protected:
    void Start() override;
    virtual void SetPackageBadge(bool hasBadge, const std::string& percentageText);
    // Optional last change to the slogan, called after the configured one is set or hidden; the
    // base leaves it as it is.
    virtual void TimeOutBannerSloganText() {}
    virtual void TextSlogan(const std::string& sloganKey);
    // Start calls this only with controller and converter both present, so overrides may use them
    // unchecked. The result belongs in _productData, where the group getters look for it.
    virtual void SetProductData() = 0;
    virtual void SendPopupOpenEvent() = 0;

    std::shared_ptr<BannersSystemController> bannersSystemController;
    std::shared_ptr<BannersDataConverter> bannersDataConverter;
    std::shared_ptr<IAPProduct<ConsumableData>> _productData;

  private:
    // Gives the injection code access to the private Construct, which has to run before Start;
    // otherwise Start logs an error and leaves the banner unfilled.
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BannersSystemController> controller,
                   di::Optional<BannersDataConverter> converter);

    // Calls the getter at once with references to the helper and the product's package, and does
    // not keep it, so the short-lived lambdas passed in are fine. A missing helper or product
    // skips the call.
    template <class F>
    EntryTexts Group(F&& getter) const {
        auto* helper = dataHelper.Get();
        return helper && _productData ? getter(*helper, _productData->ConsumableDataPackage)
                                      : EntryTexts{};
    }
};

// The banner in the play-on bar: the level's pair; the time-out bar's banner speaks of 60 s.
class PlayOnBannerUI : public BannersUI {
  public:
    static constexpr const char* kPlace = "playon";
    // Chooses between the timed slogan and the standard play-on one.
    bool _timeOutBanner = false;

    BannerTypeModel GetBannerTypeModel() override;

  protected:
    void TimeOutBannerSloganText() override;
    void SetProductData() override;
    void SendPopupOpenEvent() override;
};

// The banner in the life shop and the retry popups: always (Life, LowPrice).
class LifeBannerUI : public BannersUI {
  public:
    BannerTypeModel GetBannerTypeModel() override {
        // A fixed pair needs no controller, unlike the play-on banner, which asks for the current
        // one.
        return BannerTypeModel(BannersType::Life, BannersPriceType::LowPrice);
    }
    // "lifeshop" on the map, "retrypopup" in a level.
    static std::string Place();

  protected:
    void SetProductData() override;
    void SendPopupOpenEvent() override;
};

// The analytics source of a banner: place, "_banner_", the type's section.
std::string BannerSource(const std::string& place, BannersType type);

// One group of the banner's pack as gift cells; an empty group hides its row.
class BannerContentControllerAbstract : public ContentControllerAbstract<BannersUI> {};

// This and the controllers below differ in the getter they call, so a new group needs a getter in
// BannersUI and a small class here.
class BannerEnergyContentController : public BannerContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const BannersUI& row) const override { return row.GetEnergyData(); }
};
class BannerGameplayBoostersContentController : public BannerContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const BannersUI& row) const override {
        return row.GetGameplayBoostersData();
    }
    // Puts a multiplier sign before the amount: "3" becomes "x3". The other controllers here keep
    // the base class's text.
    std::string CellText(const std::string& text) const override { return "x" + text; }
};
class BannerMenuPlayBoostersContentController : public BannerContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const BannersUI& row) const override {
        return row.GetMenuPlayBoostersData();
    }
};
class BannerUnlimitedMenuPlayBoostersContentController : public BannerContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const BannersUI& row) const override {
        return row.GetUnlimitedMenuPlayBoostersData();
    }
};
class BannerVirtualCurrencyContentController : public BannerContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const BannersUI& row) const override { return row.GetVirtualCurrency(); }
};
class BannerVirtualCurrencyAndEnergyContentController : public BannerContentControllerAbstract {
  protected:
    EntryTexts GiftMapOf(const BannersUI& row) const override {
        return row.GetVirtualCurrencyAndEnergyData();
    }
};

}  // namespace pev
