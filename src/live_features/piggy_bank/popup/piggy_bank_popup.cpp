/*
 * Draws the bank popup, counts newly collected coins up on the bar, and plays the claim: the piggy
 * breaks, the coins count down and the next piggy slides in. The controller's model is the shared
 * state that popup, claim sequence and buttons read. A free claim takes its reward and starts the
 * sequence directly; a paid claim goes through the store, and OnEnable starts the same sequence
 * once the controller reports a purchase. In both cases the model has to be on the next step
 * before the sequence begins.
 */
#include "live_features/piggy_bank/popup/piggy_bank_popup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/player_data/consumable_names.h"
#include "live_features/piggy_bank/strip/piggy_bank_strip.h"
#include "platform/engine/debug.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "purchases/products/iap_product_helper.h"

namespace pev {

namespace {

void ShowPopupPart(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void ShowPopupButton(const engine::Ref<engine::Button>& button, bool active) {
    if (auto* b = button.Get()) b->gameObject()->SetActive(active);
}

// Bar position of a coin count: 50 of 200 gives 0.25. A step without check points has a last value
// of 0 and counts as full, which also avoids dividing by zero.
float PiggyShare(std::int32_t value, std::int32_t last) {
    if (last <= 0) return 1.0f;
    return static_cast<float>(value) / static_cast<float>(last);
}

void ClearPiggyChildren(engine::Transform* parent) {
    if (!parent) return;
    // Walking the index forward reaches every child only while Destroy leaves childCount()
    // unchanged during the loop.
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        engine::Object::Destroy(parent->GetChild(i)->gameObject());
}

// Seconds of the popup's own frames: the popup stops its routines when it goes.
float FrameSeconds() {
    return engine::Time::deltaTime();
}

}  // namespace

// ---- Popup ---------------------------------------------------------------------------------

void PiggyBankPopupUI::Construct(
    std::shared_ptr<PiggyBankController> piggyBankController,
    std::shared_ptr<AudioController> audioController,
    di::Optional<FlyTextProvider> animationTextProvider,
    di::Optional<InOutControllerReferences> inOutControllerReferences) {
    _piggyBankController = std::move(piggyBankController);
    _audioController = std::move(audioController);
    // The optional collaborators may be null from here on, so each use checks them first.
    _animationTextProvider = std::move(animationTextProvider).Get();
    _inOutControllerReferences = std::move(inOutControllerReferences).Get();
}

void PiggyBankPopupUI::Awake() {
    AddTextAnimation();
}

void PiggyBankPopupUI::AddTextAnimation() {
    for (auto* button : {_paidGreyButton.Get(), _freeGreyButton.Get()}) {
        // The handlers capture this, so their subscriptions are kept in a member of the popup
        // instead of being dropped at once.
        if (button) hints_ += button->onClick.Subscribe([this] { InstantiateFlyTextAnimation(); });
    }
}

void PiggyBankPopupUI::InstantiateFlyTextAnimation() {
    if (!_animationTextProvider) return;
    _animationTextProvider->InstantiateAnimationText(
        _animationTextPosition.Get(), piggy_bank_popup::kGreyHint, piggy_bank_popup::kHintUp,
        piggy_bank_popup::kHintDown, piggy_bank_popup::kHintSize);
}

void PiggyBankPopupUI::OnEnable() {
    if (!_piggyBankController) {
        engine::Debug::LogError("PiggyBankPopupUI | No piggy bank injected; the popup is empty.");
        return;
    }
    auto& model = _piggyBankController->Model();
    // The order below matters. The claim sequence does nothing until it knows its popup, so that
    // is set first. CheckPiggyPurchased comes last because it clears the purchase flag, which both
    // the button setup and the choice of step still have to read.
    if (auto* animation = _piggyBankAnimationController.Get()) animation->SetPopupUI(this);
    SetUpClaimButton();
    // After a purchase the bank has moved on already: show the bought step once more.
    SetUI(_piggyBankController->PiggyBankPurchased() ? model.CurrentStep() - 1
                                                     : model.CurrentStep());
    if (auto* animation = _piggyBankAnimationController.Get()) animation->CheckPiggyPurchased();
}

void PiggyBankPopupUI::SetUpClaimButton() {
    auto& bank = *_piggyBankController;
    if (bank.IsPiggyBankCompleted() || bank.PiggyBankPurchased()) {
        ShowPopupButton(_freeGreyButton, true);
        return;
    }
    // From here exactly one of the four buttons is shown: claim or grey by whether a check point
    // is passed, free or paid by the kind of step.
    const bool passed = bank.CheckPointPassed();
    const bool paid = bank.GetCurrentStepData().PaidStep;
    ShowPopupPart(_freeClaimButton, passed && !paid);
    ShowPopupPart(_paidClaimButton, passed && paid);
    ShowPopupButton(_freeGreyButton, !passed && !paid);
    ShowPopupButton(_paidGreyButton, paid && !passed);
}

// Only the bar is clamped, not the number: 250 coins on a step that ends at 200 show a full bar
// with the text 250.
void PiggyBankPopupUI::ShowProgress(float bar, std::int32_t number) {
    if (auto* text = _progressText.Get()) text->SetText(std::to_string(number));
    if (auto* slider = _progressBar.Get()) slider->SetValue(std::clamp(bar, 0.0f, 1.0f));
}

void PiggyBankPopupUI::PlacePiggy(std::int32_t step) {
    // The old piggy goes first, so the parent holds only the new one. If the config has no
    // template for the step, the parent stays empty.
    ClearPiggyChildren(_piggyParent.Get());
    const PiggyBankConfig* config = _piggyBankController->Config();
    const engine::ObjectTemplate* piggy = config ? config->PiggyFor(step) : nullptr;
    _piggyBankVisualGO = engine::Ref<engine::GameObject>(
        piggy && _piggyParent ? piggy->Instantiate(_piggyParent.Get()) : nullptr);
    if (auto* parent = _piggyParent.Get()) parent->SetLocalScale(2.0f);
}

void PiggyBankPopupUI::SetUI(std::int32_t step) {
    auto& bank = *_piggyBankController;
    // After the last purchase the bank is completed and purchased at once. On a ladder of 5 steps
    // the model then stands at 6 and OnEnable passes 5, so the bought step is still drawn for its
    // breaking; the completed view is for later openings.
    if (bank.IsPiggyBankCompleted() && !bank.PiggyBankPurchased()) {
        CompletedUI();
        return;
    }
    // Holds the shown coins and the step's check points. It is kept in a member because the
    // counting routine starts from these values after the model has moved on.
    _uiProgress = bank.GetStepProgress();
    const std::int32_t last = _uiProgress.second.empty() ? 0 : _uiProgress.second.back();
    const std::int32_t first = _uiProgress.second.empty() ? 0 : _uiProgress.second.front();
    ShowProgress(PiggyShare(_uiProgress.first, last), _uiProgress.first);
    const PiggyBankStep& shownStep = bank.GetStepData(step);
    // The middle reward exists only on a paid step with at least two check points. With check
    // points 100 and 200 and 120 coins, the bar stands at 0.6, the middle reward is marked reached
    // with its number hidden, and the final label reads 200.
    if (shownStep.CheckPoints.size() > 1 && shownStep.PaidStep) {
        ShowPopupPart(_midReward, true);
        const bool reached = _uiProgress.first >= shownStep.First();
        ShowPopupPart(_midRewardReached, reached);
        if (auto* text = _midRewardText.Get()) {
            text->gameObject()->SetActive(!reached);
            text->SetText(std::to_string(first));
        }
    } else {
        ShowPopupPart(_midReward, false);
    }
    if (auto* text = _finalRewardText.Get()) text->SetText(std::to_string(last));
    if (auto* cracked = _mainCrackedPiggyImage.Get()) cracked->gameObject()->SetActive(false);
    PlacePiggy(step);
    // Has to follow the drawing above, since a count started here continues from _uiProgress.
    CheckAnimations();
}

// The finished ladder: a full bar whatever the coin count, both rewards reached, and the last
// piggy shown cracked.
void PiggyBankPopupUI::CompletedUI() {
    auto& bank = *_piggyBankController;
    ShowPopupPart(_midReward, true);
    ShowPopupPart(_midRewardReached, true);
    if (auto* text = _midRewardText.Get()) text->gameObject()->SetActive(false);
    ShowProgress(1.0f, bank.Model().CurrentStepProgress());
    if (auto* slider = _progressBar.Get()) slider->SetValue(1.0f);
    // The model's step is past the ladder by now, so the last rung is looked up through
    // StepCount().
    if (auto* text = _finalRewardText.Get())
        text->SetText(std::to_string(bank.GetStepData(bank.StepCount()).Last()));
    SetPiggyCrackedImage();
    if (auto* cracked = _mainCrackedPiggyImage.Get()) cracked->gameObject()->SetActive(true);
}

void PiggyBankPopupUI::SetPiggyCrackedImage() {
    auto* image = _mainCrackedPiggyImage.Get();
    if (!image) return;
    // Both callers run after the model has advanced, so the piggy to show cracked belongs to the
    // step before the current one. A kind without an image keeps the sprite already set.
    const std::int32_t kind = _piggyBankController->GetCurrentPiggyObjectListIndex(
        _piggyBankController->Model().CurrentStep() - 1);
    if (kind >= 0 && static_cast<std::size_t>(kind) < _crackedPiggyImages.size())
        image->SetSprite(_crackedPiggyImages[static_cast<std::size_t>(kind)].Get());
}

void PiggyBankPopupUI::CheckAnimations() {
    auto& model = _piggyBankController->Model();
    // Nothing to count when the popup has already shown every coin the step holds.
    if (model.CurrentStepProgress() >= model.CurrentStepTempProgress()) return;
    StartCoroutine(ProgressBarAnimationCor());
    // The coins count as shown from here: a popup closed mid-count does not count them again.
    _piggyBankController->SynchronizeProgress();
}

// Moves bar and number together from the shown coins to the collected ones. From 50 to 150 on a
// step ending at 200, the bar goes from 0.25 to 0.75, and halfway the text reads 100.
engine::Routine PiggyBankPopupUI::ProgressBarAnimationCor() {
    animating_ = true;
    const std::int32_t collected = _piggyBankController->Model().CurrentStepTempProgress();
    const std::int32_t from = _uiProgress.first;
    const std::int32_t first = _uiProgress.second.empty() ? 0 : _uiProgress.second.front();
    const std::int32_t last = _uiProgress.second.empty() ? 0 : _uiProgress.second.back();
    const float barFrom = PiggyShare(from, last);
    const float barTo = PiggyShare(collected, last);
    for (float t = 0.0f;;) {
        // The cap makes k end at exactly 1, so the last frame lands on the collected amount
        // however long that frame was.
        t = std::min(kProgressDuration, t + FrameSeconds());
        const float k = t / kProgressDuration;
        const float number = static_cast<float>(from) + static_cast<float>(collected - from) * k;
        ShowProgress(barFrom + (barTo - barFrom) * k,
                     static_cast<std::int32_t>(std::floor(number)));
        // The middle reward flips at the moment the moving number reaches the first check point,
        // not when the count ends.
        if (number >= static_cast<float>(first)) {
            ShowPopupPart(_midRewardReached, true);
            if (auto* text = _midRewardText.Get()) text->gameObject()->SetActive(false);
        }
        if (t >= kProgressDuration) break;
        co_yield nullptr;
    }
    if (collected == last) {
        if (auto* particle = _progressBarFullParticle.Get()) particle->Play();
    }
    animating_ = false;
    // OnEnable chose the button before these coins were counted as shown, so the choice is made
    // again with the new progress.
    SetUpClaimButton();
}

// The amount comes in as an argument because the model's progress is already reset to 0 when this
// runs. Each part is awaited before the next. A completed bank stops after the coins, leaving the
// cracked piggy in view, as there is no next one to bring in.
engine::Routine PiggyBankPopupUI::PiggyClaimAnimationCor(std::int32_t coinAmount) {
    animating_ = true;
    BreakPiggy();
    co_yield StartCoroutine(UpdateUICoin(coinAmount));
    if (_piggyBankController->IsPiggyBankCompleted()) {
        animating_ = false;
        co_return;
    }
    co_yield StartCoroutine(SwitchPiggyImageCor());
    // Cleared before SetUI, which may start a new progress count that sets the flag again;
    // clearing it afterwards could mark that count as finished.
    animating_ = false;
    SetUI(_piggyBankController->Model().CurrentStep());
    SetUpClaimButton();
}

void PiggyBankPopupUI::BreakPiggy() {
    const engine::ObjectTemplate* effect =
        _piggyBankController->GetBreakParticle(_piggyBankController->Model().CurrentStep() - 1);
    // The effect hangs beside the piggy, one level above its parent, so clearing the piggy's
    // children below does not remove it. SwitchPiggyImageCor destroys it later.
    engine::Transform* holder = _piggyParent ? _piggyParent->parent() : nullptr;
    _piggyBankBreakParticle =
        engine::Ref<engine::GameObject>(effect ? effect->Instantiate(holder) : nullptr);
    if (_audioController) _audioController->PlayOneShot(piggy_bank_popup::kSounds, "Break");
    ClearPiggyChildren(_piggyParent.Get());
    // The info button stays off while the piggy is broken and comes back at the end of
    // SwitchPiggyImageCor.
    if (auto* info = _piggyBankInfoButton.Get()) info->SetInteractable(false);
    SetPiggyCrackedImage();
    if (auto* cracked = _mainCrackedPiggyImage.Get()) cracked->gameObject()->SetActive(true);
}

// Starts the coin flight without waiting for it, and empties the bar meanwhile. A claim of 200
// coins from a full bar shows 100 and 0.5 at the halfway point. With no flight, or with 0 coins,
// the countdown still runs.
engine::Routine PiggyBankPopupUI::UpdateUICoin(std::int32_t coinAmount) {
    auto* flight = _successiveInOutController.Get();
    if (flight && coinAmount > 0) {
        const auto* holder = _inOutControllerReferences
                                 ? _inOutControllerReferences->InOutReferenceHolder.Get()
                                 : nullptr;
        // Without a currency target in the scene references, the flight keeps the target it
        // already had.
        if (holder && holder->currencyInOutTarget)
            flight->target =
                engine::Ref<engine::Transform>(holder->currencyInOutTarget->transform());
        InOutController<ConsumableData>::EndAction none;
        const engine::Vector3 start =
            _coinInOutStartPosition ? _coinInOutStartPosition->position() : transform()->position();
        flight->StartInoutSequence(
            ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, coinAmount, -1)}, start,
            none, _inOutControllerReferences, "", kFlightLayer);
    } else if (coinAmount > 0) {
        engine::Debug::LogWarning("PiggyBankPopupUI | No coin flight; the coins land unseen.");
    }
    // Starts from where the bar stands now, so it does not jump when the countdown begins.
    const float barFrom = _progressBar ? _progressBar->value() : 0.0f;
    for (float t = 0.0f;;) {
        t = std::min(kClaimCountDuration, t + FrameSeconds());
        const float k = t / kClaimCountDuration;
        ShowProgress(
            barFrom * (1.0f - k),
            static_cast<std::int32_t>(std::floor(static_cast<float>(coinAmount) * (1 - k))));
        if (t >= kClaimCountDuration) break;
        co_yield nullptr;
    }
    // Leaves one more frame with the emptied bar before the claim goes on.
    co_yield nullptr;
}

