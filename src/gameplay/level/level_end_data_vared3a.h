#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/level/goal_meta_data.h"
#include "gameplay/level/level_end_data.h"
#include "gameplay/loop/game_state.h"

namespace pev {

// The running level's outcome, held by the application-wide carrier "LevelEndData". Each
// level start puts a new record there, so readers and writers hold the carrier and read the
// record at the moment of use; after the level scene unloads it stays readable for the map's
// result and retry popups.
struct LevelEndDataVared3A : LevelEndData {
    // Level time left in seconds, as the level timer last showed it.
    float LevelTime = 0.0f;
    // The time limit the timer was set up with.
    float MaxLevelTime = 0.0f;
    // The time has run out and no time play-on has been granted since.
    bool IsLevelTimeEnded = false;
    // The holder bar is full and no space play-on has been granted since.
    bool IsOutOfSpace = false;
    std::vector<GoalMetaData> CollectedGoalsData;
    // Stars earned by a win (1 to 3).
    std::int32_t LevelStar = 0;
    // The state last set by a state-setting tick.
    pev::GameState GameState = pev::GameState::Blank;
};

}  // namespace pev
