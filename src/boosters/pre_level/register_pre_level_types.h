#pragma once

namespace pev {

void RegisterPreLevelTypes();

}  // namespace pev
