/*
 * Logs a started step, filling {0} with the device time and {1} with the tick's text.
 */
#include "ticks/common/tick_started_log.h"

#include "platform/base/composite_format.h"
#include "platform/base/device_clock.h"
#include "platform/engine/debug.h"

namespace pev {

void LogTickStarted(const ITick* tick) {
    engine::Debug::Log(Format(kTickStartedLog, DeviceClock::Now(), TickText(tick)));
}

}  // namespace pev
