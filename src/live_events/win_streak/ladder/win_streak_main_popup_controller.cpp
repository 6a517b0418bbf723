/*
 * Builds the win-streak ladder and moves its scroll view. Awake runs once the dependencies are in
 * place: it decides whether the claim-all button shows, fetches the temporary data model, sets the
 * header, then creates a step and a rung for each ladder entry. The scroll methods depend on that
 * build, because they turn a streak value into a scroll position using the rungs' start and finish
 * values. Instant placement and tweened scrolling drive the same scroll rect, so a placement first
 * kills the tweens bound to it.
 */
#include "live_events/win_streak/ladder/win_streak_main_popup_controller.h"

#include <algorithm>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/ladder/win_streak_chest_helper.h"
#include "live_events/win_streak/ladder/win_streak_progress_bar_ui.h"
#include "live_events/win_streak/ladder/win_streak_step_ui.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/layout_rebuilder.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tweens.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

void WinStreakMainPopupController::Construct(
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel,
    std::shared_ptr<di::IInstantiator> instantiator, std::shared_ptr<PopupManager> popupManager) {
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakSystemController = std::move(winStreakSystemController);
    _winStreakDataModel = std::move(winStreakDataModel);
    _instantiator = std::move(instantiator);
    _popupManager = std::move(popupManager);
}

void WinStreakMainPopupController::Awake() {
    // Construct has to run before Awake. On this early return nothing is subscribed or built, and
    // _tempDataModel is not fetched.
    if (!_winStreakDataController || !_winStreakSystemController || !_winStreakDataModel ||
        !_winStreakDataController->ActiveRun()) {
        engine::Debug::LogError(
            "WinStreakMainPopupController | There is no open win-streak run to show; the ladder "
            "stays empty.");
        return;
    }
    // The button appears only when the run is over and rewards are still unclaimed. The change
    // subscription is made only in that case too, since its one job is to hide the button again.
    if ((_winStreakDataModel->IsCompleted() || _winStreakDataModel->IsFinished()) &&
        _winStreakDataController->GetAllUnclaimedRewardsCount() > 0) {
        dataChanged_ = _winStreakDataModel->OnChanged(
            [this](WinStreakDataModel& newData, const WinStreakDataModel&) {
                WinStreakDataModelChanged(newData);
            });
        if (_claimAllButton) _claimAllButton->SetActive(true);
        if (_claimAllButtonBackground) _claimAllButtonBackground->SetActive(true);
    }
    GetTempDataModel();
    InitialWinStreakStep();
    if (_popupManager)
        popupClosed_ =
            _popupManager->PopupClosed().Subscribe([this](Popup* p) { OnPopupClosed(p); });
}

// Both callbacks capture this, so the subscriptions must not outlive the object.
void WinStreakMainPopupController::OnDestroy() {
    dataChanged_.Reset();
    popupClosed_.Reset();
}

void WinStreakMainPopupController::GetTempDataModel() {
    // Keeps a pointer to the system controller's model, not a copy, so later changes to that model
    // are seen here. The popup does not own it.
    _tempDataModel = &_winStreakSystemController->GetTempDataModel();
}

void WinStreakMainPopupController::InitialWinStreakStep() {
    SetHeaderText();
    InstantiateStepObjects();
}

void WinStreakMainPopupController::SetHeaderText() {
    if (!_headerText) return;
    const WinStreakData& data = _winStreakDataController->GetWinStreakData();
    // Finished is tested before completed, so a run that is both shows the time-up slogan.
    const std::string& key =
        _winStreakDataModel->IsFinished()    ? data.TimeUpScreenSloganLocalizationKey
        : _winStreakDataModel->IsCompleted() ? data.CompletedScreenSloganLocalizationKey
                                             : data.NormalScreenSloganLocalizationKey;
    _headerText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(key));
}

