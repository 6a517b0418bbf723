#pragma once

#include <cstdint>

namespace pev {

// One finished level attempt; saved as its number.
enum class LevelResult : std::int32_t { Lose = 0, Win = 1 };

}  // namespace pev
