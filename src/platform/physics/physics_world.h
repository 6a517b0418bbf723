#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/body_handle.h"
#include "platform/physics/collider_handle.h"
#include "platform/physics/world_hit.h"

namespace pev::physics {

namespace detail {
struct WorldData;
}

struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // The length of one Step().
    float fixedDeltaTime = 0.02f;
    // With 10 a pile's lower items kept sliding out from under its weight while awake; 20
    // makes an awake pile of 300 rest (about 13 % more per awake step).
    int solverIterations = 20;
    // Contacts slower than this (m/s) do not bounce, which keeps resting piles calm.
    float bounceThreshold = 2.0f;
    // A body slower than both for sleepTime seconds, with all it touches, falls asleep. A
    // pile is one group of touching bodies and sleeps only as a whole, so the time is short
    // and the speeds generous: a settled pile sleeps soon after its last slide. Faster
    // speeds freeze items at the turn of a rock or a bounce (a hull sleeps tilted on an edge,
    // above the floor), so the speeds stay and the time is what is short.
    float sleepLinearVelocity = 0.6f;
    float sleepAngularVelocity = 1.2f;
    float sleepTime = 0.3f;
    // Overlaps deeper than this (m) are pushed apart by position alone, adding no speed;
    // shallower ones through the contact's velocity. Items spawned into one another at a
    // spawn point overlap deeply; with the engine's usual 0.04 a spawned pile of 300 took
    // about a second longer to come to rest and sleep than with 0.2 (BM_PileSleep).
    float splitPenetrationDepth = 0.2f;
    // Resistance to rolling at every contact but one between two boxes (a length: the lever
    // of the contact force), so balls, capsules and hulls stop rolling on a pile instead of
    // keeping it awake.
    float rollingFriction = 0.1f;
};

// A world of rigid bodies and colliders, stepped at a fixed rate. One per scene.
// Main thread only. Bodies and colliders are owned here and reached through handles that
// read as null once destroyed; destroying the world destroys them all.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    float fixedDeltaTime() const;
    void SetFixedDeltaTime(float seconds);

    BodyHandle CreateBody(const BodyDesc& desc);
    // Its colliders stay behind as static colliders where they are.
    void DestroyBody(BodyHandle body);
    // Static when `body` is null, else attached to it.
    ColliderHandle CreateCollider(const ColliderDesc& desc, BodyHandle body = {});
    void DestroyCollider(ColliderHandle collider);

    // One step of fixedDeltaTime(): forces added since the last step act over it, then
    // they are cleared.
    void Step();
    // One step of the given length.
    void Simulate(float step);

    // By default every layer collides with every layer.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Casts test only colliders whose layer is in `layerMask` and never disabled ones.
    // A zero direction or a distance <= 0 hits nothing. The "all" forms give one hit per
    // collider, nearest first.
    bool Raycast(Vector3 origin, Vector3 direction, WorldHit& hit, float maxDistance = kInfinity,
                 std::uint32_t layerMask = kAllLayers) const;
    std::vector<WorldHit> RaycastAll(Vector3 origin, Vector3 direction,
                                     float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kAllLayers) const;
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, WorldHit& hit,
                    float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers) const;
    std::vector<WorldHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                        float maxDistance = kInfinity,
                                        std::uint32_t layerMask = kAllLayers) const;

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    // Bodies that are neither asleep nor kinematic.
    std::size_t AwakeBodyCount() const;

  private:
    friend class PhysicsSystem;
    detail::WorldData& Data() { return *data_; }

    std::unique_ptr<detail::WorldData> data_;
};

}  // namespace pev::physics
