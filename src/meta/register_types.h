#pragma once

namespace pev {

// The decoration meta game's components and data assets.
void RegisterMetaTypes();

}  // namespace pev