// Slides the cracked piggy out and the next one in, one second each, moving x only. If a slide's
// transforms are missing, that slide is skipped but the new piggy is still placed.
engine::Routine PiggyBankPopupUI::SwitchPiggyImageCor() {
    constexpr float kMove = 1.0f;
    if (auto* popover = _piggyBankPopover.Get()) popover->SetLocalScale(0.0f);
    engine::Transform* cracked =
        _mainCrackedPiggyImage ? _mainCrackedPiggyImage->transform() : nullptr;
    if (cracked && _piggyOutPosition) {
        const engine::Vector3 from = cracked->position();
        const float toX = _piggyOutPosition->position().x;
        for (float t = 0.0f; t < kMove;) {
            t = std::min(kMove, t + FrameSeconds());
            const float k = inCurve.Evaluate(t / kMove);
            cracked->SetPosition({from.x + (toX - from.x) * k, from.y, from.z});
            co_yield nullptr;
        }
    }
    if (auto* effect = _piggyBankBreakParticle.Get()) engine::Object::Destroy(effect);
    // No frame passes between placing the new piggy and moving its parent to the entry position,
    // so it is not seen standing in the old place.
    PlacePiggy(_piggyBankController->Model().CurrentStep());
    if (auto* parent = _piggyParent.Get(); parent && _piggyInPosition && _piggyMiddlePosition) {
        const engine::Vector3 from = _piggyInPosition->position();
        const float toX = _piggyMiddlePosition->position().x;
        parent->SetPosition(from);
        for (float t = 0.0f; t < kMove;) {
            t = std::min(kMove, t + FrameSeconds());
            const float k = outCurve.Evaluate(t / kMove);
            parent->SetPosition({from.x + (toX - from.x) * k, from.y, from.z});
            co_yield nullptr;
        }
    }
    if (auto* popover = _piggyBankPopover.Get()) popover->SetLocalScale(1.0f);
    if (auto* info = _piggyBankInfoButton.Get()) info->SetInteractable(true);
}

