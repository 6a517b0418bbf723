/*
 * Shows the campaign's current stage in its popup and on the map. The popup and the map countdown
 * both drive the stage clock: they start the campaign if needed, step it when they appear and
 * recalculate it every frame. Stage and flags are read from the data model after the clock has
 * stepped, since a step can change them. The popup puts the stage's product on its card, and the
 * buy button takes it from there. The map button itself depends on the player's state and hides
 * after a purchase.
 */
#include "purchases/remove_ads/remove_ads_campaign_views.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/date/timer_formatter.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

// --- RemoveAdsCampaignPopupController -------------------------------------------------------

void RemoveAdsCampaignPopupController::Construct(
    std::shared_ptr<RemoveAdsCampaignController> removeAdsCampaign,
    std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel,
    std::shared_ptr<RemoveAdsCampaignData> removeAdsCampaignData) {
    _removeAdsCampaign = std::move(removeAdsCampaign);
    _removeAdsDataModel = std::move(removeAdsDataModel);
    _removeAdsCampaignData = std::move(removeAdsCampaignData);
}

// Before the first stage the index is -1, and the list may be shorter than the index. In both
// cases, or with an empty entry, the problem is logged and the card is not touched.
void RemoveAdsCampaignPopupController::ProductStep() {
    auto* card = inAppPackageUI.Get();
    if (!card || !_removeAdsCampaignData || !_removeAdsDataModel) return;
    const std::int32_t index = _removeAdsDataModel->CampaignIndex();
    const auto& products = _removeAdsCampaignData->RemoveAdsProducts();
    if (index < 0 || static_cast<std::size_t>(index) >= products.size() || !products[index]) {
        // The card takes a shared_ptr while the list holds plain references, so the pointer built
        // below shares ownership of the whole campaign data and points at one product in it.
        engine::Debug::LogError(Format(kNoStage, index), this);
        return;
    }
    // The product lives as long as the campaign data that lists it.
    card->SetProductData(std::shared_ptr<KestrovaIAPPackageProductSO>(_removeAdsCampaignData,
                                                                      products[index].Get()));
}

// Runs each time the popup is enabled, so the previous decoration is destroyed first; otherwise
// they would pile up. A stage without a decoration is allowed and shows none, without an error.
void RemoveAdsCampaignPopupController::ShowDecoration() {
    if (auto* old = _decoration.Get()) engine::Object::Destroy(old);
    _decoration = nullptr;
    if (!_removeAdsCampaignData || !_removeAdsDataModel) return;
    const std::int32_t index = _removeAdsDataModel->CampaignIndex();
    const auto& decorations = _removeAdsCampaignData->RemoveAdsPopup();
    if (index < 0 || static_cast<std::size_t>(index) >= decorations.size() || !decorations[index])
        return;
    _decoration =
        engine::Ref<engine::GameObject>(decorations[index]->Instantiate(popupInstantiate.Get()));
}

// Uses the clock without a null check, so callers have to make that check first.
void RemoveAdsCampaignPopupController::ShowTime() {
    if (auto* text = timer.Get())
        text->SetText(
            TimerFormatter::GetFormattedTimerStringWithDays(_removeAdsCampaign->TimeLeft()));
}

void RemoveAdsCampaignPopupController::Awake() {
    if (!_removeAdsCampaign) return;
    // Must precede TimerStep, which does nothing until the campaign has been started.
    _removeAdsCampaign->StartActions();
    _removeAdsCampaign->TimerStep();
    // The card needs its product early, because the buy button's Start reads it from there.
    ProductStep();
}

void RemoveAdsCampaignPopupController::OnEnable() {
    // If a stage ran out while nobody was counting, the step in Awake only marks it as ended, and
    // this second one starts the next. The product, the timer group and the decoration follow
    // afterwards, so that they show the new stage.
    if (_removeAdsCampaign) _removeAdsCampaign->TimerStep();
    ProductStep();
    if (!_removeAdsDataModel) return;
    const bool last = _removeAdsDataModel->CampaignIndex() >= LastCampaignIndex;
    if (auto* group = timerGO.Get()) group->SetActive(!last);
    ShowDecoration();
    if (!last && _removeAdsCampaign) ShowTime();
}

// Calls CalculateTimer but not SetTimer, so the popup does not start a new stage by itself while
// open. Once the flag is cleared, the check above the calculation stops the countdown.
void RemoveAdsCampaignPopupController::Update() {
    if (!_removeAdsCampaign || !_removeAdsDataModel) return;
    if (_removeAdsDataModel->CampaignIndex() == LastCampaignIndex ||
        !_removeAdsDataModel->IsCurrentTimerStarted() ||
        _removeAdsDataModel->IsFinalRemoveAdsPopup())
        return;
    _removeAdsCampaign->CalculateTimer();
    ShowTime();
}

