/*
 * Lists the states a level can be in, with fixed numbers and a text form.
 */
#pragma once

#include <cstdint>
#include <string>

namespace pev {

enum class GameState : std::int32_t {
    Blank = 0,
    Start = 1,
    Play = 2,
    Resume = 3,
    Pause = 4,
    Win = 5,
    Lose = 6,
    Tutorial = 7,
    Booster = 8,
};

std::string ToString(GameState state);

}  // namespace pev
