#include "ticks/rules/tick_check_time_end.h"

#include <stdexcept>

namespace pev {

// Not a coroutine: the error comes before any routine exists.
engine::Routine TickCheckTimeEnd::Tick() {
    throw std::logic_error(kNotImplemented);
}

}  // namespace pev
