#include "offers/register_types.h"

#include "foundation/player_data/consumable_data.h"
#include "offers/banners/views/banner_backgrounds.h"
#include "offers/banners/views/banner_purchase_complete_buttons.h"
#include "offers/banners/views/banner_test_controller.h"
#include "offers/banners/views/banner_timers.h"
#include "offers/banners/views/banners_buy_button_listener.h"
#include "offers/banners/views/banners_ui.h"
#include "offers/banners/views/scroll_view_banner_element_play_on_banner.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_data.h"
#include "offers/kinds/choose_one/choose_one_data.h"
#include "offers/kinds/enchanted_path/enchanted_path_data.h"
#include "offers/kinds/growing/growing_data.h"
#include "offers/kinds/pick_one_buy_all/pick_one_buy_all_data.h"
#include "offers/kinds/traditional/iap_traditional_offer_product_so.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/field_codec.h"

namespace pev {
namespace {

template <class T>
void RegisterOfferProduct(const char* name) {
    auto registration = di::RegisterDataAsset<T>(name);
    IAPProduct<ConsumableData>::WithFields(registration);
}

template <class T>
engine::TypeRegistration<T> RegisterBannerView(const char* name) {
    return di::RegisterComponent<T>(name)
        .Field("dataHelper", &T::dataHelper)
        .Field("headerText", &T::headerText)
        .Field("badgeObject", &T::badgeObject)
        .Field("badgeText", &T::badgeText)
        .Field("_buyButton", &T::_buyButton)
        .Field("sloganText", &T::sloganText)
        .Field("discountPercentageLocalizationKey", &T::discountPercentageLocalizationKey);
}

template <class T>
void RegisterBannerButton(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("_button", &T::_button)
        .Field("priceText", &T::priceText)
        .Field("beforeDiscountPriceText", &T::beforeDiscountPriceText);
}

template <class T>
void RegisterBannerRow(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("giftObjectTemplate", &T::giftObjectTemplate)
        .Field("instantiateTarget", &T::instantiateTarget);
}

void RegisterBannerTypes() {
    RegisterBannerView<PlayOnBannerUI>("PlayOnBannerUI")
        .Field("_timeOutBanner", &PlayOnBannerUI::_timeOutBanner);
    RegisterBannerView<LifeBannerUI>("LifeBannerUI");
    RegisterBannerButton<PlayOnBannerBuyButtonListener>("PlayOnBannerBuyButtonListener");
    RegisterBannerButton<LifeBannerBuyButtonListener>("LifeBannerBuyButtonListener");
    RegisterBannerRow<BannerEnergyContentController>("BannerEnergyContentController");
    RegisterBannerRow<BannerGameplayBoostersContentController>(
        "BannerGameplayBoostersContentController");
    RegisterBannerRow<BannerMenuPlayBoostersContentController>(
        "BannerMenuPlayBoostersContentController");
    RegisterBannerRow<BannerUnlimitedMenuPlayBoostersContentController>(
        "BannerUnlimitedMenuPlayBoostersContentController");
    RegisterBannerRow<BannerVirtualCurrencyContentController>(
        "BannerVirtualCurrencyContentController");
    RegisterBannerRow<BannerVirtualCurrencyAndEnergyContentController>(
        "BannerVirtualCurrencyAndEnergyContentController");
    di::RegisterComponent<PlayOnBannersPurchaseCompleteButtonListener>(
        "PlayOnBannersPurchaseCompleteButtonListener")
        .Field("_button", &PlayOnBannersPurchaseCompleteButtonListener::_button);
    di::RegisterComponent<InGameBannersLifeBannerPurchaseCompleteButtonListener>(
        "InGameBannersLifeBannerPurchaseCompleteButtonListener")
        .Field("_button", &InGameBannersLifeBannerPurchaseCompleteButtonListener::_button);
    di::RegisterComponent<NormalBannerDurationTimer>("NormalBannerDurationTimer")
        .Field("timerText", &NormalBannerDurationTimer::timerText);
    di::RegisterComponent<PlayOnBannerTimerManager>("PlayOnBannerTimerManager")
        .Field("_banner", &PlayOnBannerTimerManager::_banner);
    di::RegisterComponent<ScrollViewBannerElementPlayOnBanner>(
        "ScrollViewBannerElementPlayOnBanner");
    di::RegisterComponent<ScrollViewBannerElementLifeBanner>("ScrollViewBannerElementLifeBanner");
    engine::RegisterStruct<BannerBgHelperSO::BannerTypeBgDictionaryData>()
        .Field("priceType", &BannerBgHelperSO::BannerTypeBgDictionaryData::priceType)
        .Field("background", &BannerBgHelperSO::BannerTypeBgDictionaryData::background);
    di::RegisterDataAsset<BannerBgHelperSO>(BannerBgHelperSO::kTypeName)
        .Field("_bannerTypeBgDictionary", &BannerBgHelperSO::_bannerTypeBgDictionary)
        .Field("_lifeBannerRewards", &BannerBgHelperSO::_lifeBannerRewards);
    di::RegisterComponent<BgBannerInitializer>("BgBannerInitializer")
        .Field("_instantiateParent", &BgBannerInitializer::_instantiateParent)
        .Field("_bannerBgHelper", &BgBannerInitializer::_bannerBgHelper)
        .Field("_bannerLifeActive", &BgBannerInitializer::_bannerLifeActive);
    di::RegisterComponent<BannerTestController>("BannerTestController")
        .Field("instantiateParent", &BannerTestController::instantiateParent)
        .Field("bannerNormalGo", &BannerTestController::bannerNormalGo)
        .Field("bannerHardGo", &BannerTestController::bannerHardGo)
        .Field("bannerVeryHardGo", &BannerTestController::bannerVeryHardGo);
}

}  // namespace

void RegisterOffersTypes() {
    RegisterBannerTypes();
    RegisterOfferProduct<IAPTraditionalOfferProductSO>("IAPTraditionalOfferProductSO");
    RegisterOfferProduct<IAPChooseOneOfferProductSO>("IAPChooseOneOfferProductSO");
    RegisterOfferProduct<IAPPickOneBuyAllOfferProductSo>("IAPPickOneBuyAllOfferProductSo");
    RegisterOfferProduct<IAPGrowingOfferProductSO>("IAPGrowingOfferProductSO");
    RegisterOfferProduct<IAPBuyOneGetTwoOfferProductSO>("IAPBuyOneGetTwoOfferProductSO");
    RegisterOfferProduct<IAPEnchantedPathOfferProductSO>("IAPEnchantedPathOfferProductSO");
}

}  // namespace pev
