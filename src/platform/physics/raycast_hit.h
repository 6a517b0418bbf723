#pragma once

#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_types.h"

namespace pev::physics {

class Collider;
class Rigidbody;

// One hit of a cast through Physics: the collider hit, the body it belongs to (null for a
// static collider), the point, the normal (facing the caster) and the distance.
struct RaycastHit {
    engine::Ref<Collider> collider;
    engine::Ref<Rigidbody> rigidbody;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    // The body's transform when there is a body, else the collider's.
    engine::Transform* transform() const;
};

}  // namespace pev::physics
