/*
 * Counts treasure durations down and turns them into label text. The abstract timer loads
 * RemainingTime through GetValues at enable and after a pause; SlowLateTick shows it, takes one
 * off and runs the finish actions at the end. The rewarded timer writes its own label, while the
 * while-active timer hands its text to the system controller, whose change action feeds the
 * EndlessTreasureTimer labels.
 */
#include "live_features/endless_treasure/timers/endless_treasure_timers.h"

#include <utility>

#include "foundation/date/timer_formatter.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "platform/engine/debug.h"
#include "platform/engine/ui/text.h"

namespace pev {

std::string EndlessTreasureExtensions::GetFormattedTimerStringWithDays(std::int64_t secs) {
    return TimerFormatter::GetFormattedTimerStringWithDays(secs);
}

void EndlessTreasureAbstractTimerBase::Construct(
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController) {
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
}

void EndlessTreasureAbstractTimerBase::OnEnable() {
    SlowBehaviour::OnEnable();
    GetValues();
}

void EndlessTreasureAbstractTimerBase::OnApplicationPause(bool paused) {
    // Ticks cannot account for time spent paused, so the remaining time is read again on return.
    if (!paused) GetValues();
}

void EndlessTreasureAbstractTimerBase::SlowLateTick() {
    // A negative value means stopped. From 2, the ticks show 2, 1 and 0; the one that shows 0 also
    // sets -1 and runs the finish actions.
    if (RemainingTime < 0) return;
    UpdateText(RemainingTime);
    if (RemainingTime > 0) {
        --RemainingTime;
        return;
    }
    // Set before the finish actions, so that a new duration loaded during them is not overwritten.
    RemainingTime = -1;
    OnTimerFinishActions();
}

void RewardedEndlessTreasureTimer::GetValues() {
    if (!_endlessTreasureSystemController) {
        engine::Debug::LogError("RewardedEndlessTreasureTimer | No treasure controller injected.");
        return;
    }
    RemainingTime = _endlessTreasureSystemController->GetRewardedEndlessTreasureDuration();
}

void RewardedEndlessTreasureTimer::UpdateText(std::int64_t text) {
    if (!_timerText || !_endlessTreasureSystemController) return;
    // Once no treasure is available the label is left alone, except at 0, which is still written
    // so that the countdown ends on it.
    if (!_endlessTreasureSystemController->IsAnyEndlessTreasureAvailable() && RemainingTime >= 1)
        return;
    _timerText->SetText(EndlessTreasureExtensions::GetFormattedTimerStringWithDays(text));
}

void RewardedEndlessTreasureTimer::OnTimerFinishActions() {
    if (_endlessTreasureSystemController)
        _endlessTreasureSystemController->OnEndlessTreasureRewardedDurationTimerFinished();
}

void EndlessTreasureWhileActiveDurationTimer::GetValues() {
    if (!_endlessTreasureSystemController) {
        engine::Debug::LogError(
            "EndlessTreasureWhileActiveDurationTimer | No treasure controller injected.");
        return;
    }
    if (!_endlessTreasureSystemController->IsAnyEndlessTreasureAvailable()) return;
    RemainingTime = _endlessTreasureSystemController->GetActiveEndlessTreasureDuration();
    // SlowLateTick skips negative values, so an end that has already passed is reported here; the
    // tick would not do it.
    if (RemainingTime < 0) OnTimerFinishActions();
}

void EndlessTreasureWhileActiveDurationTimer::UpdateText(std::int64_t text) {
    if (!_endlessTreasureSystemController) return;
    if (!_endlessTreasureSystemController->IsAnyEndlessTreasureAvailable() && RemainingTime >= 1)
        return;
    _endlessTreasureSystemController->OnEndlessTreasureWhileActiveDurationChanged(
        EndlessTreasureExtensions::GetFormattedTimerStringWithDays(text));
}

void EndlessTreasureWhileActiveDurationTimer::OnTimerFinishActions() {
    if (_endlessTreasureSystemController)
        _endlessTreasureSystemController->OnEndlessTreasureWhileActiveDurationTimerFinished();
}

void EndlessTreasureTimer::Construct(
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController) {
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
}

void EndlessTreasureTimer::OnEnable() {
    if (!_endlessTreasureSystemController) return;
    // Shows the current duration at once; the subscription brings text only from the next change
    // on.
    InitTimer();
    changed_ = _endlessTreasureSystemController->OnEndlessTreasureWhileActiveDurationChangedAction
                   .Subscribe([this](const std::string& text) { UpdateText(text); });
}

void EndlessTreasureTimer::OnDisable() {
    changed_.Reset();
}

void EndlessTreasureTimer::InitTimer() {
    if (!_endlessTreasureSystemController ||
        !_endlessTreasureSystemController->IsAnyEndlessTreasureAvailable())
        return;
    UpdateText(EndlessTreasureExtensions::GetFormattedTimerStringWithDays(
        _endlessTreasureSystemController->GetActiveEndlessTreasureDuration()));
}

void EndlessTreasureTimer::UpdateText(const std::string& timerText) {
    if (_timerText) _timerText->SetText(timerText);
}

}  // namespace pev
