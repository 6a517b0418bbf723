#pragma once

#include "platform/physics/body_handle.h"
#include "platform/physics/collider_handle.h"

namespace pev::physics {

// One hit of a cast. `distance` runs from the cast's origin along its direction: to the
// hit point for a ray, to the sphere's centre at the moment of contact for a sphere cast.
struct WorldHit {
    ColliderHandle collider;
    // The body the collider is attached to; null for a static collider.
    BodyHandle rigidbody;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

}  // namespace pev::physics
