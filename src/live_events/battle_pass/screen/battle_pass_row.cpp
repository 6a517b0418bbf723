/*
 * Drives the free and paid reward cells of a battle pass row, from their picture to the claim.
 * Each enable redraws the cell from the controller and the data model: first the reward, then the
 * claim button or tick, then the tap listener. A tap builds a popover state, lets the shared rule
 * decide, and RunOutcome turns the answer into a lock shake, a popover or a grant. The base class
 * holds the common drawing, claiming and placement; the two subclasses supply the reward source,
 * the claimed flag and the lock. RowIndex and UIStep must be set before the cell is enabled.
 */
#include "live_events/battle_pass/screen/battle_pass_row.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "live_events/battle_pass/data/battle_pass_config.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/battle_pass/screen/battle_pass_popover_rule.h"
#include "live_events/battle_pass/screen/battle_pass_row_button_listener.h"
#include "live_events/battle_pass/screen/battle_pass_screen_texts.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tween/transform_tweens.h"
#include "startup/signals/feature_signals.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

using Texts = BattlePassScreenTexts;

namespace {

// Counts entries, not amounts: a single entry worth 50 pieces is still one item.
std::size_t ItemCount(const ConsumableData& data) {
    return data.ConsumableItems.size();
}

}  // namespace

void BattlePassRow::Construct(std::shared_ptr<BattlePassController> battlePassController,
                              std::shared_ptr<BattlePassDataModel> battlePassDataModel,
                              std::shared_ptr<BattlePassConfig> battlePassConfig,
                              std::shared_ptr<PopoverProvider> popoverProvider,
                              std::shared_ptr<di::SignalBus> signalBus,
                              std::shared_ptr<PopupManager> popupManager,
                              std::shared_ptr<AudioController> audioController,
                              std::shared_ptr<InOutControllerReferences> inoutControllerReferences,
                              engine::Ref<CoroutineRunner> coroutineRunner) {
    _battlePassController = std::move(battlePassController);
    _battlePassDataModel = std::move(battlePassDataModel);
    _battlePassConfig = std::move(battlePassConfig);
    _popoverProvider = std::move(popoverProvider);
    _signalBus = std::move(signalBus);
    _popupManager = std::move(popupManager);
    _audioController = std::move(audioController);
    _inoutControllerReferences = std::move(inoutControllerReferences);
    _coroutineRunner = std::move(coroutineRunner);
}

// Only stores the values; nothing is redrawn until the next enable. The paid cell also picks its
// tap handler by RowIndex on the first enable, so a later index change does not swap that handler.
void BattlePassRow::SetRowProperties(int index, int uiStep,
                                     engine::Ref<engine::ScrollRect> scrollRect) {
    RowIndex = index;
    UIStep = uiStep;
    _scrollRect = scrollRect;
}

void BattlePassRow::OnEnable() {
    // The subclasses' SetStepUI and SetStepButton use both pointers unchecked, so this guard has
    // to stay in front of them.
    if (!_battlePassController || !_battlePassDataModel) return;
    if (RewardClaimButton) RewardClaimButton->SetOwner(this);
    SetStepUI();
    SetStepButton();
    SetPopoverButton();
}

void BattlePassRow::OnDestroy() {
    // The handler captures this cell, so the subscription must not outlive it. It is kept through
    // a disable, which is why ListenOnce finds it active on the next enable.
    popoverClick_.Reset();
}

void BattlePassRow::SetPopoverButton() {
    ListenOnce([this] { OpenPopover(); });
}

void BattlePassRow::ShowReward(engine::Sprite* chest) {
    // Without a UIHelper even a single item falls through to the chest picture.
    if (ItemCount(Reward) == 1 && UIHelper) {
        const auto [entry, amount] = UIHelper->GetConsumableItemByDataStringSingle(Reward);
        if (RewardImage) {
            RewardImage->gameObject()->SetActive(true);
            // An unknown entry leaves the previous sprite in place, although the image has already
            // been switched on.
            if (entry) RewardImage->SetSprite(entry->sprite.Get());
        }
        if (RewardCount) RewardCount->SetText(amount);
        if (ChestImage) ChestImage->gameObject()->SetActive(false);
        return;
    }
    if (RewardImage) RewardImage->gameObject()->SetActive(false);
    if (RewardCount) RewardCount->SetText("");
    if (ChestImage) {
        ChestImage->gameObject()->SetActive(true);
        // The chest may be null when the caller found no sprite for this row; it is passed on as
        // it is.
        ChestImage->SetSprite(chest);
    }
}

