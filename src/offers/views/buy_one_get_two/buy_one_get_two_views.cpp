/*
 * Drives the popup in which one paid package unlocks two free rewards. The manager fills the three
 * step views with rewards from the converter, looked up by the model's start tier, and sets the
 * texts. On each enable a step view derives its lock and claimed look from the model. The buy
 * button offers the same tier's package, and the free button commits both free rewards, reports
 * the claim and closes the popup. The collaborators arrive by injection and may be null, so the
 * methods check them before use.
 */
#include "offers/views/buy_one_get_two/buy_one_get_two_views.h"

#include <algorithm>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/transaction.h"
#include "offers/core/offers_popup_names.h"
#include "platform/engine/math/vector3.h"

namespace pev {
namespace {

void SetBuyOneGetTwoText(engine::Text* text, const std::string& key) {
    if (text) text->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(key));
}

// Accepts null, so a part that is not wired in the scene is skipped.
void ShowBuyOneGetTwoPart(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void BuyOneGetTwoRewardViewUI::SetRewardUI(engine::Sprite* sprite, const std::string& text) {
    if (auto* image = rewardImage.Get()) image->SetSprite(sprite);
    if (auto* count = rewardCountText.Get()) count->SetText(text);
}

// --- Step views

void BuyOneGetTwoStepViewUI::Construct(
    di::Optional<BuyOneGetTwoDataModel> buyOneGetTwoDataModel,
    di::Optional<BuyOneGetTwoController> buyOneGetTwoController) {
    _buyOneGetTwoDataModel = std::move(buyOneGetTwoDataModel).Get();
    _buyOneGetTwoController = std::move(buyOneGetTwoController).Get();
}

// Both checks run on each enable because the purchase or the claim can happen while the view is
// disabled.
void BuyOneGetTwoStepViewUI::OnEnable() {
    CheckOfferLock();
    CheckOfferClaimed();
}

void BuyOneGetTwoStepViewUI::ShowLock(bool shown) {
    if (auto* lock = lockAnimator.Get()) lock->gameObject()->SetActive(shown);
}

// Three cases for a free step: offer not done shows the lock; offer done with the animation
// pending shows the lock and triggers its unlocking; offer done with the animation played changes
// nothing here. A view without a buy button takes no part in this.
void BuyOneGetTwoStepViewUI::CheckOfferLock() {
    if (!buyButton) return;
    if (IsLocked()) {
        ShowLock(true);
        return;
    }
    CheckLockAnimation();
}

void BuyOneGetTwoStepViewUI::CheckLockAnimation() {
    if (!_buyOneGetTwoDataModel || _buyOneGetTwoDataModel->IsAnimationDone()) return;
    // The lock object is made active before the trigger is set, so that its animator is on when
    // the trigger arrives.
    ShowLock(true);
    if (auto* lock = lockAnimator.Get()) lock->SetTrigger("Unlock");
    // Reported as soon as the trigger is set, not when the animation ends. The free button reads
    // IsAnimationDone from the model to tell a shake from a claim.
    if (_buyOneGetTwoController) _buyOneGetTwoController->OnOfferAnimationDone();
}

// The buy button and the claimed button exclude each other: exactly one of the two objects is
// switched on, provided both are wired.
void BuyOneGetTwoStepViewUI::CheckOfferClaimed() {
    if (!buyButton) return;
    const bool claimed = IsClaimed();
    ShowBuyOneGetTwoPart(claimedGroup.Get(), claimed);
    if (auto* button = claimedButton.Get()) button->gameObject()->SetActive(claimed);
    buyButton->gameObject()->SetActive(!claimed);
}

void BuyOneGetTwoStepViewUI::SetRewards(const ConsumableData& rewards) {
    // The view keeps its own copy, which Rewards() hands out by reference.
    _rewardData = rewards.Copy();
    // The pictures and amount texts in the catalogue's order.
    _rewardSpriteList.clear();
    // Both lists are emptied first, because SetRewards runs again on each enable of the popup and
    // would otherwise append to the old entries.
    _rewardCountList.clear();
    if (auto* helper = consumableItemUIHelper.Get()) {
        for (const auto& [reference, text] : helper->GetConsumableItemByDataString(_rewardData)) {
            // An entry without a reference still pushes a null sprite, which keeps the sprite and
            // text lists aligned by index.
            _rewardSpriteList.push_back(reference ? reference->sprite.Get() : nullptr);
            _rewardCountList.push_back(text);
        }
    }
    // Limited by the shortest of the three, so no index runs past a list: four items with four
    // sprites but three reward slots fill three slots. Without a helper the sprite list is empty
    // and nothing is shown. Slots past the limit are not touched and keep the state they had.
    const std::size_t shown =
        std::min({_rewardData.ConsumableItems.size(), _rewardSpriteList.size(), rewardList.size()});
    for (std::size_t i = 0; i < shown; ++i) {
        auto* view = rewardList[i].Get();
        if (!view) continue;
        view->gameObject()->SetActive(true);
        view->SetRewardUI(_rewardSpriteList[i], _rewardCountList[i]);
    }
}

// The paid step counts as claimed on the same model state that unlocks the free steps, so one
// purchase flips both.
bool BuyOneGetTwoInAppStepViewUI::IsClaimed() const {
    return _buyOneGetTwoDataModel && _buyOneGetTwoDataModel->IsOfferDone();
}

bool BuyOneGetTwoFreeStepViewUI::IsLocked() const {
    // A missing model counts as locked, while IsClaimed below answers false for it, so a free step
    // without data looks locked and unclaimed.
    return !_buyOneGetTwoDataModel || !_buyOneGetTwoDataModel->IsOfferDone();
}

bool BuyOneGetTwoFreeStepViewUI::IsClaimed() const {
    return _buyOneGetTwoDataModel && _buyOneGetTwoDataModel->IsFreeConsumableClaimed();
}

// --- The popup

void BuyOneGetTwoUIManager::Construct(
    di::Optional<BuyOneGetTwoDataConverter> buyOneGetTwoDataConverter,
    di::Optional<BuyOneGetTwoDataModel> buyOneGetTwoDataModel) {
    _buyOneGetTwoDataConverter = std::move(buyOneGetTwoDataConverter).Get();
    _buyOneGetTwoDataModel = std::move(buyOneGetTwoDataModel).Get();
}

void BuyOneGetTwoUIManager::OnEnable() {
    if (!_buyOneGetTwoDataConverter || !_buyOneGetTwoDataModel) return;
    InitialBuyOffers(buyOffer.Get());
    // The orders 0 and 1 are the same two that the free button adds together on a tap, so what is
    // shown matches what is granted.
    InitialFreeOffers(offerOne.Get(), 0);
    InitialFreeOffers(offerTwo.Get(), 1);
    SetBuyOneGetTwoText(headerText.Get(), _buyOneGetTwoDataConverter->GetOfferLocalizedHeaderKey());
    SetBuyOneGetTwoText(descriptionText.Get(),
                        _buyOneGetTwoDataConverter->GetOfferLocalizedSloganKey());
    ShowBuyOneGetTwoPart(closeButton.Get(), !_buyOneGetTwoDataModel->IsOfferDone());
}

void BuyOneGetTwoUIManager::InitialBuyOffers(BuyOneGetTwoStepViewUI* view) {
    if (!view || !_buyOneGetTwoDataConverter || !_buyOneGetTwoDataModel) return;
    auto product = _buyOneGetTwoDataConverter->GetOfferProduct(
        _buyOneGetTwoDataModel->CurrentBuyOneGetTwoStartTier());
    // Without a product the view is left as it was.
    if (product) view->SetRewards(product->ConsumableDataPackage);
}

void BuyOneGetTwoUIManager::InitialFreeOffers(BuyOneGetTwoStepViewUI* view, int order) {
    if (!view || !_buyOneGetTwoDataConverter || !_buyOneGetTwoDataModel) return;
    const auto* free = _buyOneGetTwoDataConverter->GetBuyOneGetTwoFreeData(
        _buyOneGetTwoDataModel->CurrentBuyOneGetTwoStartTier(), order);
    if (free) view->SetRewards(free->FreeConsumableData);
}

// --- Buttons

void BuyOneGetTwoBuyButtonListener::Constructor(
    di::Optional<BuyOneGetTwoDataConverter> buyOneGetTwoDataConverter,
    di::Optional<BuyOneGetTwoDataModel> buyOneGetTwoDataModel) {
    _buyOneGetTwoDataConverter = std::move(buyOneGetTwoDataConverter).Get();
    _buyOneGetTwoDataModel = std::move(buyOneGetTwoDataModel).Get();
    // Injected before the window's first enable, or after it in a scene.
    if (isActiveAndEnabled()) SetOfferProduct();
}

// Uses the same start tier as InitialBuyOffers, so the button sells the package that the popup
// shows.
void BuyOneGetTwoBuyButtonListener::SetOfferProduct() {
    if (!_buyOneGetTwoDataConverter || !_buyOneGetTwoDataModel) return;
    OffersBuyButtonListener::SetOfferProduct(_buyOneGetTwoDataConverter->GetOfferProduct(
        _buyOneGetTwoDataModel->CurrentBuyOneGetTwoStartTier()));
}

void BuyOneGetTwoFreeButtonListener::Construct(
    di::Optional<BuyOneGetTwoDataModel> buyOneGetTwoDataModel,
    di::Optional<BuyOneGetTwoDataConverter> buyOneGetTwoDataConverter,
    di::Optional<BuyOneGetTwoController> buyOneGetTwoController,
    di::Optional<InOutControllerReferences> controllerReferences,
    di::Optional<PopupManager> popupManager,
    di::Optional<OfferSystemController> offerSystemController,
    di::Optional<PlayerData> playerData) {
    _buyOneGetTwoDataModel = std::move(buyOneGetTwoDataModel).Get();
    _buyOneGetTwoDataConverter = std::move(buyOneGetTwoDataConverter).Get();
    _buyOneGetTwoController = std::move(buyOneGetTwoController).Get();
    _controllerReferences = std::move(controllerReferences).Get();
    _popupManager = std::move(popupManager).Get();
    _offerSystemController = std::move(offerSystemController).Get();
    _playerData = std::move(playerData).Get();
}

// The order matters: check, commit, report, fly, mark as claimed, close. The model, the converter
// and the player data are required; the remaining collaborators are optional and their steps are
// skipped when null.
void BuyOneGetTwoFreeButtonListener::OnClickListener() {
    if (!_buyOneGetTwoDataModel || !_buyOneGetTwoDataConverter || !_playerData) return;
    if (!_buyOneGetTwoDataModel->IsAnimationDone()) {
        if (auto* lock = lockAnimator.Get()) lock->SetTrigger("LockShake");
        return;
    }
    // Granted once: the claim finishes the offer.
    if (_buyOneGetTwoDataModel->IsFreeConsumableClaimed()) return;
    const int tier = _buyOneGetTwoDataModel->CurrentBuyOneGetTwoStartTier();
    ConsumableData changeSet;
    // Both rewards go into one change set, so a single commit grants them together. An order with
    // no free data adds nothing.
    for (int order : {0, 1})
        if (const auto* free = _buyOneGetTwoDataConverter->GetBuyOneGetTwoFreeData(tier, order))
            changeSet.Add(free->FreeConsumableData);
    // When the commit fails nothing below runs: no event, no flight, no claim, and the popup stays
    // open for another tap.
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(changeSet))
        return;
    if (_buyOneGetTwoController) _buyOneGetTwoController->SendEarnVirtualCurrency(changeSet);
    if (auto* flight = defaultInOutController.Get()) {
        // The end action is empty because nothing waits for the flight; the claim and the closing
        // below go ahead at once.
        InOutController<ConsumableData>::EndAction none;
        flight->StartInoutSequence(changeSet, engine::Vector3{0, 0, 0}, none, _controllerReferences,
                                   "", kLayerOrder);
    }
    // Comes after the commit, so the offer is marked as claimed only when the rewards have been
    // granted.
    if (_buyOneGetTwoController) _buyOneGetTwoController->OnBuyOneGetTwoFreeConsumableClaimed();
    if (_offerSystemController) _offerSystemController->OnOfferAnimationDone();
    // Copied first: closing the popup destroys this button.
    if (auto popupManager = _popupManager)
        popupManager->ClosePopup(OffersPopupNames::OffersBuyOneGetTwoPopupName);
}

}  // namespace pev
