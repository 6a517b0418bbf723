/*
 * Draws one track segment from its row index and the shown step, then lets the step walk animate
 * it onwards. SetRowProperties comes first, OnEnable picks the look and subscribes the tap, and
 * the routines later change the glow, fill and groups directly. A tap asks the controller for the
 * step afresh, while the drawing relies on the stored one.
 */
#include "live_events/battle_pass/screen/battle_pass_row_progress_bar.h"

#include <string>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/screen/battle_pass_popover_rule.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {

void BattlePassRowProgressBar::Construct(
    std::shared_ptr<PopoverProvider> popoverProvider,
    std::shared_ptr<BattlePassController> battlePassController) {
    _popoverProvider = std::move(popoverProvider);
    _battlePassController = std::move(battlePassController);
}

// Has to run before OnEnable, which draws from these values. With the defaults of 0 and 0 the
// segment would take the look of the first row.
void BattlePassRowProgressBar::SetRowProperties(int index, int uiStep,
                                                engine::Ref<engine::ScrollRect> scrollRect) {
    _rowIndex = index;
    _uiStep = uiStep;
    _scrollRect = scrollRect;
}

void BattlePassRowProgressBar::OnEnable() {
    SetStepUI();
    SetPopoverButton();
}

void BattlePassRowProgressBar::OnDestroy() {
    // The handler captures this, so it must not outlive the segment.
    popoverClick_.Reset();
}

// With a shown step of 5, row 0 uses the first group, rows 1 to 4 are full and numbered, row 5 is
// unfilled with its glow at full scale, and row 6 onwards is unfilled. Groups are only switched on
// here, so the others keep whatever state they had.
void BattlePassRowProgressBar::SetStepUI() {
    const std::string number = std::to_string(_rowIndex);
    // Tested before the step comparison, so row 0 is full even while the shown step is still 0.
    if (_rowIndex == 0) {
        if (_firstGroup) _firstGroup->SetActive(true);
        if (_fillImage) _fillImage->SetFillAmount(1.0f);
    } else if (_rowIndex < _uiStep) {
        if (_compGroup) _compGroup->SetActive(true);
        if (_fillImage) _fillImage->SetFillAmount(1.0f);
        if (_compStepText) _compStepText->SetText(number);
    } else {
        if (_notCompGroup) _notCompGroup->SetActive(true);
        if (_notCompStepText) _notCompStepText->SetText(number);
        if (_rowIndex == _uiStep && _glowImage) _glowImage->transform()->SetLocalScale(1.0f);
    }
}

void BattlePassRowProgressBar::SetPopoverButton() {
    // OnEnable can run repeatedly; the active check keeps one tap from opening the popover twice.
    if (popoverClick_.Active() || !_popoverButton) return;
    popoverClick_ = _popoverButton->onClick.Subscribe([this] { OpenPopover(); });
}

void BattlePassRowProgressBar::OpenPopover() {
    if (!_battlePassController) return;
    BattlePassPopoverState state;
    state.cell = BattlePassPopoverState::Cell::Track;
    // Uses the controller's step, not _uiStep, because _uiStep keeps its value while the walk
    // fills further segments.
    state.reached = _rowIndex < _battlePassController->GetCurrentStepTemp();
    const BattlePassPopoverOutcome outcome = DecideBattlePassPopover(state);
    // Any other outcome leaves the tap without a popover.
    if (outcome.action != BattlePassPopoverOutcome::Action::Text) return;
    BattlePassPopoverPlacer::OpenText(
        _popoverProvider.get(), _popoverObject.Get(), _rowRect.Get(), _scrollRect.Get(),
        _topPopoverPosition.Get(), _botPopoverPosition.Get(), transform()->position().x,
        GetTranslationFromLocalizedTexts::GetLocalizedText(outcome.textKey));
}

engine::Routine BattlePassRowProgressBar::GlowImageAnimation(float targetScale, float duration) {
    if (!_glowImage) co_return;
    // Waits for the tween, so a caller that yields on this goes on only when the glow has reached
    // its target width.
    co_yield tween::ScaleX(_glowImage->transform(), targetScale, duration).WaitForCompletion();
}

engine::Routine BattlePassRowProgressBar::ProgressBarFillAnimation(float targetAmount,
                                                                   float duration) {
    // Starts the fill without waiting for it. The single empty yield below returns control while
    // the bar is still moving, so the walk opens the complete group during the fill.
    if (_fillImage)
        tween::To(_fillImage.Get(), &engine::Image::fillAmount, &engine::Image::SetFillAmount,
                  targetAmount, duration);
    co_yield nullptr;
}

void BattlePassRowProgressBar::OpenCompleteGroup() {
    // The number is written before the group appears, since SetStepUI fills it in only for rows
    // already complete.
    if (_compStepText) _compStepText->SetText(std::to_string(_rowIndex));
    if (_compGroup) _compGroup->SetActive(true);
}

}  // namespace pev
