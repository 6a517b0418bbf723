/*
 * Pairs an origin with a direction that the constructor normalizes, so GetPoint's argument is a
 * true distance. A near-zero direction becomes zero.
 */
#pragma once

#include "platform/engine/math/vector3.h"

namespace pev::engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pev::engine