// ---- Claim sequence ------------------------------------------------------------------------

void PiggyBankAnimationController::Construct(
    std::shared_ptr<PiggyBankController> piggyBankController) {
    _piggyBankController = std::move(piggyBankController);
}

void PiggyBankAnimationController::CheckPiggyPurchased() {
    if (!_piggyBankController || !_piggyBankController->PiggyBankPurchased()) return;
    StartPiggyClaimSequence();
    // Cleared once the sequence has been started, so opening the popup again does not replay the
    // same purchase.
    _piggyBankController->SetPiggyBankPurchased(false);
}

void PiggyBankAnimationController::StartPiggyClaimSequence() {
    auto* popup = _piggyBankPopupUI.Get();
    if (!_piggyBankController || !popup) return;
    auto& model = _piggyBankController->Model();
    // Read before the reset, which would lose the amount to count down. At this point the progress
    // must still hold the finished step's coins, although the current step is already the next
    // one.
    const std::int32_t coins = model.CurrentStepProgress();
    model.SetCurrentStepProgress(0);
    StartCoroutine(popup->PiggyClaimAnimationCor(coins));
    if (auto* strip = _piggyBankScrollerController.Get()) {
        strip->RefreshCellViewsForLockAnimation();
        strip->JumpScrollerAnimation();
    }
}

