#pragma once

namespace pev {

void RegisterLevelExitTypes();

}  // namespace pev
