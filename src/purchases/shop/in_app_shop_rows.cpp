/*
 * Keeps the shop's rows in step with the player's state: whether a row shows, and which text and
 * picture it carries. A row gets its product through SetProductData, which sets up the buy button
 * at once, and fills in the rest in Start; without a product it stays as its template left it.
 * Remove-ads visibility runs through RemoveAdsWatch, shared by the single-item row and the banner,
 * while package rows follow the buyer flag. The subscriptions capture a raw `this`, so each must
 * end before its owner does.
 */
#include "purchases/shop/in_app_shop_rows.h"

#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

bool IsStarterPack(const std::string& productId) {
    return productId == ProductIds::kSmallPackage || productId == ProductIds::kOneTimePackage;
}

// An empty text counts as blank too, because the loop finds nothing to reject.
bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

}  // namespace

// --- RemoveAdsWatch -----------------------------------------------------------------------

std::int64_t RemoveAdsWatch::Amount(const PlayerData* model) {
    // A missing model and a missing item both read as 0, which the handlers below treat as ads not
    // removed.
    if (!model) return 0;
    auto item = model->ConsumableData().Item(ConsumableNames::RemoveAds);
    return item ? item->Amount() : 0;
}

void RemoveAdsWatch::Start(PlayerData* model, std::function<void(std::int64_t)> onAmount,
                           bool callNow) {
    // Must come before the assignments: Stop clears the model and the handler as well as the old
    // subscriptions.
    Stop();
    model_ = model;
    onAmount_ = std::move(onAmount);
    // Without a model the handler is not called, even with `callNow`, so the row keeps the
    // visibility it had.
    if (!model_) return;
    list_ = model_->ConsumableData().OnChanged([this](ConsumableData&, const ConsumableData&) {
        // Runs first so that an item just added is already subscribed to when its amount is
        // reported.
        Follow();
        if (onAmount_) onAmount_(Amount(model_));
    });
    Follow();
    if (callNow && onAmount_) onAmount_(Amount(model_));
}

// Moves the item subscription to the item now in the list. If a grant adds the item with amount 1,
// `watched_` goes from null to that item and the list handler reports 1; if the item is removed,
// the subscription is dropped.
void RemoveAdsWatch::Follow() {
    auto item = model_ ? model_->ConsumableData().Item(ConsumableNames::RemoveAds) : nullptr;
    // The list also changes for other items; the subscription is then left as it is.
    if (item.get() == watched_) return;
    watched_ = item.get();
    item_.Reset();
    if (!item) return;
    item_ = item->OnChanged([this](ConsumableItem& changed, const ConsumableItem&) {
        if (onAmount_) onAmount_(changed.Amount());
    });
}

void RemoveAdsWatch::Stop() {
    // The subscriptions go first, so no callback can find the model already cleared.
    list_.Reset();
    item_.Reset();
    watched_ = nullptr;
    model_ = nullptr;
    onAmount_ = nullptr;
}

// --- InAppPackageUI -----------------------------------------------------------------------

void InAppPackageUI::Construct(di::Optional<PlayerData> playerData,
                               di::Optional<CoreDataModel> coreDataModel) {
    _playerData = std::move(playerData).Get();
    _coreDataModel = std::move(coreDataModel).Get();
}

// Call before Start, which reads the product once for the texts and picture. A later call changes
// the button but not those.
void InAppPackageUI::SetProductData(std::shared_ptr<KestrovaIAPPackageProductSO> product) {
    _productData = std::move(product);
    if (auto* button = _buyButton.Get(); button && _productData)
        button->SetProduct(_productData, _productData->DefaultPrice());
}

void InAppPackageUI::Start() {
    if (_coreDataModel) {
        // Subscribed even when there is no product yet; the handler tests for one each time.
        _coreSubscription =
            _coreDataModel->OnChanged([this](CoreDataModel& model, const CoreDataModel&) {
                if (_productData)
                    NonBuyerPackInitialControl(model.IsBuyer(), _productData->ProductID());
            });
    }
    if (!_productData) return;
    NonBuyerPackInitialControl(_coreDataModel && _coreDataModel->IsBuyer(),
                               _productData->ProductID());
    SetPackageUIContent(*_productData);
}

void InAppPackageUI::OnDestroy() {
    _coreSubscription.Reset();
}

// Only hides: a row switched off here is not switched on again when the flag changes back. With no
// core model Start passes false, so the row stays visible.
void InAppPackageUI::NonBuyerPackInitialControl(bool isBuyer, const std::string& productId) {
    if (isBuyer && IsStarterPack(productId)) gameObject()->SetActive(false);
}

void InAppPackageUI::SetPackageUIContent(const KestrovaIAPPackageProductSO& product) {
    if (auto* header = headerText.Get())
        header->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(product.Description()));
    if (auto* image = packageImage.Get()) image->SetSprite(product.Sprite());
    SetPackageBadge(!IsBlank(product.BadgeDescription()), product.BadgeDescription());
}

