/*
 * Counts down the seconds a win-streak run has left and shows them as text. GetValues fetches the
 * span from the system controller on enable and on resume, and SlowLateTick draws it and takes one
 * off per tick. A zero is the tick that reports the end, and a negative value means the end has
 * been dealt with. Construct has to come before the first enable, or GetValues logs an error and
 * leaves RemainingTime as it was.
 */
#include "live_events/win_streak/timers/win_streak_timers.h"

#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/timers/win_streak_extensions.h"
#include "platform/engine/debug.h"
#include "platform/engine/ui/text.h"

namespace pev {

void WinStreakAbstractTimerBase::OnEnable() {
    SlowBehaviour::OnEnable();
    GetValues();
}

void WinStreakAbstractTimerBase::OnApplicationPause(bool paused) {
    if (!paused) GetValues();
}

void WinStreakAbstractTimerBase::SlowLateTick() {
    const std::int64_t t = RemainingTime;
    UpdateText(t);
    // From 1, the ticks draw 1, then 0; the tick at 0 also reports the end and leaves -1, so later
    // ticks stop here.
    if (t < 0) return;
    if (RemainingTime != 0) {
        --RemainingTime;
        return;
    }
    OnTimerFinishActions();
    UpdateText(RemainingTime);
    --RemainingTime;
}

void WinStreakWhileActiveDurationTimer::Construct(
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel) {
    _winStreakSystemController = std::move(winStreakSystemController);
    _winStreakDataModel = std::move(winStreakDataModel);
}

void WinStreakWhileActiveDurationTimer::GetValues() {
    if (!_winStreakSystemController) {
        engine::Debug::LogError(
            "WinStreakWhileActiveDurationTimer | No win-streak rules injected.");
        return;
    }
    RemainingTime = _winStreakSystemController->GetActiveWinStreakDuration();
    // A run already over when fetched is reported here, since SlowLateTick returns on a negative
    // value without reporting.
    if (RemainingTime < 0) OnTimerFinishActions();
}

void WinStreakWhileActiveDurationTimer::UpdateText(std::int64_t remainingTime) {
    if (!_timerText || !_winStreakSystemController) return;
    // A streak that cannot show keeps its old text while time is left; zero and below are still
    // drawn.
    if (!_winStreakSystemController->CanWinStreakShow() && RemainingTime >= 1) return;
    if (RemainingTime < 0) {
        _timerText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(kFinishedKey));
    } else if (RemainingTime != 0 && _winStreakDataModel && _winStreakDataModel->IsCompleted()) {
        _timerText->SetText(GetTranslationFromLocalizedTexts::GetLocalizedText(kCompletedKey));
    } else {
        _timerText->SetText(WinStreakExtensions::GetFormattedTimerStringWithDays(remainingTime));
    }
}

void WinStreakWhileActiveDurationTimer::OnTimerFinishActions() {
    if (_winStreakSystemController)
        _winStreakSystemController->OnWinStreakWhileActiveDurationTimerFinished();
}

}  // namespace pev
