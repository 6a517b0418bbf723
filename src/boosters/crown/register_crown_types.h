#pragma once

namespace pev {

void RegisterCrownTypes();

}  // namespace pev
