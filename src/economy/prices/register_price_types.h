#pragma once

namespace pev {

// The price table's installers, by the names contexts use.
void RegisterPriceTypes();

}  // namespace pev
