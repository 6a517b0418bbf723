#pragma once

namespace pev {

void RegisterLevelPlayTypes();

}  // namespace pev