std::shared_ptr<KestrovaIAPPackageProductSO>
RemoveAdsCampaignPopupController::GetRemoveAdsCampaign() const {
    auto* card = inAppPackageUI.Get();
    return card ? card->ProductData() : nullptr;
}

// --- RemoveAdsCampaignBuyButtonListener -----------------------------------------------------

void RemoveAdsCampaignBuyButtonListener::Start() {
    auto* popup = _removeAdsCampaignPopupController.Get();
    if (!popup) return;
    if (auto product = popup->GetRemoveAdsCampaign()) {
        // Read before the call below, because the product is moved from there and the order in
        // which arguments are evaluated is not fixed.
        const float price = product->DefaultPrice();
        SetProduct(std::move(product), price);
    }
}

// --- RemoveAdsCampaignMapButtonController ---------------------------------------------------

void RemoveAdsCampaignMapButtonController::Construct(
    std::shared_ptr<CoreDataModel> coreDataModel,
    di::Optional<IAPController<PlayerData>> iapController,
    std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel,
    di::Optional<IInterstitialShowCondition> adsController) {
    // The store and the ads controller are optional. Without ads control the button stays hidden;
    // without the store it can still show, but does not react to purchases.
    _coreDataModel = std::move(coreDataModel);
    _iapController = std::move(iapController).Get();
    _removeAdsDataModel = std::move(removeAdsDataModel);
    _adsController = std::move(adsController).Get();
}

// All conditions must hold: the player is not a buyer, the first popup has been shown, the level
// is at most MaxCampaignLevel, that level included, and an interstitial could be shown.
bool RemoveAdsCampaignMapButtonController::ShouldShow() const {
    if (!_coreDataModel || !_removeAdsDataModel || !_adsController) return false;
    return !_coreDataModel->IsBuyer() && _removeAdsDataModel->FirstTimePopupShown() &&
           _coreDataModel->CurrentLevel() <= MaxCampaignLevel &&
           _adsController->CanShowInterstitial();
}

void RemoveAdsCampaignMapButtonController::OnEnable() {
    const bool show = ShouldShow();
    if (auto* button = mapButton.Get()) button->SetActive(show);
    // A hidden button has nothing to hide later, so it does not subscribe.
    if (!show || !_iapController) return;
    _purchaseSucceeded = _iapController->OnPurchaseSucceededAction().Subscribe(
        [this](const IAPControllerBase::ProductPtr&, double, const std::string&) {
            OnPurchaseSucceeded();
        });
}

void RemoveAdsCampaignMapButtonController::OnDisable() {
    _purchaseSucceeded.Reset();
}

// Hides the button after a purchase of any product, without asking ShouldShow again. Standard
// exceptions are logged, so they do not reach the store's event.
void RemoveAdsCampaignMapButtonController::OnPurchaseSucceeded() {
    try {
        if (auto* button = mapButton.Get()) button->SetActive(false);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kPurchaseException, e.what())));
    }
}

// --- RemoveAdsCampaignButtonTimer -----------------------------------------------------------

void RemoveAdsCampaignButtonTimer::Construct(
    std::shared_ptr<RemoveAdsCampaignController> removeAdsCampaign,
    std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel) {
    _removeAdsCampaign = std::move(removeAdsCampaign);
    _removeAdsDataModel = std::move(removeAdsDataModel);
}

// The map can appear before the popup, so the campaign may start here; if it already has,
// StartActions returns at once.
void RemoveAdsCampaignButtonTimer::Awake() {
    if (!_removeAdsCampaign) return;
    _removeAdsCampaign->StartActions();
    _removeAdsCampaign->TimerStep();
}

void RemoveAdsCampaignButtonTimer::OnEnable() {
    if (_removeAdsCampaign) _removeAdsCampaign->TimerStep();
}

void RemoveAdsCampaignButtonTimer::Update() {
    if (!_removeAdsCampaign || !_removeAdsDataModel) return;
    // Checked before the calculation, because the last stage has no end to count down to.
    if (_removeAdsDataModel->CampaignIndex() == LastCampaignIndex) {
        if (auto* group = timeGroup.Get()) group->SetActive(false);
        return;
    }
    _removeAdsCampaign->CalculateTimer();
    // The limit is in seconds. With a value of 0, the frame that reaches 0 runs TimerStep, which
    // clears the running flag; in the next frame the time left is still not above 0, so TimerStep
    // runs again and SetTimer starts the next stage with 432000 seconds.
    if (_removeAdsCampaign->TimeLeft() <= FirstCampaignIndex) _removeAdsCampaign->TimerStep();
    if (auto* text = timerText.Get())
        text->SetText(
            TimerFormatter::GetFormattedTimerStringWithDays(_removeAdsCampaign->TimeLeft()));
}

}  // namespace pev