// ---- Buttons -------------------------------------------------------------------------------

void PiggyBankFreeStepClaimButtonListener::Construct(
    std::shared_ptr<PiggyBankController> piggyBankController) {
    _piggyBankController = std::move(piggyBankController);
}

void PiggyBankFreeStepClaimButtonListener::OnClickListener() {
    // Switched off before the reward is given, so a second tap cannot claim again. When GiveReward
    // refuses, no sequence is played.
    if (auto* button = _button.Get()) button->SetInteractable(false);
    if (!_piggyBankController || !_piggyBankController->GiveReward()) return;
    if (auto* animation = _piggyBankAnimationController.Get()) animation->StartPiggyClaimSequence();
}

void PiggyBankPaidStepClaimButtonListener::Construct(
    di::Optional<PopupManager> popupManager, di::Optional<IAPController<PlayerData>> iapController,
    std::shared_ptr<PiggyBankController> piggyBankController) {
    PopupManager_ = std::move(popupManager).Get();
    IAPController_ = std::move(iapController).Get();
    _piggyBankController = std::move(piggyBankController);
}

void PiggyBankPaidStepClaimButtonListener::OnEnable() {
    // A completed bank has no current step to take a product from.
    if (!_piggyBankController || _piggyBankController->IsPiggyBankCompleted()) return;
    const PiggyBankStep& step = _piggyBankController->GetCurrentStepData();
    if (step.PaidStep) SetProduct(step.PiggyBankStepProductID.GetProductID());
}

