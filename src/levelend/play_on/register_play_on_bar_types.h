#pragma once

namespace pev {

// The play-on bars, their pages, the coin continue and the free section.
void RegisterPlayOnBarTypes();

}  // namespace pev
