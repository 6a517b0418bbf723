/*
 * Turns clicks on the play-on bars into signals, and fills the retry popup's goal row when it
 * wakes. The buttons close no bar and change no level state themselves; they fire on the signal
 * bus, and the waiting play-on step reacts.
 */
#include "ticks/lose/stand_in_play_on_bars.h"

#include <cstddef>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

void StandInPlayOnContinueButtonListener::OnClickListener() {
    if (!_signalBus) {
        engine::Debug::LogError("StandInPlayOnContinueButtonListener | no signal bus", this);
        return;
    }
    // The combined case has to come first, or a rewarded time bar would be taken by one of the
    // single-flag branches. With timeOut false and rewarded true, the third branch fires the
    // rewarded out-of-moves signal with amount unchanged.
    if (timeOut && rewarded) {
        _signalBus->Fire(PevSignalPlayOnSuccessTimeoutRewarded{amount});
    } else if (timeOut) {
        _signalBus->Fire(PevSignalPlayOnSuccessTimeout{amount});
    } else if (rewarded) {
        _signalBus->Fire(PevSignalPlayOnSuccessOutOfMovesRewarded{amount});
    } else {
        _signalBus->Fire(PevSignalPlayOnSuccessOutOfMoves{amount});
    }
}

void StandInPlayOnCloseButtonListener::OnClickListener() {
    if (!_signalBus) {
        engine::Debug::LogError("StandInPlayOnCloseButtonListener | no signal bus", this);
        return;
    }
    _signalBus->Fire(PevSignalPlayOnFail{});
}

void RetryLevelGoalSlotsUI::Awake() {
    // Without a goal source the count is 0, so no slot is woken.
    const std::size_t goals = _levelGoals ? _levelGoals->GetLevelGoals().size() : 0;
    engine::Transform* row = transform();
    for (std::size_t i = 0; i < row->childCount() && i < goals; ++i) {
        row->GetChild(i)->gameObject()->SetActive(true);
    }
}

}  // namespace pev
