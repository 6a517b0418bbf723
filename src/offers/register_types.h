#pragma once

namespace pev {

// The offers system's types that data documents create.
void RegisterOffersTypes();

}  // namespace pev
