#pragma once

#include <cstdint>

#include "platform/engine/math/vector3.h"

namespace pev::tween {

// How a tween with several loops starts each new loop: from its start again, or by
// playing the previous loop backwards.
enum class LoopType : std::uint8_t { Restart = 0, Yoyo = 1 };

// Fast turns the short way round on each axis; FastBeyond360 takes the written angles
// literally, so 360 degrees is a full turn.
enum class RotateMode : std::uint8_t { Fast = 0, FastBeyond360 = 1 };

// Straight segments between the points, or a Catmull-Rom curve through them.
enum class PathType : std::uint8_t { Linear = 0, CatmullRom = 1 };

struct PathOptions {
    PathType type = PathType::Linear;
    // Samples per segment used to measure a curved path, so it is travelled at an even
    // speed; straight segments are measured exactly.
    int resolution = 10;
    // When 0 or more, the target also turns to face the point this fraction of the path
    // ahead of it (0.25: a quarter of the path ahead); negative leaves rotation alone.
    float lookAhead = -1.0f;
    engine::Vector3 up = engine::Vector3::up();
};

// Registers the names of Ease, LoopType, RotateMode and PathType, so documents may
// write "OutQuad" as well as 6. Call once at start-up, before assets load.
void RegisterTweenEnums();

}  // namespace pev::tween
