#pragma once

namespace pev {

// The sequence system's component types, for templates and injection.
void RegisterSequenceTypes();

}  // namespace pev
