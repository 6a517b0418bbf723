#pragma once

#include <variant>
#include <vector>

#include "platform/physics/physics_types.h"

namespace pev::physics {

// Shapes in the collider's own frame, before its scale. Sizes are full lengths.
struct BoxShape {
    Vector3 center;
    Vector3 size{1, 1, 1};
};

struct SphereShape {
    Vector3 center;
    float radius = 0.5f;
};

// `height` is the full length end to end, caps included; `direction` is the axis it lies
// along (0 = x, 1 = y, 2 = z).
struct CapsuleShape {
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

// The convex hull of a mesh's points (any number; inner points are dropped).
struct ConvexHullShape {
    std::vector<Vector3> points;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, ConvexHullShape>;

}  // namespace pev::physics
