#pragma once

#include "platform/engine/math/vector2.h"

namespace pev {

class BezierHelper {
  public:
    // (1-t)^2 point0 + 2(1-t)t point1 + t^2 point2; t is not clamped.
    static engine::Vector2 QuadraticBezier(engine::Vector2 point0, engine::Vector2 point1,
                                           engine::Vector2 point2, float t) {
        const float u = 1.0f - t;
        const float a = u * u;
        const float b = 2.0f * u * t;
        const float c = t * t;
        return {a * point0.x + b * point1.x + c * point2.x,
                a * point0.y + b * point1.y + c * point2.y};
    }
};

}  // namespace pev
