/*
 * Draws the growing screen, its steps and their buy buttons from the data model's order number and
 * start tier. Enabling the screen runs SetUI, which writes the texts and hands the three step
 * panels the sprite and amount of their packages; a panel then shows itself as locked, current or
 * claimed. A buy button compares its own orderNumber with the same model number, so on one step
 * orderNumber and stepIndex have to match. Dependencies are optional, and code that lacks one
 * skips its part.
 */
#include "offers/views/growing/growing_offer_views.h"

#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/base/composite_format.h"
#include "platform/base/time_span.h"

namespace pev {
namespace {

void SetGrowingText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void ShowGrowingPart(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void OffersStepViewUI::Construct(di::Optional<GrowingDataModel> growingDataModel,
                                 di::Optional<GrowingController> growingController) {
    _growingDataModel = std::move(growingDataModel).Get();
    _growingController = std::move(growingController).Get();
    // The callback captures this, so the subscription is held in a member that OnDestroy resets.
    if (_growingController)
        animationDone_ = _growingController->OnAnimationDone([this] { UpdateUI(); });
    // A step enabled before its model arrived has drawn itself with both flags false; running
    // OnEnable again shows the real state.
    if (isActiveAndEnabled()) OnEnable();
}

void OffersStepViewUI::ReadState() {
    // Without a model the flags keep their last values.
    if (!_growingDataModel) return;
    const int current = _growingDataModel->CurrentOrderNumber();
    // With the order number at 1, step 0 is claimed, step 2 is locked, and step 1 is neither,
    // which makes it the current one.
    _isLocked = current < stepIndex;
    _isClaimed = current > stepIndex;
}

void OffersStepViewUI::OnEnable() {
    ReadState();
    UpdateUI();
}

void OffersStepViewUI::SetOfferData(engine::Sprite* newIcon, const std::string& newCount) {
    if (auto* icon = offerIcon.Get()) icon->SetSprite(newIcon);
    SetGrowingText(offerAmount.Get(), newCount);
    UpdateUI();
}

void OffersStepViewUI::UpdateUI() {
    // The redraw after a claimed purchase reads the order number anew.
    ReadState();
    if (auto* lock = lockAnimator.Get()) lock->gameObject()->SetActive(_isLocked);
    // A locked step keeps its buy button, because the button's listener answers the tap by shaking
    // the lock.
    if (auto* buy = buyButton.Get()) buy->gameObject()->SetActive(!_isClaimed);
    if (auto* claimed = claimedButton.Get()) claimed->gameObject()->SetActive(_isClaimed);
    ShowGrowingPart(tickObject.Get(), _isClaimed);
    ShowGrowingPart(claimedBackground.Get(), _isClaimed);
    if (auto* background = backgroundButton.Get()) background->SetInteractable(_isLocked);
    // The fallback of -1 matches no step numbered from 0, so the particle stays hidden without a
    // model.
    const int current = _growingDataModel ? _growingDataModel->CurrentOrderNumber() : -1;
    ShowGrowingPart(currentStepParticle.Get(), stepIndex == current);
}

void GrowingOfferUIManager::Construct(di::Optional<GrowingController> growingController,
                                      di::Optional<GrowingDataConverter> growingDataConverter,
                                      di::Optional<GrowingDataModel> growingDataModel,
                                      di::Optional<PopupManager> popupManager,
                                      di::Optional<TierManager> tierManager) {
    _growingController = std::move(growingController).Get();
    _growingDataConverter = std::move(growingDataConverter).Get();
    _growingDataModel = std::move(growingDataModel).Get();
    _popupManager = std::move(popupManager).Get();
    if (_growingController) _popupName = _growingController->PopupName();
    if (tierManager) _tierLevel = tierManager->TierLevel();
}

void GrowingOfferUIManager::Start() {
    if (auto* button = closeButton.Get()) close_ = button->onClick.Subscribe([this] { CloseUI(); });
}

void GrowingOfferUIManager::SetUI() {
    if (!_growingDataConverter || !_growingController || !_growingDataModel) return;
    SetGrowingText(headerTitle.Get(), GetTranslationFromLocalizedTexts::GetLocalizedText(
                                          _growingDataConverter->GetOfferLocalizedHeaderKey()));
    SetGrowingText(headerSubtitle.Get(), GetTranslationFromLocalizedTexts::GetLocalizedText(
                                             _growingDataConverter->GetOfferLocalizedSloganKey()));
    SetGrowingText(_timerText.Get(), GetFormattedTimerString(_growingController->GetDuration()));
    // The buy buttons look up their product by this same start tier, so the package shown is the
    // one sold. Changing the tier here means changing it there too.
    UpdateOffers(_growingDataModel->CurrentGrowingStartTier());
}

void GrowingOfferUIManager::UpdateOffers(int tierLevel) {
    UpdateOfferStepUI(offerStepOne.Get(), tierLevel, 0);
    UpdateOfferStepUI(offerStepTwo.Get(), tierLevel, 1);
    UpdateOfferStepUI(offerStepThree.Get(), tierLevel, 2);
}

void GrowingOfferUIManager::UpdateOfferStepUI(OffersStepViewUI* panel, int tierLevel,
                                              int orderNumber) {
    auto* helper = consumableItemUIHelper.Get();
    if (!panel || !helper || !_growingDataConverter) return;
    auto product = _growingDataConverter->GetOfferProduct(tierLevel, orderNumber);
    // With no product the panel is left untouched, keeping its earlier icon and amount.
    if (!product) return;
    const auto entry = helper->GetConsumableItemByDataStringSingle(product->ConsumableDataPackage);
    // An entry without an item clears the icon but still writes its amount text.
    panel->SetOfferData(entry.first ? entry.first->sprite.Get() : nullptr, entry.second);
}

void GrowingOfferUIManager::CloseUI() {
    if (_popupManager) _popupManager->ClosePopup(_popupName, false);
}

std::string GrowingOfferUIManager::GetFormattedTimerString(std::int64_t secs) {
    const TimeSpan span = TimeSpan::FromSeconds(static_cast<double>(secs));
    // 3661 seconds give "01:01:01". 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, and
    // the day form drops the last two parts: 1 and 02 with their localised units.
    if (span.Days() <= 0)
        return Format("{0:00}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds());
    return Format("{0}{1} {2:00}{3}", span.Days(),
                  GetTranslationFromLocalizedTexts::GetLocalizedText("d"), span.Hours(),
                  GetTranslationFromLocalizedTexts::GetLocalizedText("h"));
}

void GrowingOfferBuyButtonListener::Constructor(
    di::Optional<GrowingDataConverter> growingDataConverter,
    di::Optional<GrowingDataModel> growingDataModel) {
    _growingDataConverter = std::move(growingDataConverter).Get();
    _growingDataModel = std::move(growingDataModel).Get();
    // If the button was enabled before injection, that OnEnable found no model and set no product,
    // so it is done here.
    if (isActiveAndEnabled()) SetOfferProduct();
}

void GrowingOfferBuyButtonListener::SetOfferProduct() {
    if (!_growingDataConverter || !_growingDataModel) return;
    // The base name is spelled out because this class's SetOfferProduct without parameters hides
    // the base method that takes a product.
    OffersBuyButtonListener::SetOfferProduct(_growingDataConverter->GetOfferProduct(
        _growingDataModel->CurrentGrowingStartTier(), orderNumber));
}

void GrowingOfferBuyButtonListener::OnClickListener() {
    // With the order number at 0, a tap on button 2 ends here and never reaches the base click,
    // even when no lock animator is set.
    if (_growingDataModel && _growingDataModel->CurrentOrderNumber() < orderNumber) {
        if (auto* lock = lockAnimator.Get()) lock->SetTrigger(kLockShake);
        return;
    }
    OffersBuyButtonListener::OnClickListener();
}

}  // namespace pev