void BattlePassRow::ShowClaimButton(bool shown) {
    if (RewardClaimButton) RewardClaimButton->gameObject()->SetActive(shown);
}

void BattlePassRow::ShowTick() {
    ShowClaimButton(false);
    StartCoroutine(OpenTickImage(0.0f));
}

// Finishes only when the scale tween has completed, so a routine that waits on it can start its
// next step afterwards.
engine::Routine BattlePassRow::OpenClaimButtonAnimation(float duration) {
    if (!RewardClaimButton) co_return;
    engine::Transform* button = RewardClaimButton->transform();
    // Scaled to zero before activation, otherwise the button could appear at its old size before
    // the tween starts.
    button->SetLocalScale(0.0f);
    RewardClaimButton->gameObject()->SetActive(true);
    co_yield tween::Scale(button, 1.0f, duration).WaitForCompletion();
}

// Unlike the claim button's routine, this one does not wait for its tween: it yields once and
// ends, so a caller that needs the tick fully grown must wait out the duration itself. The tween
// starts from the tick's current scale.
engine::Routine BattlePassRow::OpenTickImage(float duration) {
    ShowClaimButton(false);
    if (_tickImage) {
        _tickImage->SetActive(true);
        tween::Scale(_tickImage->transform(), 1.0f, duration);
    }
    co_yield nullptr;
}

bool BattlePassRow::FlightRunning() const {
    return _floatInOutController && _floatInOutController->FlightRunning();
}

// The controller decides whether the reward is granted; the button, the tick and the flight change
// only on its yes, so a refused claim leaves the cell looking as before.
bool BattlePassRow::GiveReward(bool paidReward) {
    if (!_battlePassController) return false;
    const bool granted = _battlePassController->GiveReward(RowIndex, paidReward, false);
    if (granted) {
        if (RewardClaimButton) {
            tween::Scale(RewardClaimButton->transform(), 0.0f, kClaimScaleDuration);
            RewardClaimButton->gameObject()->SetActive(false);
        }
        if (_tickImage) {
            _tickImage->SetActive(true);
            tween::Scale(_tickImage->transform(), 1.0f, kClaimScaleDuration);
        }
    }
    PlayOnce(Texts::kClaimSound);
    if (granted && _floatInOutController) {
        // An empty end action: the reward was granted above, so the flight is purely visual and
        // nothing depends on its landing.
        InOutController<ConsumableData>::EndAction none;
        _floatInOutController->StartInoutSequence(
            _battlePassController->GetStepReward(RowIndex, paidReward), transform()->position(),
            none, _inoutControllerReferences, "", kFlightLayerOrder);
    }
    return granted;
}

// The cell supplies the horizontal position and RowRect the vertical side. Missing references are
// dealt with in OpenText.
void BattlePassRow::OpenTextPopover(const char* key) {
    BattlePassPopoverPlacer::OpenText(_popoverProvider.get(), PopoverObject.Get(), RowRect.Get(),
                                      _scrollRect.Get(), TopPopoverPosition.Get(),
                                      BotPopoverPosition.Get(), transform()->position().x,
                                      GetTranslationFromLocalizedTexts::GetLocalizedText(key));
}

// Follows the same placement rule as the text popover but hands over Reward itself in place of a
// string. It bypasses OpenText, so it needs its own reference check before PopoverObject is
// dereferenced.
void BattlePassRow::OpenItemListPopover() {
    if (!_popoverProvider || !PopoverObject) {
        engine::Debug::LogError("BattlePass | A cell has no popover template or provider.");
        return;
    }
    const bool topPopover = IsBattlePassTopPopover(RowRect.Get(), _scrollRect.Get());
    _popoverProvider->CreatePopover(
        *PopoverObject, topPopover, Reward,
        BattlePassPopoverPlacer::Anchor(topPopover, TopPopoverPosition.Get(),
                                        BotPopoverPosition.Get()),
        transform()->position().x);
}

