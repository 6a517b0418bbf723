/*
 * Runs the bonus bank row: its coin progress bar, its lock and the popover that explains its
 * state. Injection takes a snapshot of the step and the coins, and the bar is drawn from that
 * snapshot, so progress made since can be animated from the old value. ProgressBarFill moves the
 * snapshot forward one step reward at a time. A tap goes through the same popover rule as the
 * reward cells, but here it can only give feedback or open a text.
 */
#include "live_events/battle_pass/screen/battle_pass_row_bonus_bank.h"

#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/battle_pass/screen/battle_pass_popover_rule.h"
#include "live_events/battle_pass/screen/battle_pass_screen_texts.h"
#include "live_events/battle_pass/screen/battle_pass_screen_tweens.h"
#include "platform/engine/debug.h"
#include "platform/tween/transform_tweens.h"
#include "ui/audio/audio_controller.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

using Texts = BattlePassScreenTexts;

// The trigger names are hashed once here, and later SetTrigger calls reuse the integers.
BattlePassRowBonusBank::BattlePassRowBonusBank()
    : _unlockAnimatorParameter(engine::Animator::StringToHash(Texts::kUnlockTrigger)),
      _lockShakeAnimatorParameter(engine::Animator::StringToHash(Texts::kLockShakeTrigger)) {}

void BattlePassRowBonusBank::Construct(std::shared_ptr<BattlePassController> battlePassController,
                                       std::shared_ptr<BattlePassDataModel> battlePassDataModel,
                                       std::shared_ptr<PopoverProvider> popoverProvider,
                                       std::shared_ptr<AudioController> audioController) {
    _battlePassController = std::move(battlePassController);
    _battlePassDataModel = std::move(battlePassDataModel);
    _popoverProvider = std::move(popoverProvider);
    _audioController = std::move(audioController);
    if (!_battlePassController) return;
    // The step as it stood at injection; it is not refreshed on enable.
    _uiStep = _battlePassController->GetCurrentStep();
    // Coins per bank step times the first value of the progress pair: 50 coins and a progress of 3
    // give 150. The cast comes before the multiplication so that the product is formed in 64 bits.
    _uiProgress = static_cast<std::int64_t>(_battlePassController->GetBankStepRewardCoinCount()) *
                  _battlePassController->GetCurrentBankProgress().first;
}

void BattlePassRowBonusBank::OnEnable() {
    if (!_battlePassController || !_battlePassDataModel) return;
    // The row can be enabled many times; the Active test keeps one tap from opening several
    // popovers.
    if (!popoverClick_.Active() && _popoverButton)
        popoverClick_ = _popoverButton->onClick.Subscribe([this] { OpenPopover(); });
    const bool owned = _battlePassDataModel->IsOwned();
    if (_descriptionText)
        _descriptionText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(
            owned ? Texts::kBankDescriptionActive : Texts::kBankDescription));
    // As on the paid cells, the lock stays visible for a pass bought in this session until its
    // unlock can be played.
    if (_lockAnimator)
        _lockAnimator->gameObject()->SetActive(!owned ||
                                               _battlePassController->BattlePassPurchasedSession());
    // Both the live state and the snapshot must say complete. If the last step was earned after
    // injection, _uiStep is still lower and the bar is left for OpenProgressBar to reveal.
    if (_battlePassController->IsBattlePassStepsCompleted() &&
        _uiStep == BattlePassController::BattlePassStepCount)
        SetProgressBarUI();
}

void BattlePassRowBonusBank::OnDestroy() {
    popoverClick_.Reset();
}

void BattlePassRowBonusBank::SetProgressBarUI() {
    if (!_battlePassController) return;
    const std::int64_t target = _battlePassController->GetBonusBankTarget();
    if (_progressBarGroup) _progressBarGroup->SetActive(true);
    WriteProgressText(_progressBarText.Get(), _uiProgress, target);
    if (_progressBarSlider) _progressBarSlider->SetValue(Ratio(_uiProgress, target));
}

// Animates one more step reward. The slider runs for the given duration, while the number counts
// for the fixed kCounterDuration, so the two need not end together.
void BattlePassRowBonusBank::ProgressBarFill(float duration) {
    if (!_battlePassController) return;
    const std::int64_t coins = _battlePassController->GetBankStepRewardCoinCount();
    const std::int64_t target = _battlePassController->GetBonusBankTarget();
    SlideTo(_progressBarSlider.Get(), Ratio(_uiProgress + coins, target), duration);
    CountProgressText(_progressBarText.Get(), static_cast<float>(_uiProgress),
                      static_cast<float>(_uiProgress + coins), target, kCounterDuration);
    // Added at once, not when the animations end, and only after both have read the old value:
    // from 150 with 50 coins they run to 200, and the next call starts at 200.
    _uiProgress += coins;
}

engine::Routine BattlePassRowBonusBank::OpenProgressBar(float duration) {
    if (!_progressBarGroup) co_return;
    engine::Transform* group = _progressBarGroup->transform();
    // Zero scale is set before SetProgressBarUI activates the group, so the bar does not flash at
    // full size before it grows.
    group->SetLocalScale(0.0f);
    SetProgressBarUI();
    co_yield tween::Scale(group, 1.0f, duration).WaitForCompletion();
}

void BattlePassRowBonusBank::PlayUnlockAnimation() {
    if (_lockAnimator) _lockAnimator->SetTrigger(_unlockAnimatorParameter);
    PlayOnce(Texts::kPadlockUnlockSound);
}

// severalItems keeps its default, since the rule does not read it for the bank.
void BattlePassRowBonusBank::OpenPopover() {
    if (!_battlePassController || !_battlePassDataModel) return;
    BattlePassPopoverState state;
    state.cell = BattlePassPopoverState::Cell::Bank;
    state.owned = _battlePassDataModel->IsOwned();
    state.claimed = _battlePassDataModel->BonusBankClaimed();
    state.reached = _battlePassController->IsBattlePassStepsCompleted();
    const BattlePassPopoverOutcome outcome = DecideBattlePassPopover(state);
    // Feedback comes before the action test, because a full, unclaimed bank on an owned pass
    // shakes its lock and then opens nothing.
    if (outcome.lockShake && _lockAnimator) _lockAnimator->SetTrigger(_lockShakeAnimatorParameter);
    if (outcome.padlockWobble) PlayOnce(Texts::kPadlockWobbleSound);
    if (outcome.action != BattlePassPopoverOutcome::Action::Text) return;
    if (!_popoverProvider || !_popoverObject) {
        engine::Debug::LogError("BattlePass | The bank row has no popover template or provider.");
        return;
    }
    // The bank does not use the row placement rule: the flag is fixed to false and the anchor is
    // its own _popoverPosition.
    _popoverProvider->CreatePopover(
        *_popoverObject, false, GetTranslationFromLocalizedTexts::GetLocalizedText(outcome.textKey),
        _popoverPosition.Get(), transform()->position().x);
}

void BattlePassRowBonusBank::PlayOnce(const char* sound) {
    if (_audioController) _audioController->PlayOneShot(Texts::kSoundBank, sound);
}

}  // namespace pev
