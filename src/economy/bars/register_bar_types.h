#pragma once

namespace pev {

// The coin and star bars, by the names templates use.
void RegisterBarTypes();

}  // namespace pev