void BattlePassRow::PlayOnce(const char* sound) {
    if (_audioController) _audioController->PlayOneShot(Texts::kSoundBank, sound);
}

namespace {

// Runs the popover decision for a reward cell and carries it out.
void RunOutcome(BattlePassRow& cell, const BattlePassPopoverOutcome& outcome, bool paid,
                const std::function<void()>& shake, const std::function<void(const char*)>& text,
                const std::function<void()>& itemList) {
    using Action = BattlePassPopoverOutcome::Action;
    // An empty std::function tests false, which lets a cell without a lock pass nullptr. The text
    // and itemList callbacks are called unchecked and must be set.
    if (outcome.lockShake && shake) shake();
    switch (outcome.action) {
        case Action::ItemList:
            itemList();
            break;
        case Action::Text:
            text(outcome.textKey.c_str());
            break;
        case Action::Claim:
            cell.GiveReward(paid);
            break;
        case Action::Nothing:
            break;
    }
}

}  // namespace

// ---- free cell

void BattlePassFreeStep::OnEnable() {
    BattlePassRow::OnEnable();
    // Only row 0's tutorial cell listens. The handler shows the tick and grants nothing.
    if (RowIndex == 0 && IsTutorialStep && _signalBus)
        tutorialClaim_ = _signalBus->Subscribe<IBattlePassTutorialEvent::BattlePassTutorialOnClaim>(
            [this](const IBattlePassTutorialEvent::BattlePassTutorialOnClaim&) {
                StartCoroutine(OpenTickImage(0.0f));
            });
}

void BattlePassFreeStep::OnDisable() {
    // Each enable subscribes again, so the subscription is dropped here; the popover click, by
    // contrast, stays attached until the cell is destroyed.
    tutorialClaim_.Reset();
}

void BattlePassFreeStep::SetStepUI() {
    try {
        Reward = _battlePassController->GetStepReward(RowIndex, false).Copy();
    } catch (const std::exception&) {
        // A lookup that throws leaves an empty reward, which ShowReward draws as the chest, so one
        // bad step does not stop the rest of OnEnable.
        Reward = ConsumableData{};
    }
    engine::Sprite* chest = nullptr;
    // Calling front() on an empty vector is undefined, hence the test.
    if (_battlePassConfig && !_battlePassConfig->ChestSprites.empty())
        chest = _battlePassConfig->ChestSprites.front().Get();
    ShowReward(chest);
}

void BattlePassFreeStep::SetStepButton() {
    if (RewardClaimButton) RewardClaimButton->SetButton(RowIndex, false);
    const ClaimedStep* claimed = _battlePassDataModel->ClaimedAt(RowIndex);
    // No record for the row counts as unclaimed. Item1 is the free reward's flag, Item2 the paid
    // one's.
    const bool isClaimed = claimed && claimed->Item1;
    // With UIStep 3, unclaimed rows 0 to 2 show the button. Row 3 matches neither branch and keeps
    // whatever button state it had.
    if (RowIndex < UIStep && !isClaimed)
        ShowClaimButton(true);
    else if (isClaimed)
        ShowTick();
}

void BattlePassFreeStep::SetPopoverButton() {
    // The tutorial cell's tap claims directly and skips the popover rule. The choice is fixed when
    // the listener is first attached; changing IsTutorialStep later has no effect on it.
    if (IsTutorialStep)
        ListenOnce([this] { GiveReward(false); });
    else
        BattlePassRow::SetPopoverButton();
}

void BattlePassFreeStep::OpenPopover() {
    const ClaimedStep* claimed = _battlePassDataModel->ClaimedAt(RowIndex);
    BattlePassPopoverState state;
    state.cell = BattlePassPopoverState::Cell::Free;
    state.severalItems = ItemCount(Reward) >= 2;
    state.claimed = claimed && claimed->Item1;
    // Asks the controller for the step at the time of the tap, whereas SetStepButton draws from
    // the stored UIStep, so the two can differ.
    state.reached = RowIndex < _battlePassController->GetCurrentStepTemp();
    // No shake callback is needed: the rule never sets lockShake for a free cell.
    RunOutcome(
        *this, DecideBattlePassPopover(state), false, nullptr,
        [this](const char* key) { OpenTextPopover(key); }, [this] { OpenItemListPopover(); });
}

