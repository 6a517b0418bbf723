#pragma once

namespace pev {

// The boosters' types that templates, data assets and the container create.
void RegisterBoostersTypes();

}  // namespace pev
