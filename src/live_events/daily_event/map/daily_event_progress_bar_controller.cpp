/*
 * Each check sets the bar and this controller's own object to the same state, and without a
 * manager both are hidden. Construct subscribes before it runs the first check.
 */
#include "live_events/daily_event/map/daily_event_progress_bar_controller.h"

#include <utility>

namespace pev {

void DailyEventProgressBarController::Construct(
    std::shared_ptr<DailyEventManager> dailyEventManager) {
    _dailyEventManager = std::move(dailyEventManager);
    if (_dailyEventManager)
        finished_ = _dailyEventManager->DailyEventController().OnDailyEventFinish().Subscribe(
            [this] { CheckDailyEventFinish(); });
    CheckDailyEventStatusForBar();
}

void DailyEventProgressBarController::CheckDailyEventStatusForBar() {
    bool show = false;
    if (_dailyEventManager) {
        const DailyEventController& controller = _dailyEventManager->DailyEventController();
        show = controller.IsEventAvailable() && !controller.IsCurrentEventCompleted();
    }
    if (engine::GameObject* bar = dailyEventBar.Get()) bar->SetActive(show);
    // Done last, because hiding this object can bring on OnDisable, which drops the finish
    // subscription.
    gameObject()->SetActive(show);
}

}  // namespace pev
