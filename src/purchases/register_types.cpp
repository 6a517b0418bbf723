/*
 * Registers the purchase components, data assets, enum and structs under fixed string names, each
 * with the fields that can be filled by name. RegisterPurchasesTypes is the entry point: it runs
 * the grouped helpers for shop, popup and remove-ads types, then registers the product data
 * itself. Small templates carry the field lists that several classes share, so a field added there
 * reaches each class they are used for. Injected members, such as the popup manager, are not
 * listed because they arrive through Construct.
 */
#include "purchases/register_types.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "purchases/popups/purchase_complete_button_listener.h"
#include "purchases/popups/purchase_complete_popup_ui.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/remove_ads/register_remove_ads_types.h"
#include "purchases/shop/content_controller_abstract.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "purchases/shop/in_app_screen_ui.h"
#include "purchases/shop/in_app_shop_rows.h"
#include "ui/audio/audio_controller.h"

namespace pev {
namespace {

// T has to derive from the ConsumableData product base, whose WithFields lists the fields common
// to all kinds. A field declared in one subclass alone would need a Field call of its own.
template <class T>
void RegisterProduct(const char* name) {
    auto registration = di::RegisterDataAsset<T>(name);
    IAPProduct<ConsumableData>::WithFields(registration);
}

// T needs accessible members of exactly these two names. A controller with further fields would
// need them registered separately, as this helper returns nothing to chain on.
template <class T>
void RegisterContentController(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("giftObjectTemplate", &T::giftObjectTemplate)
        .Field("instantiateTarget", &T::instantiateTarget);
}

void RegisterShopTypes() {
    di::RegisterComponent<InAppBuyButtonListener>("InAppBuyButtonListener")
        .Field("_button", &InAppBuyButtonListener::_button)
        .Field("priceText", &InAppBuyButtonListener::priceText)
        .Field("productID", &InAppBuyButtonListener::productID);
    di::RegisterComponent<InAppGiftObject>("InAppGiftObject")
        .Field("GiftImage", &InAppGiftObject::GiftImage)
        .Field("GiftText", &InAppGiftObject::GiftText);
    di::RegisterComponent<InAppPackageUI>("InAppPackageUI")
        .Field("dataHelper", &InAppPackageUI::dataHelper)
        .Field("headerText", &InAppPackageUI::headerText)
        .Field("packageImage", &InAppPackageUI::packageImage)
        .Field("badgeObject", &InAppPackageUI::badgeObject)
        .Field("badgeText", &InAppPackageUI::badgeText)
        .Field("_buyButton", &InAppPackageUI::_buyButton);
    di::RegisterComponent<InAppBannerUI>("InAppBannerUI")
        .Field("dataHelper", &InAppBannerUI::dataHelper)
        .Field("giftImage", &InAppBannerUI::giftImage)
        .Field("countText", &InAppBannerUI::countText)
        .Field("_buyButton", &InAppBannerUI::_buyButton);
    // Registered by name alone, with no fields to fill.
    di::RegisterComponent<InAppRemoveAdsBannerController>("InAppRemoveAdsBannerController");
    RegisterContentController<InAppVirtualCurrencyAndEnergyContentController>(
        "InAppVirtualCurrencyAndEnergyContentController");
    RegisterContentController<InAppGameplayBoostersContentController>(
        "InAppGameplayBoostersContentController");
    RegisterContentController<InAppMenuPlayBoostersContentController>(
        "InAppMenuPlayBoostersContentController");
    RegisterContentController<InAppUnlimitedMenuPlayBoostersContentController>(
        "InAppUnlimitedMenuPlayBoostersContentController");
    di::RegisterComponent<InAppScreenUI>("InAppScreenUI")
        .Field("InAppPackageTemplate", &InAppScreenUI::InAppPackageTemplate)
        .Field("InAppBannerTemplate", &InAppScreenUI::InAppBannerTemplate)
        .Field("instantiateTarget", &InAppScreenUI::instantiateTarget)
        .Field("ShopRewardsBanner", &InAppScreenUI::ShopRewardsBanner)
        .Field("normalContentLayoutGroupTopPadding",
               &InAppScreenUI::normalContentLayoutGroupTopPadding)
        .Field("removeAdsContentLayoutGroupTopPadding",
               &InAppScreenUI::removeAdsContentLayoutGroupTopPadding)
        .Field("contentLayoutGroup", &InAppScreenUI::contentLayoutGroup);
}

// The two editions inherit these members, so the same three lines fit both; T decides only which
// class the name stands for.
template <class T>
void RegisterCompletePopup(const char* name) {
    di::RegisterComponent<T>(name)
        .Field("dataHelper", &T::dataHelper)
        .Field("GiftObject", &T::GiftObject)
        .Field("InstantiateTarget", &T::InstantiateTarget);
}

void RegisterPopupTypes() {
    // Both popup names are registered as fields, so a template can point to other popups than the
    // defaults written in the class.
    di::RegisterComponent<PurchaseCompleteButtonListener>("PurchaseCompleteButtonListener")
        .Field("_button", &PurchaseCompleteButtonListener::_button)
        .Field("retryPopupName", &PurchaseCompleteButtonListener::retryPopupName)
        .Field("removeAdsPopupName", &PurchaseCompleteButtonListener::removeAdsPopupName);
    // The flight controller is set as a field here, while the pager, references and reward carrier
    // are injected. If it is left unset, a tap logs an error and synchronizes the display copy at
    // once.
    di::RegisterComponent<PurchaseCompleteWithInOutButtonListener>(
        "PurchaseCompleteWithInOutButtonListener")
        .Field("_button", &PurchaseCompleteWithInOutButtonListener::_button)
        .Field("multipleInOutController",
               &PurchaseCompleteWithInOutButtonListener::multipleInOutController);
    di::RegisterComponent<PurchaseCompleteGiftObject>("PurchaseCompleteGiftObject")
        .Field("GiftImage", &PurchaseCompleteGiftObject::GiftImage)
        .Field("GiftCountText", &PurchaseCompleteGiftObject::GiftCountText);
    RegisterCompletePopup<PurchaseCompleteSinglePopupUI>("PurchaseCompleteSinglePopupUI");
    RegisterCompletePopup<PurchaseCompleteMultiplePopupUI>("PurchaseCompleteMultiplePopupUI");
    di::RegisterComponent<PurchaseCompletePopupInstaller>("PurchaseCompletePopupInstaller");
}

}  // namespace

// The helpers above sit in an unnamed namespace and cannot be called from elsewhere, so a new
// purchase type has to be added here or in a helper that this function calls.
void RegisterPurchasesTypes() {
    RegisterShopTypes();
    RegisterPopupTypes();
    RegisterRemoveAdsTypes();
    // The texts are separate from the enumerators: renaming an enumerator in code leaves its text
    // as it is, and a new product type needs a row of its own here.
    engine::RegisterEnum<sdk::ProductType>({{"Consumable", sdk::ProductType::Consumable},
                                            {"NonConsumable", sdk::ProductType::NonConsumable},
                                            {"Subscription", sdk::ProductType::Subscription}});
    engine::RegisterStruct<ProductID>()
        .Field("ProductIdAndroid", &ProductID::ProductIdAndroid)
        .Field("ProductIdAmazon", &ProductID::ProductIdAmazon)
        .Field("ProductIdIOS", &ProductID::ProductIdIOS);
    // The keys differ from the member names: "AdjustProductIdIOSToken" fills IOSToken. The
    // constants keep the key texts in one place, so a member can be renamed without changing a
    // key.
    engine::RegisterStruct<AttributionProductIDTokens>()
        .Field(AttributionProductIDTokens::kAndroidKey, &AttributionProductIDTokens::AndroidToken)
        .Field(AttributionProductIDTokens::kAmazonKey, &AttributionProductIDTokens::AmazonToken)
        .Field(AttributionProductIDTokens::kIOSKey, &AttributionProductIDTokens::IOSToken);

    // Each concrete product class is registered on its own because IAPProduct::Clone looks up the
    // object's exact type to create its copy. A class left out here would be cloned as the plain
    // base product: the common fields would survive, but a cast of the clone to the concrete class
    // would fail.
    RegisterProduct<KestrovaIAPSingleProductSO>("KestrovaIAPSingleProductSO");
    RegisterProduct<KestrovaIAPPackageProductSO>("KestrovaIAPPackageProductSO");
    RegisterProduct<IAPPiggyBankProductSO>("IAPPiggyBankProductSO");
    RegisterProduct<IAPEndlessTreasureProductSO>("IAPEndlessTreasureProductSO");
    RegisterProduct<IAPBattlePassProductSO>("IAPBattlePassProductSO");
    RegisterProduct<IAPOffersProduct>("IAPOffersProduct");
    RegisterProduct<IAPPlayOnBannersProduct>("IAPPlayOnBannersProduct");
    RegisterProduct<IAPLifeBannersProduct>("IAPLifeBannersProduct");
    // The catalogue has a single field, the ordered list of products. Its references are to the
    // common product base, so one list can mix the kinds registered above.
    auto catalog = di::RegisterDataAsset<KestrovaIAPProductCatalog>("KestrovaIAPProductCatalog");
    IAPProductCatalog<ConsumableData>::WithFields(catalog);
}

}  // namespace pev
