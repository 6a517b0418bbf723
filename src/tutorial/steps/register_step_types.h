#pragma once

namespace pev {

// The tutorial steps as data-asset kinds; the generic steps also under the package's kinds.
void RegisterTutorialStepTypes();

}  // namespace pev
