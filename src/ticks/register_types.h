#pragma once

namespace pev {

// The level-flow ticks, by the names loop templates use, with their editor-set fields.
void RegisterTicksTypes();

}  // namespace pev
