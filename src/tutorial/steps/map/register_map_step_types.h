#pragma once

namespace pev {

// The map's and the decoration screen's tutorial steps as data-asset kinds.
void RegisterMapTutorialStepTypes();

}  // namespace pev
