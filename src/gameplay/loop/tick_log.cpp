/*
 * Writes the text and finishes without yielding; co_return is what makes the function a coroutine.
 */
#include "gameplay/loop/tick_log.h"

#include "platform/engine/debug.h"

namespace pev {

engine::Routine TickLog::Tick() {
    engine::Debug::Log(log);
    co_return;
}

}  // namespace pev