void WinStreakMainPopupController::InstantiateStepObjects() {
    const auto& ladder = _winStreakDataController->GetWinStreakStepDataList();
    const int n = static_cast<int>(ladder.size());
    if (winStreakChestHelper) winStreakChestHelper->InitChestList(n);
    if (!_instantiator || !_stepTemplate || !_finalStepTemplate || !_progressBarTemplate) {
        engine::Debug::LogError(
            "WinStreakMainPopupController | The ladder's templates or the instantiator are "
            "missing; no steps are shown.");
        return;
    }
    StepList.clear();
    ProgressBarList.clear();
    // Entries are created from the top of the ladder down, so the objects are made in
    // top-to-bottom order. With three entries the lists fill as 2, 1, 0 and are reversed after the
    // loop.
    for (int i = n - 1; i >= 0; --i) {
        const bool top = i == n - 1;
        engine::InstantiateOptions stepOptions;
        stepOptions.parent = _templeInstantiatePoint.Get();
        auto* step = _instantiator->InstantiatePrefabForComponent<WinStreakStepUI>(
            top ? *_finalStepTemplate : *_stepTemplate, stepOptions, _scrollRect);
        if (!step) {
            engine::Debug::LogError(
                "WinStreakMainPopupController | A step template has no WinStreakStepUI; no steps "
                "are shown.");
            return;
        }
        // The top step is created first, but the parent may already hold other children; this puts
        // the step ahead of them.
        if (top) step->transform()->SetAsFirstSibling();
        StepList.emplace_back(step);
        step->InitCatHomeObject(i, top);

        engine::InstantiateOptions barOptions;
        barOptions.parent = _progressBarInstantiatePoint.Get();
        auto* bar = _instantiator->InstantiatePrefabForComponent<WinStreakProgressBarUI>(
            *_progressBarTemplate, barOptions);
        if (!bar) {
            engine::Debug::LogError(
                "WinStreakMainPopupController | The rung template has no WinStreakProgressBarUI; "
                "no steps are shown.");
            return;
        }
        ProgressBarList.emplace_back(bar);
        // A rung starts at the total where the one below it ends, and the lowest starts at 0. With
        // totals of 3 and 8, rung 0 runs from 0 to 3 and rung 1 from 3 to 8.
        const int start = i == 0 ? 0 : ladder[static_cast<std::size_t>(i - 1)].TotalStreakCount;
        bar->InitStep(i, start, ladder[static_cast<std::size_t>(i)].TotalStreakCount);
        // A step of 5 wins passes 4, the number of boundaries between five segments.
        bar->OpenLineObjects(ladder[static_cast<std::size_t>(i)].StepStreakCount - 1);
    }
    // From here on, a list index equals the ladder index, which ScrollPosition relies on when it
    // looks up a rung by section.
    std::reverse(StepList.begin(), StepList.end());
    std::reverse(ProgressBarList.begin(), ProgressBarList.end());
    // The scroll positions read the content's size, which the layout gives at the frame's end.
    if (_scrollRect && _scrollRect->content())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_scrollRect->content());
}

// Caps the temporary progress at the total of the lowest unclaimed step. If that total is 8, a
// progress of 12 gives 8 and a progress of 5 stays 5. An index of -1 means there is no such step,
// so no cap applies.
int WinStreakMainPopupController::GetInitTotalStreak() const {
    const int tempProgress = _tempDataModel ? _tempDataModel->TempProgress : 0;
    const int i =
        _winStreakDataController->GetSmallestUnclaimedIndex(_winStreakDataModel->Progress());
    if (i == -1) return tempProgress;
    const auto& ladder = _winStreakDataController->GetWinStreakStepDataList();
    return std::min(ladder[static_cast<std::size_t>(i)].TotalStreakCount, tempProgress);
}

