#pragma once

namespace pev {

void RegisterInOutScreenTypes();

}  // namespace pev
