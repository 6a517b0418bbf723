#pragma once

namespace pev {

// Every type of the boosters subsystem that templates, data assets or the container create.
void RegisterBoostersTypes();

}  // namespace pev
