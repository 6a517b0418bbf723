#pragma once

namespace pev {

// The condition-free steps any level list may hold.
void RegisterCommonTickTypes();

}  // namespace pev
