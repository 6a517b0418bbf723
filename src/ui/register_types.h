#pragma once

namespace pev {

// The UI subsystem's component types, for templates and injection.
void RegisterUiTypes();

}  // namespace pev