void PiggyBankPaidStepClaimButtonListener::OnClickListener() {
    if (!_piggyBankController) return;
    _piggyBankController->SendClickEvent();
    // Set before the purchase starts, so the popup's source and the step are in place while it
    // runs.
    EventAnalyticAdditionalParameters::SetAdditionalParameters(EventListsData(
        EventListsData::StringList{{"popup_source", _piggyBankController->PopupSource()}},
        EventListsData::LongList{{"step", _piggyBankController->Model().CurrentStep()}},
        std::nullopt));
    // A store that is absent or not yet initialized leads to the no-connection popup instead of a
    // purchase.
    if (IAPController_ && IAPController_->IsInitialized()) {
        IAPController_->OnPurchaseClicked(
            _piggyBankController->GetCurrentStepData().PiggyBankStepProductID.GetProductID(),
            _piggyBankController->CollectedCoins(), _piggyBankController->SaleKey());
    } else if (PopupManager_) {
        PopupManager_->OpenPopup(kNoConnectionPopup, true);
    }
}

void PiggyBankPaidStepClaimButtonListener::SetPriceTextViaLocalizedPrice() {
    if (IAPController_) SetText(IAPController_->GetProductPriceString(productID));
}

void PiggyBankGreyPaidStepButtonListener::Construct(
    di::Optional<IAPController<PlayerData>> iapController,
    std::shared_ptr<PiggyBankController> piggyBankController) {
    _iapController = std::move(iapController).Get();
    _piggyBankController = std::move(piggyBankController);
}

