#pragma once

#include "gameplay/loop/i_tick.h"

namespace pev {

inline constexpr const char* kTickStartedLog = "FTA   |   Started tick ({0}): {1}";
// The prefix of the errors the start ticks catch from the tutorial controller.
inline constexpr const char* kGameplayTicksErrorPrefix = "KestrovaGameplayTicks | ";

// "FTA   |   Started tick (<local date and time>): <tick>" as an information line.
void LogTickStarted(const ITick* tick);

}  // namespace pev
