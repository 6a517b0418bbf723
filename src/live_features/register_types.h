#pragma once

namespace pev {

// The live features' types that data documents create.
void RegisterLiveFeaturesTypes();

}  // namespace pev
