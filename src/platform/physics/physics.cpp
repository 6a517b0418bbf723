/*
 * Forwards static calls to whichever PhysicsSystem is current at the moment of the call. Casts and
 * setters fetch it through System(), which logs an error the first time none is running; the two
 * getters ask PhysicsSystem::Current() directly and so stay quiet. Without a system casts report
 * no hit, setters drop their value and getters fall back to defaults.
 */
#include "platform/physics/physics.h"

#include "platform/engine/debug.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace pev::physics {

namespace {

PhysicsSystem* System() {
    PhysicsSystem* system = PhysicsSystem::Current();
    // Static, so the error appears once per process even if systems come and go.
    static bool told = false;
    if (!system && !told) {
        told = true;
        engine::Debug::LogError("Physics: no physics system is running; casts hit nothing");
    }
    return system;
}

}  // namespace

engine::Transform* RaycastHit::transform() const {
    // The body goes first: a hit on a child collider gives the transform of the body that moves
    // it. A static hit gives the collider's own, and an empty hit gives null.
    if (Rigidbody* body = rigidbody.Get()) return body->transform();
    if (Collider* c = collider.Get()) return c->transform();
    return nullptr;
}

bool Physics::Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    PhysicsSystem* system = System();
    // `hit` is written only when something was found, so a miss leaves the caller's value alone.
    return system && system->Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    return Raycast(engine::Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const engine::Ray& ray, float maxDistance,
                                            std::uint32_t layerMask) {
    PhysicsSystem* system = System();
    return system ? system->RaycastAll(ray, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const engine::Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask) {
    PhysicsSystem* system = System();
    return system && system->SphereCast(ray, radius, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(const engine::Ray& ray, float radius,
                                               float maxDistance, std::uint32_t layerMask) {
    PhysicsSystem* system = System();
    return system ? system->SphereCastAll(ray, radius, maxDistance, layerMask)
                  : std::vector<RaycastHit>{};
}

Vector3 Physics::gravity() {
    PhysicsSystem* system = PhysicsSystem::Current();
    // With no system this is the gravity a default PhysicsSettings would start with.
    return system ? system->gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(Vector3 gravity) {
    // A value set while no system runs is not kept for a later one, which starts from its own
    // settings.
    if (PhysicsSystem* system = System()) system->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsSystem* system = System()) system->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system && system->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace pev::physics
