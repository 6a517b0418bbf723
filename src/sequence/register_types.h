#pragma once

namespace pev {

// The sequence system's components.
void RegisterSequenceTypes();

}  // namespace pev
