#pragma once

#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/math/ray.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace pev::engine {
class FrameLoop;
class Runtime;
class Transform;
}  // namespace pev::engine

namespace pev::physics {

// The physics of an app: one PhysicsWorld per loaded scene, stepped once per fixed step of
// the frame loop, after the behaviours' FixedUpdate (so forces they add act in that step).
// Each step: transforms moved by game code go to their bodies (kinematic bodies move
// there, dynamic ones are teleported), the worlds step, and awake bodies write their poses
// back to their transforms. The app creates one next to its Runtime; Rigidbody and Collider
// components find it through Current(). Main thread only.
class PhysicsSystem {
  public:
    // The FixedUpdate hook order: after the runtime's pass (order 0).
    static constexpr int kFixedStepOrder = 100;

    explicit PhysicsSystem(const PhysicsSettings& settings = {});
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The most recently created system that is still alive.
    static PhysicsSystem* Current();

    // Steps from `loop`'s fixed steps and drops a scene's world when `runtime` unloads it.
    void AttachTo(engine::FrameLoop& loop, engine::Runtime& runtime);
    void Detach();

    // The world of a scene, made on first use.
    PhysicsWorld& WorldFor(const engine::Scene& scene);
    PhysicsWorld* FindWorld(const engine::Scene& scene) const;
    std::size_t WorldCount() const { return worlds_.size(); }

    // One step of every world (the attached loop calls it with its fixed delta time).
    void Step(float seconds);

    // Settings of every world, now and later.
    Vector3 gravity() const { return settings_.gravity; }
    void SetGravity(Vector3 gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Casts over the worlds of all loaded scenes; the nearest hit wins.
    bool Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask) const;
    std::vector<RaycastHit> RaycastAll(const engine::Ray& ray, float maxDistance,
                                       std::uint32_t layerMask) const;
    bool SphereCast(const engine::Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                    std::uint32_t layerMask) const;
    std::vector<RaycastHit> SphereCastAll(const engine::Ray& ray, float radius, float maxDistance,
                                          std::uint32_t layerMask) const;

    // Registers Rigidbody, the colliders and PhysicMaterial with the engine's type registry
    // (done once by the first system; call it directly to load templates without one).
    static void RegisterTypes();

    // A transform's world pose as the physics reads it: the parent's pose applied to the
    // local values. Comparisons between steps always use this one form, so they are exact.
    static void WorldPose(const engine::Transform& transform, Vector3& position,
                          Quaternion& rotation);

  private:
    struct SceneWorld {
        int scene = 0;
        std::unique_ptr<PhysicsWorld> world;
    };
    struct ParentPose {
        Vector3 position;
        Quaternion rotation;
        Quaternion inverse;
        Vector3 scale{1, 1, 1};
    };

    void SyncIn(PhysicsWorld& world);
    void SyncOut(PhysicsWorld& world);
    ParentPose PoseOf(const engine::Transform* parent);
    static ParentPose MakePose(const engine::Transform* parent);
    static void Compose(const ParentPose& parent, const engine::Transform& t, Vector3& position,
                        Quaternion& rotation);
    static RaycastHit ToHit(const WorldHit& hit);

    PhysicsSettings settings_;
    std::vector<SceneWorld> worlds_;
    std::vector<std::pair<int, int>> ignoredLayers_;
    // Poses of the parents met during one step (items mostly share one parent).
    std::vector<std::pair<const engine::Transform*, ParentPose>> parentPoses_;
    PhysicsSystem* previous_ = nullptr;
    Subscription fixedStep_;
    Subscription sceneUnloaded_;
};

}  // namespace pev::physics
