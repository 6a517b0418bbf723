/*
 * Names the loop modes whose values key the loop templates.
 */
#pragma once

#include <cstdint>
#include <string>

namespace pev {

enum class GameLoopType : std::int32_t { None = -1, Default = 100, GameLite = 101 };

std::string ToString(GameLoopType type);

}  // namespace pev
