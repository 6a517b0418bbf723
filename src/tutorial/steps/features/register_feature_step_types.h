#pragma once

namespace pev {

// The live features' tutorial steps and the shop-rewards tutorial popups' parts.
void RegisterFeatureTutorialStepTypes();

}  // namespace pev
