#pragma once

namespace pev {

// The live events' components and data assets.
void RegisterLiveEventsTypes();

}  // namespace pev
