#pragma once

// Internal to the physics module: the records behind the handles and the Bullet objects.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/body_handle.h"
#include "platform/physics/collider_handle.h"
#include "platform/physics/physics_world.h"

namespace pev::physics::detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Tags in btCollisionObject::getUserIndex telling what the user pointer points at.
enum ObjectKind : int { kBodyObject = 1, kStaticColliderObject = 2 };

struct WorldData;
struct BodyData;

struct ColliderData : std::enable_shared_from_this<ColliderData> {
    WorldData* world = nullptr;  // outlives the record
    BodyData* body = nullptr;    // the body it is attached to, if any

    ColliderShape shape;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    int layer = 0;
    bool enabled = true;
    std::optional<MaterialProperties> material;
    void* userData = nullptr;

    // The scaled shape, centred on `centroid` (its centre in the collider's frame).
    std::unique_ptr<btCollisionShape> btShape;
    btVector3 centroid{0, 0, 0};
    btScalar volume = 1;
    // Hull vertices before scaling; the hull is computed once per shape.
    std::vector<btVector3> hullPoints;
    // The collider's own object while it is static and enabled.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    std::size_t index = 0;  // in WorldData::colliders

    ColliderHandle Handle() { return ColliderHandle(weak_from_this()); }
    const MaterialProperties& Material() const {
        return material ? *material : MaterialProperties::Default();
    }
    // The collider frame in world space (shape centre not included).
    btTransform WorldFrame() const;
    void BuildHull();
    void BuildShape();
};

struct BodyData : std::enable_shared_from_this<BodyData> {
    WorldData* world = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderData*> colliders;  // attached, in attach order
    std::vector<ColliderData*> children;   // the enabled ones, in shape child order
    btVector3 com{0, 0, 0};                // centre of mass in the object's frame
    btVector3 inertia{1, 1, 1};            // local inertia for `mass`

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    void* userData = nullptr;

    bool hasTarget = false;
    btTransform target;    // kinematic pose to reach in the next step (object frame)
    int idleSteps = 0;     // kinematic steps without a move, to let it sleep
    btScalar support = 0;  // what the last step's contacts pushed it up (N·s)
    bool inWorld = false;
    std::size_t index = 0;  // in WorldData::bodies

    BodyHandle Handle() { return BodyHandle(weak_from_this()); }
    btTransform ObjectPose() const;
    void SetObjectPose(const btTransform& pose, bool teleport);
    // Recomputes the shape, centre of mass, inertia and filters and puts the body back in
    // the world; its object pose and velocities are kept.
    void Rebuild();
    void ApplyMass();
    void ApplyDamping();
    void ApplyGravity();
    void ApplyConstraints();
    ColliderData* ColliderAt(int childIndex) const;
};

struct WorldData {
    explicit WorldData(const PhysicsSettings& settings);
    ~WorldData();

    PhysicsSettings settings;
    // Ball against box in closed form instead of the general convex test (declared before the
    // dispatcher that uses them, so they outlive it).
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btEmptyShape emptyShape;

    std::vector<std::shared_ptr<BodyData>> bodies;
    std::vector<std::shared_ptr<ColliderData>> colliders;
    // Row n: the layers that layer n collides with.
    std::array<std::uint32_t, kLayerCount> layerMasks;
    // The step length the bodies' damping was worked out for.
    float dampingStep = 0;

    std::uint32_t MaskOfLayers(std::uint32_t layers) const;
    // Steps the world by `step` with its own sleep and rolling rules (Bullet keeps both in
    // globals, so each world sets them before it steps).
    void StepSimulation(float step);
    // Keeps awake each body that would fall asleep while its contacts do not carry it.
    void HoldUnrested(float step);
    void AddStatic(ColliderData& c);
    void RemoveStatic(ColliderData& c);
    void RemoveBody(BodyData& b);
    void AddBody(BodyData& b);
    void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);
    void WakeAround(const btCollisionObject& object);
    void DetachCollider(ColliderData& c);
    void DestroyBody(BodyData& b);
    void DestroyCollider(ColliderData& c);
    void AttachCollider(ColliderData& c, BodyData& b);
};

// The collider that owns a hit or contact on `object` (child index for compound bodies).
ColliderData* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace pev::physics::detail