// ---- paid cell

BattlePassPaidStep::BattlePassPaidStep()
    : _lockUnlockAnimatorParameter(engine::Animator::StringToHash(Texts::kUnlockTrigger)),
      _lockShakeAnimatorParameter(engine::Animator::StringToHash(Texts::kLockShakeTrigger)) {}

void BattlePassPaidStep::SetStepUI() {
    // A pass bought in this session still shows its lock, so PlayUnlockAnimation has an active
    // animator to trigger.
    const bool locked =
        !_battlePassDataModel->IsOwned() || _battlePassController->BattlePassPurchasedSession();
    if (_lockAnimator) _lockAnimator->gameObject()->SetActive(locked);
    try {
        Reward = _battlePassController->GetStepReward(RowIndex, true).Copy();
    } catch (const std::exception&) {
        Reward = ConsumableData{};
    }
    // An empty reward leaves the picture, amount and chest untouched, while the free cell would
    // show its chest.
    if (ItemCount(Reward) == 0) return;
    engine::Sprite* chest = nullptr;
    const auto& sprites = _battlePassController->ChestSpritesDict();
    // Rows without their own chest sprite are allowed and give null; find() keeps the lookup from
    // adding an entry.
    if (auto it = sprites.find(RowIndex); it != sprites.end()) chest = it->second.Get();
    ShowReward(chest);
}

void BattlePassPaidStep::SetStepButton() {
    if (RewardClaimButton) RewardClaimButton->SetButton(RowIndex, true);
    const ClaimedStep* claimed = _battlePassDataModel->ClaimedAt(RowIndex);
    const bool isClaimed = claimed && claimed->Item2;
    // Same rule as the free cell plus ownership: with UIStep 5, unclaimed row 4 gets its button
    // only for an owner. A claimed reward shows its tick without asking about ownership.
    if (_battlePassDataModel->IsOwned() && RowIndex < UIStep && !isClaimed)
        ShowClaimButton(true);
    else if (isClaimed)
        ShowTick();
}

void BattlePassPaidStep::SetPopoverButton() {
    // Row 0 offers the purchase instead of a popover, so its taps do not reach OpenPopover.
    if (RowIndex != 0) {
        BattlePassRow::SetPopoverButton();
        return;
    }
    // Attached once; a pass bought meanwhile makes the tap do nothing, as an owner's row 0
    // has no popover.
    ListenOnce([this] {
        if (!_battlePassDataModel->IsOwned()) OpenPurchasePopup();
    });
}

void BattlePassPaidStep::OpenPurchasePopup() {
    if (_popupManager)
        _popupManager->OpenPopupAdditively(BattlePassPopupNames::PurchasePopup, true);
}

void BattlePassPaidStep::OpenPopover() {
    const ClaimedStep* claimed = _battlePassDataModel->ClaimedAt(RowIndex);
    BattlePassPopoverState state;
    state.cell = BattlePassPopoverState::Cell::Paid;
    state.severalItems = ItemCount(Reward) >= 2;
    state.owned = _battlePassDataModel->IsOwned();
    state.claimed = claimed && claimed->Item2;
    state.reached = RowIndex < _battlePassController->GetCurrentStepTemp();
    const BattlePassPopoverOutcome outcome = DecideBattlePassPopover(state);
    // RunOutcome ignores padlockWobble, so the sound is played here. The rule sets it only for a
    // single or empty reward on a pass that is not owned.
    if (outcome.padlockWobble) PlayOnce(Texts::kPadlockWobbleSound);
    RunOutcome(
        *this, outcome, true,
        [this] {
            if (_lockAnimator) _lockAnimator->SetTrigger(_lockShakeAnimatorParameter);
        },
        [this](const char* key) { OpenTextPopover(key); }, [this] { OpenItemListPopover(); });
}

// Only triggers the animation and sound. The lock object is hidden by SetStepUI on a later enable,
// once the pass is owned and the controller no longer reports a purchase in this session.
void BattlePassPaidStep::PlayUnlockAnimation() {
    if (_lockAnimator) _lockAnimator->SetTrigger(_lockUnlockAnimatorParameter);
    PlayOnce(Texts::kPadlockUnlockSound);
}

}  // namespace pev
