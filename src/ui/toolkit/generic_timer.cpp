/*
 * Reads the remaining time from the source, formats it and writes it to the text, on enable and on
 * each slow late tick.
 */
#include "ui/toolkit/generic_timer.h"

#include "foundation/date/timer_formatter.h"
#include "foundation/time_spent/time_span_provider_behaviour.h"
#include "platform/engine/ui/text.h"

namespace pev {

TimeSpan GenericTimer::RemainingTime() const {
    if (!source) return TimeSpan();
    const TimeSpan time = source->Time();
    // A source at minus 5 seconds therefore shows the same text as one at zero.
    return time < TimeSpan() ? TimeSpan() : time;
}

void GenericTimer::UpdateText() {
    UpdateTimer(RemainingTime());
}

void GenericTimer::UpdateTimer(TimeSpan remainingTime) {
    if (textTimer) textTimer->SetText(TimerFormatter::GetFormattedTimerString(remainingTime));
}

void GenericTimer::OnEnable() {
    UpdateText();
}

void GenericTimer::SlowLateTick() {
    UpdateText();
}

}  // namespace pev