// Each of the n rungs takes an equal 1/n of the scroll range, however many wins it spans, and the
// target is interpolated within its rung. With 4 rungs, section 1 running from 3 to 8 and a target
// of 5, the result is 0.25 + 0.25 * 2/5 = 0.35. The result is not clamped, so a target outside the
// rung's range lands outside its share.
float WinStreakMainPopupController::ScrollPosition(int targetValue, int sectionIndex) const {
    const float n = static_cast<float>(ProgressBarList.size());
    if (n == 0.0f) return 0.0f;
    const float i = static_cast<float>(sectionIndex);
    const float low = i / n;
    const WinStreakProgressBarUI* bar =
        sectionIndex >= 0 && sectionIndex < static_cast<int>(ProgressBarList.size())
            ? ProgressBarList[static_cast<std::size_t>(sectionIndex)].Get()
            : nullptr;
    if (!bar) return low;
    const float s = static_cast<float>(bar->StepProgressStart());
    const float f = static_cast<float>(bar->StepProgressFinished());
    // A rung with no span would divide by zero below.
    if (s == f) return low;
    return low + ((i + 1.0f) / n - low) * (static_cast<float>(targetValue) - s) / (f - s);
}

// Without a scroll rect this returns an empty tween, so callers check IsActive before relying on
// it.
tween::Tween WinStreakMainPopupController::ScrollTween(float to, float duration) {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return {};
    return tween::To(scroll, &engine::ScrollRect::verticalNormalizedPosition,
                     &engine::ScrollRect::SetVerticalNormalizedPosition, to, duration);
}

engine::Routine WinStreakMainPopupController::ScrollAnimation(int targetValue, int sectionIndex,
                                                              float duration) {
    tween::Tween t = ScrollTween(ScrollPosition(targetValue, sectionIndex), duration);
    while (t.IsActive() && !t.IsComplete()) co_yield nullptr;
}

tasks::FrameTask<> WinStreakMainPopupController::ScrollAnimationAsync(int targetValue,
                                                                      int sectionIndex,
                                                                      float duration,
                                                                      tween::Ease ease) {
    tween::Tween t = ScrollTween(ScrollPosition(targetValue, sectionIndex), duration);
    // With no tween to run, the task finishes here instead of setting an ease and awaiting.
    if (!t.IsActive()) co_return;
    t.SetEase(ease);
    co_await t.AsFrameTask();
}

engine::Routine WinStreakMainPopupController::ScrollAnimationTopToBottom() {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) co_return;
    // Only the content height beyond the viewport has to be travelled, so a longer ladder takes
    // proportionally longer. Content shorter than the viewport gives a negative distance, which is
    // raised to 0 for the duration.
    const float distance = scroll->contentSize().y - scroll->viewportSize().y;
    const float duration = std::max(0.0f, distance) / kTopToBottomSpeed;
    // Position 0 is the bottom of the ladder, where section 0 begins. The tween starts from the
    // current position, so the caller must place the view at the top first for a full sweep.
    tween::Tween t = ScrollTween(0.0f, duration).SetEase(tween::Ease::InOutQuart);
    while (t.IsActive() && !t.IsComplete()) co_yield nullptr;
}

void WinStreakMainPopupController::SetScrollRectValue(float value) {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return;
    // A placement still waiting for its frame would land after this one and win.
    tween::Kill(scroll);
    scroll->SetVerticalNormalizedPosition(value);
}

void WinStreakMainPopupController::SetScrollRect(float value) {
    SetScrollRectValue(value);
}

void WinStreakMainPopupController::WinStreakDataModelChanged(const WinStreakDataModel& newData) {
    if (!newData.IsAllAvailableRewardsClaimed()) return;
    // Once the button is hidden, later change notifications do nothing here.
    if (_claimAllButton && _claimAllButton->activeInHierarchy()) {
        _claimAllButton->SetActive(false);
        if (_claimAllButtonBackground) _claimAllButtonBackground->SetActive(false);
    }
}

void WinStreakMainPopupController::OnPopupClosed(Popup* popup) {
    // The event reports other popups' closings as well, so they are filtered out by name. For this
    // popup the subscriptions end at closing, without waiting for OnDestroy.
    if (!popup || popup->name() != kPopupName) return;
    dataChanged_.Reset();
    popupClosed_.Reset();
}

}  // namespace pev
