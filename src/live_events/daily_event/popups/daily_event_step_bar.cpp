/*
 * Raises the popover events for a bar's chest and writes its countdown. Without a manager the bar
 * still moves and resets the popover, but shows no gift and leaves its time text alone.
 */
#include "live_events/daily_event/popups/daily_event_step_bar.h"

#include "live_events/daily_event/popups/daily_event_reward_view.h"

namespace pev {

void DailyEventStepBar::OnDisable() {
    popoverParentShouldReset_.Invoke();
}

void DailyEventStepBar::ToggleChest(bool toggle) {
    // Raised whatever `toggle` is, and before the show event, so the popover already hangs on this
    // bar when its position arrives.
    popoverParentShouldSet_.Invoke(transform());
    if (!toggle || !_dailyEventManager) return;
    const DailyEventController& controller = _dailyEventManager->DailyEventController();
    const daily_event::EventStep* step =
        daily_event::StepAt(controller, controller.PlayerData().currentStep);
    if (step == nullptr) return;
    popoverShouldShow_.Invoke(
        step->gift, rewardPopoverSpawn ? rewardPopoverSpawn->position() : transform()->position());
}

void DailyEventStepBar::UpdateRemainingTime() {
    if (!_dailyEventManager || !remainingTimeText) return;
    remainingTimeText->SetText(
        FormatRemainingTime(_dailyEventManager->DailyEventController().RemainingTime()));
}

}  // namespace pev