// The object is switched either way, so a badge left on in the template is hidden when the
// description is blank.
void InAppPackageUI::SetPackageBadge(bool hasBadge, const std::string& badgeDescription) {
    if (auto* badge = badgeObject.Get()) badge->SetActive(hasBadge);
    if (!hasBadge) return;
    if (auto* text = badgeText.Get())
        text->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(badgeDescription));
}

// This and the three getters below return an empty result when the helper or the product is
// missing, so callers need no check of their own.
InAppPackageUI::EntryTexts InAppPackageUI::GetVirtualCurrencyAndEnergyData() const {
    auto* helper = dataHelper.Get();
    return helper && _productData
               ? helper->GetVirtualCurrencyAndEnergyData(_productData->ConsumableDataPackage)
               : EntryTexts{};
}

InAppPackageUI::EntryTexts InAppPackageUI::GetGameplayBoostersData() const {
    auto* helper = dataHelper.Get();
    return helper && _productData
               ? helper->GetGameplayBoostersData(_productData->ConsumableDataPackage)
               : EntryTexts{};
}

InAppPackageUI::EntryTexts InAppPackageUI::GetMenuPlayBoostersData() const {
    auto* helper = dataHelper.Get();
    return helper && _productData
               ? helper->GetMenuPlayBoostersData(_productData->ConsumableDataPackage)
               : EntryTexts{};
}

InAppPackageUI::EntryTexts InAppPackageUI::GetUnlimitedMenuPlayBoostersData() const {
    auto* helper = dataHelper.Get();
    return helper && _productData
               ? helper->GetUnlimitedMenuPlayBoostersData(_productData->ConsumableDataPackage)
               : EntryTexts{};
}

// --- InAppBannerRemoveAdsController / InAppBannerUI ---------------------------------------

InAppBannerRemoveAdsController::InAppBannerRemoveAdsController(engine::GameObject* banner,
                                                               std::shared_ptr<PlayerData> data)
    : _banner(banner), _data(std::move(data)) {
    // `callNow` defaults to true, so the row is already right when the constructor ends: amount 0
    // shows it, 1 or more hides it. The shared `_data` keeps the watched model alive.
    _watch.Start(_data.get(), [this](std::int64_t amount) {
        if (auto* row = _banner.Get()) row->SetActive(amount < 1);
    });
}

void InAppBannerUI::SetProductData(std::shared_ptr<KestrovaIAPSingleProductSO> product,
                                   std::shared_ptr<PlayerData> playerData) {
    _productData = std::move(product);
    _playerData = std::move(playerData);
    if (auto* button = _buyButton.Get(); button && _productData)
        button->SetProduct(_productData, _productData->DefaultPrice());
}

void InAppBannerUI::Start() {
    if (!_productData) return;
    const ConsumableData& package = _productData->ConsumableDataPackage;
    // An empty package has no gift to show, so the picture and the count keep their template
    // values.
    if (auto* helper = dataHelper.Get(); helper && !package.ConsumableItems.empty()) {
        _giftTuple = helper->GetSingleGiftData(package);
        if (auto* image = giftImage.Get())
            image->SetSprite(_giftTuple.first ? _giftTuple.first->sprite.Get() : nullptr);
        if (auto* text = countText.Get())
            text->SetText(ConsumableItemUIHelper::GetSingleGiftDescription(
                _productData->ProductID(), static_cast<int>(_giftTuple.second)));
    }
    // Only a row whose package holds the remove-ads item needs to hide itself once ads are
    // removed.
    if (package.Item(ConsumableNames::RemoveAds)) {
        _removeAds = std::make_unique<InAppBannerRemoveAdsController>(gameObject(), _playerData);
        OnRowDestroyed.push_back([this] {
            if (_removeAds) _removeAds->Stop();
        });
    }
}

void InAppBannerUI::OnDestroy() {
    // Runs the actions in the order they were added. An action must not add another, since the
    // loop walks the live vector.
    for (auto& action : OnRowDestroyed)
        if (action) action();
    OnRowDestroyed.clear();
}

// --- InAppRemoveAdsBannerController -------------------------------------------------------

void InAppRemoveAdsBannerController::Construct(
    di::Optional<PlayerData> playerData, di::Optional<IInterstitialShowCondition> adsController) {
    _playerData = std::move(playerData).Get();
    _adsController = std::move(adsController).Get();
}

void InAppRemoveAdsBannerController::Awake() {
    // The subscription does not depend on the object being active, so a banner that hid itself
    // still hears the next change.
    _watch.Start(_playerData.get(), [this](std::int64_t amount) { Apply(amount); });
}

void InAppRemoveAdsBannerController::Apply(std::int64_t removeAds) {
    // With no ads controller interstitials count as on, leaving the amount alone to decide. The
    // condition is asked at each report of the amount.
    const bool interstitialsOn = !_adsController || _adsController->CanShowInterstitial();
    gameObject()->SetActive(removeAds < 1 && interstitialsOn);
}

void InAppRemoveAdsBannerController::OnDestroy() {
    _watch.Stop();
}

}  // namespace pev
