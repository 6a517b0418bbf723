#pragma once

namespace pev {

void RegisterHardLevelTypes();

}  // namespace pev
