#pragma once

namespace pev {

// The display catalogue and its entry and tuning assets.
void RegisterCatalogueTypes();

}  // namespace pev
