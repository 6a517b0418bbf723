/*
 * Draws the header in its last shown state and then plays the progress made since. Injection
 * stores the shown step and numbers the rows; OnEnable draws the header and ends in
 * CheckAnimations, which takes a snapshot, starts AnimationCor and synchronises the shown keys.
 * AnimationCor runs the header's bar first and the row walk second. Figures for the starting state
 * travel as arguments, while the final ones are read from the controller when the bar gets there.
 */
#include "live_events/battle_pass/screen/battle_pass_screen_ui.h"

#include <string>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/battle_pass/screen/battle_pass_row.h"
#include "live_events/battle_pass/screen/battle_pass_row_bonus_bank.h"
#include "live_events/battle_pass/screen/battle_pass_row_progress_bar.h"
#include "live_events/battle_pass/screen/battle_pass_screen_texts.h"
#include "live_events/battle_pass/screen/battle_pass_screen_tweens.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"
#include "ui/audio/audio_controller.h"

namespace pev {

using Texts = BattlePassScreenTexts;

namespace {

// A shown step equal to this count means the ladder is finished and the header counts bank keys
// instead.
constexpr int kSteps = BattlePassController::BattlePassStepCount;

// An index outside the list gives null, so callers test a single pointer. The negative check has
// to come before the cast to an unsigned index.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

}  // namespace

// Step 0 gives 1, the top of the list, and the last step gives 0, the bottom. If there were 20
// steps, step 5 would give 15 / 20 = 0.75.
float BattlePassListPosition(int step) {
    return static_cast<float>(kSteps - step) / static_cast<float>(kSteps);
}

void BattlePassScreenUI::Construct(std::shared_ptr<BattlePassController> battlePassController,
                                   std::shared_ptr<AudioController> audioController) {
    _battlePassController = std::move(battlePassController);
    _audioController = std::move(audioController);
    // The row walk reaches the lists, the scroll and the bank through this link and does nothing
    // without it.
    if (_battlePassAnimationController) _battlePassAnimationController->SetBattlePassScreenUI(this);
    // Taken once, so the header and the rows start from the same step. The animations below leave
    // it alone and carry their own indexes.
    _uiStep = _battlePassController ? _battlePassController->GetCurrentStep() : 0;
    SetRowIndexes();
}

// The position in a list is the row index, so entry i of the three lists belongs to the same row.
// An empty slot is skipped but still uses up its index.
void BattlePassScreenUI::SetRowIndexes() {
    for (std::size_t i = 0; i < _freeSteps.size(); ++i)
        if (auto* cell = _freeSteps[i].Get())
            cell->SetRowProperties(static_cast<int>(i), _uiStep, _scrollRect);
    for (std::size_t i = 0; i < _progressBars.size(); ++i)
        if (auto* bar = _progressBars[i].Get())
            bar->SetRowProperties(static_cast<int>(i), _uiStep, _scrollRect);
    for (std::size_t i = 0; i < _paidSteps.size(); ++i)
        if (auto* cell = _paidSteps[i].Get())
            cell->SetRowProperties(static_cast<int>(i), _uiStep, _scrollRect);
}

void BattlePassScreenUI::OnEnable() {
    // Guards the whole chain from here: SetUI and the routines it starts use the controller
    // without checking it again.
    if (_battlePassController) SetUI();
}

void BattlePassScreenUI::SetBar(float value) {
    if (_progressFill) _progressFill->SetValue(value);
}

void BattlePassScreenUI::ShowFinished() {
    if (_progressText)
        _progressText->SetText(
            GetTranslationFromLocalizedTexts::GetLocalizedText(Texts::kFinished));
    SetBar(1.0f);
}

// A step without data counts as 0 keys, which Ratio turns into an empty bar.
std::int32_t BattlePassScreenUI::StepKeyCount(int step) const {
    const BattlePassStep* data = _battlePassController->GetStepData(step);
    return data ? data->KeyCount : 0;
}

void BattlePassScreenUI::SetUI() {
    if (_stepText) _stepText->SetText(std::to_string(_uiStep));
    // On the finished ladder the header shows the bank: the finished text once the pass is
    // completed, otherwise the keys towards the next bank reward.
    if (_uiStep == kSteps) {
        ChangeBadgeToRewardGroup();
        if (_battlePassController->IsBattlePassCompleted()) {
            ShowFinished();
        } else {
            // The second number of the pair is the keys gathered within the current bank step, so
            // it is measured against kKeysPerBankStep.
            const std::int32_t keys = _battlePassController->GetCurrentBankProgress().second;
            WriteProgressText(_progressText.Get(), keys, kKeysPerBankStep);
            SetBar(Ratio(keys, kKeysPerBankStep));
        }
    } else {
        const std::int32_t progress = _battlePassController->GetCurrentStepProgress();
        const std::int32_t target = StepKeyCount(_uiStep);
        WriteProgressText(_progressText.Get(), progress, target);
        SetBar(Ratio(progress, target));
    }
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(BattlePassListPosition(_uiStep));
    // Comes last because the tweens start from the bar value and texts set above.
    CheckAnimations();
}

// Used both when the screen opens on a finished ladder and when the last step fills during the
// animation.
void BattlePassScreenUI::ChangeBadgeToRewardGroup() {
    if (_stepBadge) _stepBadge->SetActive(false);
    if (_rewardGroup) _rewardGroup->SetActive(true);
    if (_rewardCountText && _battlePassController)
        _rewardCountText->SetText(
            std::to_string(_battlePassController->GetBankStepRewardCoinCount()));
}

// Splits the change into a starting state and a number of steps gained. With a shown step of 3 and
// two steps gained, the routine gets 3 and 5 and fills steps 3 and 4.
void BattlePassScreenUI::CheckAnimations() {
    // Read before the shown keys catch up below.
    const int stepProgress = _battlePassController->GetPlayerStepProgress();
    const int previousStep = _battlePassController->GetCurrentStep();
    const std::int32_t currentStepProgress = _battlePassController->GetCurrentStepProgress();
    const std::int32_t bankStepProgress = _battlePassController->GetPlayerBankStepProgress();
    const auto currentBankProgress = _battlePassController->GetCurrentBankProgress();
    StartCoroutine(AnimationCor(stepProgress, currentStepProgress, previousStep,
                                previousStep + stepProgress, bankStepProgress,
                                currentBankProgress));
    // The routine was given its figures by value, so moving the shown keys on here does not alter
    // the starting state it animates from.
    _battlePassController->SynchronizeKeyCount();
}

void BattlePassScreenUI::PlayParticles() {
    for (const auto& particle :
         {_particleProgressBarBottom, _particleProgressBarTop, _particleProgressBarStepBadge})
        if (particle) particle->Play();
}

void BattlePassScreenUI::ShowBlocker(bool shown) {
    if (_contentInteractionBlocker) _contentInteractionBlocker->SetActive(shown);
}

engine::Routine BattlePassScreenUI::AnimationCor(
    int stepProgress, std::int32_t currentStepProgress, int previousStep, int currentStep,
    std::int32_t bankStepProgress, std::pair<std::int32_t, std::int32_t> currentBankProgress) {
    // Started on its own and not awaited, so the padlocks open while the header is already moving.
    StartCoroutine(CheckPurchaseAnimations());
    ShowBlocker(true);
    // Decided by the step the screen opened on. A ladder that finishes during this run takes the
    // other branch and reaches the bank through the callback.
    if (_uiStep == kSteps) {
        co_yield ProgressBarBankProgressAnimationSequence(bankStepProgress, currentBankProgress);
    } else {
        // The callback starts the bank count as a separate routine, so the row walk below need not
        // wait for it. The blocker can therefore be lifted while bank keys are still counting.
        co_yield ProgressBarAnimationSequence(currentStepProgress, previousStep, currentStep,
                                              [this, bankStepProgress, currentBankProgress] {
                                                  StartCoroutine(ProgressBarSwitchToBankBarCor(
                                                      bankStepProgress, currentBankProgress));
                                              });
    }
    // Without a newly gained step no row changes, so the walk is skipped.
    if (stepProgress >= 1 && _battlePassAnimationController)
        co_yield _battlePassAnimationController->StepUpAnimationSequence(previousStep, currentStep);
    ShowBlocker(false);
}

engine::Routine BattlePassScreenUI::ProgressBarAnimationSequence(
    std::int32_t currentStepProgress, int startIndex, int endIndex,
    std::function<void()> bonusBankCallback) {
    const float start = _uiStep == startIndex ? static_cast<float>(currentStepProgress) : 0.0f;
    // One pass fills one step. Going from 3 to 5, the badge turns to 4 and then 5, and the code
    // after the loop shows the progress within step 5. With equal indexes only that last part
    // runs.
    for (int i = startIndex; i < endIndex; ++i) {
        const std::int32_t keys = StepKeyCount(i);
        const int reached = i + 1;
        tween::Sequence group = tween::CreateSequence();
        group.Append(
            SlideTo(_progressFill.Get(), 1.0f, kHeaderStepDuration).OnComplete([this, reached] {
                PlayParticles();
                if (_audioController)
                    _audioController->PlayOneShot(Texts::kSoundBank, Texts::kStepDoneSound);
                // The next slide starts from the slider's current value, so the bar must be
                // emptied here or a second step would have nothing left to fill.
                SetBar(0.0f);
                if (reached == kSteps) ChangeBadgeToRewardGroup();
                if (_stepText) _stepText->SetText(std::to_string(reached));
            }));
        group.Join(CountProgressText(_progressText.Get(), start, static_cast<float>(keys), keys,
                                     kHeaderStepDuration));
        // Waits for the slide and the joined counter together, so the next step does not start
        // over a running one.
        co_yield group.WaitForCompletion();
        if (reached == kSteps) {
            // Awaited before the callback, so the list is heading for the bank row and the row has
            // opened before bank keys start to count.
            if (_battlePassAnimationController)
                co_yield _battlePassAnimationController->StepUpToBonusBankAnimationSequence();
            if (bonusBankCallback) bonusBankCallback();
        }
    }
    // From here the header belongs to the bank routine; step figures written now would overwrite
    // its count.
    if (endIndex == kSteps) co_return;
    // The controller's temp figure gives the end state, as currentStepProgress only describes
    // where the animation began.
    const std::int32_t progress = _battlePassController->GetCurrentTempStepProgress();
    const std::int32_t target = StepKeyCount(endIndex);
    WriteProgressText(_progressText.Get(), progress, target);
    // Not awaited: the text already shows the final number, and the row walk may begin while the
    // bar is still sliding.
    SlideTo(_progressFill.Get(), Ratio(progress, target), kHeaderStepDuration);
    co_yield nullptr;
}

engine::Routine BattlePassScreenUI::ProgressBarBankProgressAnimationSequence(
    std::int32_t stepProgress, std::pair<std::int32_t, std::int32_t> currentBankProgress) {
    // One full run of the bar for each bank step gained. With 0 gained, the loop is skipped and
    // only the remaining keys are shown.
    for (std::int32_t i = 0; i < stepProgress; ++i) {
        // Only the first run continues from the keys already shown. With 4 keys shown and two
        // steps gained, the first run counts up from 4 and the second from 0.
        const float from = i == 0 ? static_cast<float>(currentBankProgress.second) : 0.0f;
        tween::Sequence group = tween::CreateSequence();
        group.Append(SlideTo(_progressFill.Get(), 1.0f, kHeaderStepDuration).OnComplete([this] {
            PlayParticles();
            if (_audioController)
                _audioController->PlayOneShot(Texts::kSoundBank, Texts::kStepDoneSound);
            SetBar(0.0f);
            // Called as the header's bar empties, so the bank row moves on at the moment a bank
            // step is completed.
            if (_bonusBank) _bonusBank->ProgressBarFill(kHeaderStepDuration);
        }));
        group.Join(CountProgressText(_progressText.Get(), from, kKeysPerBankStep, kKeysPerBankStep,
                                     kHeaderStepDuration));
        co_yield group.WaitForCompletion();
    }
    // A completed pass has no next bank step to count towards, so the finished text replaces the
    // remaining keys.
    if (_battlePassController->IsBattlePassCompleted()) {
        ShowFinished();
        co_return;
    }
    const std::int32_t keys = _battlePassController->GetCurrentTempBankProgress().second;
    WriteProgressText(_progressText.Get(), keys, kKeysPerBankStep);
    SlideTo(_progressFill.Get(), Ratio(keys, kKeysPerBankStep), kHeaderStepDuration);
    co_yield nullptr;
}

// Gives the ladder's callback a routine it can start by itself, with copies of the figures that
// outlast the callback.
engine::Routine BattlePassScreenUI::ProgressBarSwitchToBankBarCor(
    std::int32_t stepProgress, std::pair<std::int32_t, std::int32_t> currentBankProgress) {
    co_yield ProgressBarBankProgressAnimationSequence(stepProgress, currentBankProgress);
}

// The clip's length sets how long the purchase flag stays up; without a clip the wait is 0.
float BattlePassScreenUI::UnlockWait() const {
    return _unlockAnimation ? _unlockAnimation->length() : 0.0f;
}

engine::Routine BattlePassScreenUI::CheckPurchaseAnimations() {
    if (!_battlePassController->BattlePassPurchasedSession()) co_return;
    for (const auto& cell : _paidSteps)
        if (cell) cell->PlayUnlockAnimation();
    if (_bonusBank) _bonusBank->PlayUnlockAnimation();
    co_yield engine::WaitForSeconds(UnlockWait());
    // Cleared only after the wait. If the routine stops earlier, the flag stays set and the next
    // opening plays the unlock again.
    _battlePassController->SetBattlePassPurchasedSession(false);
}

// ---- row walk

void BattlePassAnimationController::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<BattlePassDataModel> battlePassDataModel) {
    _battlePassController = std::move(battlePassController);
    _battlePassDataModel = std::move(battlePassDataModel);
}

