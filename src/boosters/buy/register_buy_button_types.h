#pragma once

namespace pev {

// The buy-with-coins buttons, by the names the popup views use.
void RegisterBuyButtonTypes();

}  // namespace pev
