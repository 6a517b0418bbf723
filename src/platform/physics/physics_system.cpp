/*
 * Keeps one PhysicsWorld per scene and carries poses between scene transforms and physics bodies
 * around each fixed step. Step takes the worlds in turn through SyncIn, Simulate and SyncOut; the
 * synced values on Rigidbody and Collider tell a change by game code from one the simulation
 * wrote, and parentPoses_ caches parent poses during a step. Casts ask each world and merge the
 * answers by distance. WorldFor makes a world on first use and unloading the scene drops it, while
 * gravity and ignored layer pairs are kept here for worlds made later.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/world_data.h"

namespace pev::physics {

namespace {

// Systems nest like a stack: each keeps the one it replaced in previous_ and puts it back when
// destroyed, so they must be destroyed in reverse order.
PhysicsSystem* gCurrent = nullptr;

using engine::Transform;

Quaternion Normalised(Quaternion q) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A near-zero or NaN length gives the default Quaternion in place of a division by zero.
    return n > 1e-12f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : Quaternion{};
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : settings_(settings), previous_(gCurrent) {
    RegisterTypes();
    gCurrent = this;
}

PhysicsSystem::~PhysicsSystem() {
    // The hooks capture `this`, so they are released before the worlds they use go away.
    Detach();
    worlds_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

PhysicsSystem* PhysicsSystem::Current() {
    return gCurrent;
}

void PhysicsSystem::RegisterTypes() {
    // Static, so the types are registered once per process, however many systems are made.
    static bool registered = false;
    if (registered) return;
    registered = true;
    PhysicMaterial::Register();
    Rigidbody::Register();
    Collider::Register();
    BoxCollider::Register();
    BoxCollider2D::Register();
    SphereCollider::Register();
    CapsuleCollider::Register();
    MeshCollider::Register();
}

void PhysicsSystem::AttachTo(engine::FrameLoop& loop, engine::Runtime& runtime) {
    engine::FrameLoop* attached = &loop;
    // The hook keeps the loop's address and `this`, so Detach has to run before either is gone.
    // The returned handles are stored because resetting them is what ends the subscriptions.
    fixedStep_ = loop.AddPhaseHook(
        engine::FramePhase::FixedUpdate,
        [this, attached] { Step(attached->GetTime().fixedDeltaTime()); }, kFixedStepOrder);
    sceneUnloaded_ = runtime.Scenes().SceneUnloaded().Subscribe([this](engine::Scene scene) {
        // Destroying the scene's world also turns the handles to its colliders null.
        worlds_.erase(
            std::remove_if(worlds_.begin(), worlds_.end(),
                           [&](const SceneWorld& w) { return w.scene == scene.handle(); }),
            worlds_.end());
    });
}

void PhysicsSystem::Detach() {
    fixedStep_.Reset();
    sceneUnloaded_.Reset();
}

PhysicsWorld& PhysicsSystem::WorldFor(const engine::Scene& scene) {
    if (PhysicsWorld* world = FindWorld(scene)) return *world;
    PhysicsSettings settings = settings_;
    auto world = std::make_unique<PhysicsWorld>(settings);
    // Replays the pairs ignored so far, so a new world follows the same layer rules as the older
    // ones.
    for (auto [a, b] : ignoredLayers_) world->IgnoreLayerCollision(a, b);
    // The world lives behind a unique_ptr, so references returned earlier stay valid when the
    // vector grows.
    worlds_.push_back({scene.handle(), std::move(world)});
    return *worlds_.back().world;
}

PhysicsWorld* PhysicsSystem::FindWorld(const engine::Scene& scene) const {
    for (const SceneWorld& w : worlds_) {
        if (w.scene == scene.handle()) return w.world.get();
    }
    return nullptr;
}

void PhysicsSystem::SetGravity(Vector3 gravity) {
    // Stored as well as applied, because WorldFor builds later worlds from settings_.
    settings_.gravity = gravity;
    for (SceneWorld& w : worlds_) w.world->SetGravity(gravity);
}

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        engine::Debug::LogErrorFormat("IgnoreLayerCollision: layers {} and {} must be 0..31",
                                      layerA, layerB);
        return;
    }
    // A pair matches in either order.
    auto same = [&](const std::pair<int, int>& p) {
        return (p.first == layerA && p.second == layerB) ||
               (p.first == layerB && p.second == layerA);
    };
    // Removing the pair before adding it keeps at most one entry: ignoring (2, 5) and then (5, 2)
    // leaves only (5, 2), and one call with `ignore` false clears it.
    ignoredLayers_.erase(std::remove_if(ignoredLayers_.begin(), ignoredLayers_.end(), same),
                         ignoredLayers_.end());
    if (ignore) ignoredLayers_.emplace_back(layerA, layerB);
    for (SceneWorld& w : worlds_) w.world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return std::any_of(ignoredLayers_.begin(), ignoredLayers_.end(),
                       [&](const std::pair<int, int>& p) {
                           return (p.first == layerA && p.second == layerB) ||
                                  (p.first == layerB && p.second == layerA);
                       });
}

// ---- stepping ----

void PhysicsSystem::Step(float seconds) {
    // Parents may have moved since the last step, so cached poses must not outlive it.
    parentPoses_.clear();
    for (SceneWorld& w : worlds_) {
        // Moves by game code go in before the simulation, or SyncOut would overwrite them with the
        // body's result.
        SyncIn(*w.world);
        w.world->Simulate(seconds);
        SyncOut(*w.world);
    }
}

PhysicsSystem::ParentPose PhysicsSystem::MakePose(const Transform* parent) {
    ParentPose pose;
    if (!parent) return pose;
    pose.position = parent->position();
    pose.rotation = Normalised(parent->rotation());
    // Kept with the pose because SyncOut needs it to turn world poses into local ones.
    pose.inverse = Quaternion::Inverse(pose.rotation);
    pose.scale = parent->lossyScale();
    return pose;
}

PhysicsSystem::ParentPose PhysicsSystem::PoseOf(const Transform* parent) {
    if (!parent) return {};
    // Siblings share one entry, so their parent's pose is worked out once. The pose is returned by
    // value, as a later emplace_back may move the entries.
    for (const auto& [t, pose] : parentPoses_) {
        if (t == parent) return pose;
    }
    parentPoses_.emplace_back(parent, MakePose(parent));
    return parentPoses_.back().second;
}

void PhysicsSystem::Compose(const ParentPose& parent, const Transform& t, Vector3& position,
                            Quaternion& rotation) {
    // Scale first, then rotate, then shift: local (1, 0, 0) under an unrotated parent at (10, 0,
    // 0) with scale 2 lands at (12, 0, 0).
    position = parent.position + parent.rotation * Vector3::Scale(parent.scale, t.localPosition());
    rotation = Normalised(parent.rotation * t.localRotation());
}

void PhysicsSystem::WorldPose(const Transform& transform, Vector3& position, Quaternion& rotation) {
    // Reads the parent afresh and not from parentPoses_, so it does not depend on what the last
    // step cached.
    Compose(MakePose(transform.parent()), transform, position, rotation);
}

void PhysicsSystem::SyncIn(PhysicsWorld& world) {
    detail::WorldData& data = world.Data();
    for (auto& b : data.bodies) {
        auto* rb = static_cast<Rigidbody*>(b->userData);
        // A body without a component behind it has no transform to follow.
        if (!rb) continue;
        Transform* t = rb->transform();
        Vector3 p;
        Quaternion q;
        Compose(PoseOf(t->parent()), *t, p, q);
        // Exact comparison works because SyncOut stored the result of this same Compose: an object
        // nobody touched gives the same values again.
        if (p == rb->syncedPosition_ && q == rb->syncedRotation_) continue;
        // Game code moved the object since the last step.
        BodyHandle handle = b->Handle();
        if (b->kinematic) {
            handle.MovePosition(p);
            handle.MoveRotation(q);
        } else {
            handle.SetPosition(p);
            handle.SetRotation(q);
        }
        rb->syncedPosition_ = p;
        rb->syncedRotation_ = q;
    }

    for (auto& c : data.colliders) {
        auto* col = static_cast<Collider*>(c->userData);
        if (!col) continue;
        Transform* t = col->transform();
        const ParentPose parent = PoseOf(t->parent());
        // Handles are made only for a change: most steps change nothing.
        auto handle = [&c] { return c->Handle(); };
        Vector3 scale = Vector3::Scale(parent.scale, t->localScale());
        if (scale != col->syncedScale_) {
            col->syncedScale_ = scale;
            handle().SetScale(scale);
        }
        int layer = col->gameObject()->layer();
        if (layer != col->syncedLayer_) {
            // Recorded before the call, so a layer that SetLayer refuses is logged once and not on
            // every step.
            col->syncedLayer_ = layer;
            handle().SetLayer(layer);
        }
        std::optional<MaterialProperties> material;
        // The values are compared, not the asset pointer, so editing a shared material reaches its
        // colliders. No material leaves the optional empty, which means the default.
        if (PhysicMaterial* m = col->material_.Get()) material = m->Properties();
        if (material != col->syncedMaterial_) {
            col->syncedMaterial_ = material;
            handle().SetMaterial(material);
        }
        Vector3 p;
        Quaternion q;
        if (!c->body) {
            Compose(parent, *t, p, q);
        } else {
            auto* rb = static_cast<Rigidbody*>(c->body->userData);
            // A collider on the body's own object moves along with it, so there is no offset to
            // update.
            if (!rb || rb->transform() == t) continue;
            // A collider on another object of the body is placed by its offset, which changes when
            // game code moves that object relative to the body.
            col->OffsetFrom(*rb, p, q);
        }
        if (p != col->syncedPosition_ || q != col->syncedRotation_) {
            col->syncedPosition_ = p;
            col->syncedRotation_ = q;
            handle().SetPose(p, q);
        }
    }
}

void PhysicsSystem::SyncOut(PhysicsWorld& world) {
    detail::WorldData& data = world.Data();
    for (auto& b : data.bodies) {
        auto* rb = static_cast<Rigidbody*>(b->userData);
        if (!rb || !b->inWorld) continue;
        btTransform pose = b->ObjectPose();
        Vector3 p = detail::FromBt(pose.getOrigin());
        Quaternion q = detail::FromBt(pose.getRotation());
        // Sleeping bodies keep the pose they were last written with: nothing to do.
        if (p == rb->bodyPosition_ && q == rb->bodyRotation_) continue;
        Transform* t = rb->transform();
        const ParentPose parent = PoseOf(t->parent());
        const Vector3& s = parent.scale;
        // A flattened parent has no inverse scale. The body pose is not recorded either, so the
        // write is tried again on the next step.
        if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f || std::fabs(s.z) < 1e-12f) continue;
        // Undoes Compose: world (12, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2
        // gives local (1, 0, 0).
        Vector3 local = parent.inverse * (p - parent.position);
        t->SetLocalPosition({local.x / s.x, local.y / s.y, local.z / s.z});
        t->SetLocalRotation(Normalised(parent.inverse * q));
        rb->bodyPosition_ = p;
        rb->bodyRotation_ = q;
        // Composed again from the transform and not copied from p and q, because the trip through
        // local space can change the last digits. The next SyncIn would take that difference for a
        // move by game code.
        Compose(parent, *t, rb->syncedPosition_, rb->syncedRotation_);
    }
}

// ---- casts ----

RaycastHit PhysicsSystem::ToHit(const WorldHit& hit) {
    RaycastHit out;
    // The casts rely on user data holding exactly a Collider or Rigidbody pointer. A null handle
    // reads as nullptr, so a static hit has no rigidbody.
    out.collider = static_cast<Collider*>(hit.collider.userData());
    out.rigidbody = static_cast<Rigidbody*>(hit.rigidbody.userData());
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    return out;
}

bool PhysicsSystem::Raycast(const engine::Ray& ray, RaycastHit& hit, float maxDistance,
                            std::uint32_t layerMask) const {
    bool found = false;
    WorldHit best;
    for (const SceneWorld& w : worlds_) {
        WorldHit h;
        // The strict comparison lets the earlier world win a tie.
        if (w.world->Raycast(ray.origin, ray.direction, h, maxDistance, layerMask) &&
            (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    // Only the winner is converted, and a miss leaves `hit` untouched.
    if (found) hit = ToHit(best);
    return found;
}

bool PhysicsSystem::SphereCast(const engine::Ray& ray, float radius, RaycastHit& hit,
                               float maxDistance, std::uint32_t layerMask) const {
    bool found = false;
    WorldHit best;
    for (const SceneWorld& w : worlds_) {
        WorldHit h;
        // Picks the nearest across worlds as Raycast does, comparing the distances the sphere's
        // centre travelled.
        if (w.world->SphereCast(ray.origin, radius, ray.direction, h, maxDistance, layerMask) &&
            (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    if (found) hit = ToHit(best);
    return found;
}

namespace {

std::vector<RaycastHit> Sorted(std::vector<RaycastHit> hits) {
    // Each world's list is already in order, but joined lists are not. The stable sort keeps equal
    // distances in world order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const engine::Ray& ray, float maxDistance,
                                                  std::uint32_t layerMask) const {
    std::vector<RaycastHit> hits;
    for (const SceneWorld& w : worlds_) {
        for (const WorldHit& h :
             w.world->RaycastAll(ray.origin, ray.direction, maxDistance, layerMask))
            hits.push_back(ToHit(h));
    }
    // Duplicates were removed inside each world, and a collider belongs to one world, so sorting
    // is all that is left.
    return Sorted(std::move(hits));
}

std::vector<RaycastHit> PhysicsSystem::SphereCastAll(const engine::Ray& ray, float radius,
                                                     float maxDistance,
                                                     std::uint32_t layerMask) const {
    std::vector<RaycastHit> hits;
    for (const SceneWorld& w : worlds_) {
        for (const WorldHit& h :
             w.world->SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask))
            hits.push_back(ToHit(h));
    }
    return Sorted(std::move(hits));
}

}  // namespace pev::physics
