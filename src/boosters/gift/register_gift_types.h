#pragma once

namespace pev {

void RegisterGiftTypes();

}  // namespace pev