void PiggyBankGreyPaidStepButtonListener::OnEnable() {
    SetButton();
}

void PiggyBankGreyPaidStepButtonListener::SetButton() {
    if (!_piggyBankController) return;
    SetProduct(_piggyBankController->GetCurrentStepData().PiggyBankStepProductID.GetProductID());
}

// A product without a known default price shows "BUY", and this return comes before the localized
// price is tried, so even an initialized store needs the default to exist.
void PiggyBankGreyPaidStepButtonListener::SetProduct(const std::string& id) {
    _productID = id;
    float price = 0;
    if (!_iapController || !_iapController->GetProductDefaultPrice(id, price)) {
        if (auto* text = _priceText.Get()) text->SetText("BUY");
        return;
    }
    _defaultPrice = price;
    SetPriceText();
}

void PiggyBankGreyPaidStepButtonListener::SetPriceText() {
    // The store's own price string is used once it is initialized; until then the default price
    // stands in.
    if (_iapController && _iapController->IsInitialized())
        SetPriceTextViaLocalizedPrice();
    else
        SetPriceTextViaDefaultPrice();
}

void PiggyBankGreyPaidStepButtonListener::SetPriceTextViaDefaultPrice() {
    if (auto* text = _priceText.Get())
        text->SetText(IAPProductHelper::DefaultPriceText(_defaultPrice));
}

void PiggyBankGreyPaidStepButtonListener::SetPriceTextViaLocalizedPrice() {
    if (auto* text = _priceText.Get(); text && _iapController)
        text->SetText(_iapController->GetProductPriceString(_productID));
}

void PiggyBankPopupInfoButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(piggy_bank_popup::kInfoScreen, true);
}

void PiggyBankScreenInfoButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopupAdditively(piggy_bank_popup::kInfoScreen, true);
}

void PiggyBankInfoScreenUI::OnEnable() {
    // Tied to enabling, so the sound plays on every showing of the screen.
    if (_audioController) _audioController->PlayOneShot(piggy_bank_popup::kSounds, "Info");
}

}  // namespace pev
