#pragma once

namespace pev {

void RegisterLifeUiTypes();

}  // namespace pev
