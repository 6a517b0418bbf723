#pragma once

namespace pev {

// The tutorial system's components and data assets.
void RegisterTutorialTypes();

}  // namespace pev
