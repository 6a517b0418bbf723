/*
 * Loads RemainingTime through GetValues on enable and resume, then shows and lowers it on each
 * slow tick until the finish hook runs.
 */
#include "offers/views/common/offers_system_timer_base.h"

namespace pev {

void OffersSystemTimerBase::OnEnable() {
    SlowBehaviour::OnEnable();
    // A pending reload is dropped because GetValues runs right here anyway.
    _reloadValues = false;
    GetValues();
}

void OffersSystemTimerBase::OnApplicationPause(bool paused) {
    if (!paused) GetValues();
}

void OffersSystemTimerBase::SlowLateTick() {
    if (_reloadValues) {
        _reloadValues = false;
        GetValues();
    }
    if (RemainingTime < 0) return;
    UpdateText(RemainingTime);
    if (RemainingTime != 0) {
        --RemainingTime;
        return;
    }
    // Set before the hook runs, so a new value loaded by the hook is not overwritten.
    RemainingTime = -1;
    OnTimerFinishActions();
}

}  // namespace pev
