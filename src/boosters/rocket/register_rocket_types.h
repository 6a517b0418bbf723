#pragma once

namespace pev {

void RegisterRocketTypes();

}  // namespace pev