void BattlePassAnimationController::SetBattlePassScreenUI(BattlePassScreenUI* screen) {
    _battlePassScreenUI = engine::Ref<BattlePassScreenUI>(screen);
}

// Gives null without a screen or for a row outside the list, which lets the walk pass over that
// segment.
BattlePassRowProgressBar* BattlePassAnimationController::Bar(int index) const {
    return _battlePassScreenUI ? At(_battlePassScreenUI->ProgressBars(), index) : nullptr;
}

// Moves the rows from one step to another. From 3 to 5, the glow on row 3 goes out, rows 3 and 4
// fill and offer their claim buttons, and the glow on row 5 lights up.
engine::Routine BattlePassAnimationController::StepUpAnimationSequence(int startIndex,
                                                                       int endIndex) {
    BattlePassScreenUI* screen = _battlePassScreenUI.Get();
    if (!screen || !_battlePassDataModel) co_return;
    if (auto* glow = Bar(startIndex)) co_yield glow->GlowImageAnimation(0.0f, kRowDuration);
    for (int i = startIndex; i < endIndex; ++i) {
        // Runs beside the fill rather than before it. The target is i + 1, so the list moves
        // towards the step being reached.
        ScrollTo(screen->ScrollRect(), BattlePassListPosition(i + 1), kRowDuration);
        BattlePassRowProgressBar* bar = Bar(i);
        if (bar) {
            co_yield bar->ProgressBarFillAnimation(1.0f, kRowDuration);
            bar->OpenCompleteGroup();
        }
        // May be null, which counts as nothing claimed; Item1 stands for the free reward and Item2
        // for the paid one.
        const ClaimedStep* claimed = _battlePassDataModel->ClaimedAt(i);
        // Started on the cell itself and not awaited, so the walk goes on to the next row while
        // the button is still opening.
        if (auto* free = At(screen->FreeSteps(), i); free && !(claimed && claimed->Item1))
            free->StartCoroutine(free->OpenClaimButtonAnimation(kClaimButtonDuration));
        // The paid side also needs an owned pass; otherwise its claim button stays closed although
        // the step is reached.
        if (auto* paid = At(screen->PaidSteps(), i);
            paid && _battlePassDataModel->IsOwned() && !(claimed && claimed->Item2))
            paid->StartCoroutine(paid->OpenClaimButtonAnimation(kClaimButtonDuration));
    }
    // After the last step there is no next step to light up.
    if (endIndex == BattlePassController::BattlePassStepCount) co_return;
    if (auto* glow = Bar(endIndex)) co_yield glow->GlowImageAnimation(1.0f, kRowDuration);
}

engine::Routine BattlePassAnimationController::StepUpToBonusBankAnimationSequence() {
    BattlePassScreenUI* screen = _battlePassScreenUI.Get();
    if (!screen) co_return;
    // Position 0 is the bottom of the list, where the bank row lies. The scroll is not awaited,
    // but the row's opening is given the same duration and holds the caller until it ends.
    ScrollTo(screen->ScrollRect(), 0.0f, kBankScrollDuration);
    if (auto* bank = screen->BonusBank()) co_yield bank->OpenProgressBar(kBankScrollDuration);
}

}  // namespace pev
