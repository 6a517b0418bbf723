/*
 * Declares the static front end through which game code casts rays and spheres and changes gravity
 * and layer rules without holding a PhysicsSystem.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math/ray.h"
#include "platform/physics/raycast_hit.h"

namespace pev::physics {

// The casts and settings of the current PhysicsSystem. Without a system the casts hit
// nothing (and say so once in the log).
class Physics {
  public:
    // Gives the nearest hit; on a miss `hit` keeps its old value.
    static bool Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers);
    // Nearest first, with at most one hit per collider.
    static std::vector<RaycastHit> RaycastAll(const engine::Ray& ray, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kAllLayers);
    // `hit.distance` is how far the sphere's centre travelled, not the distance to the contact
    // point. A radius that is not finite or is below 1e-4 is cast as 1e-4.
    static bool SphereCast(const engine::Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> SphereCastAll(const engine::Ray& ray, float radius,
                                                 float maxDistance = kInfinity,
                                                 std::uint32_t layerMask = kAllLayers);

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // The order of the two layers does not matter, and the rule also holds for worlds made later.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace pev::physics
