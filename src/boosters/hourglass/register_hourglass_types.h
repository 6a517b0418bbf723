#pragma once

namespace pev {

void RegisterHourglassTypes();

}  // namespace pev
