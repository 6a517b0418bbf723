#pragma once

#include <vector>

#include "platform/engine/math/vector2.h"
#include "platform/engine/ref.h"

namespace pev::engine {
class Transform;
}

namespace pev::physics {

class BoxCollider2D;

// One hit of a 2D cast: the collider, the point where the cast met it and the distance
// from the origin to that point.
struct RaycastHit2D {
    engine::Ref<BoxCollider2D> collider;
    engine::Vector2 point;
    float distance = 0.0f;

    engine::Transform* transform() const;
};

// Queries over the active 2D colliders of every loaded scene. Main thread only.
class Physics2D {
  public:
    // Every collider met by the segment from `origin` along `direction` (normalised here)
    // over `distance`, nearest first; colliders at the same distance (those holding the
    // origin are all at 0) come in the order they became active, earliest first. A zero
    // direction tests the origin alone: every collider that contains it, in that order.
    static std::vector<RaycastHit2D> RaycastAll(engine::Vector2 origin, engine::Vector2 direction,
                                                float distance);
};

}  // namespace pev::physics
