/*
 * A gameplay tick whose routine finishes without doing any work.
 */
#include "ads_analytics/handlers/empty_level_start_tick.h"

namespace pev::KestrovaGameplayTicks {

engine::Routine TickSendLevelStartEvent::Tick() {
    co_return;
}

}  // namespace pev::KestrovaGameplayTicks
