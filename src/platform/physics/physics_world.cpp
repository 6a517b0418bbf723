/*
 * Runs one scene's rigid bodies and colliders on top of Bullet, keeping all state in a shared data
 * object that owns them and hands out handles. Creation cleans the input, appends the object to
 * its list and then puts it into the simulation, a collider either joining a body or standing
 * alone as static. A step refreshes damping if its length changed, feeds kinematic targets to
 * Bullet, then simulates. Bad numbers are logged or replaced by defaults, so they do not reach the
 * solver through these checks.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/debug.h"
#include "platform/physics/world_data.h"

namespace pev::physics {

namespace {

// Scales a quaternion to unit length: (0, 0, 0, 2) has n = 4, so inv = 0.5 and the result is (0,
// 0, 0, 1). The negated test also catches NaN, for which every comparison is false; near-zero and
// overflowing lengths get the default rotation too.
Quaternion SafeRotation(const Quaternion& q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(n > 1e-12f) || !std::isfinite(n)) return Quaternion{};
    float inv = 1.0f / std::sqrt(n);
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

// One bad component discards the whole vector: (1, NaN, 3) becomes the default vector, not (1, 0,
// 3).
Vector3 SafeVector(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : Vector3{};
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : data_(std::make_unique<detail::WorldData>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
    return detail::FromBt(data_->world->getGravity());
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    data_->settings.gravity = SafeVector(gravity);
    data_->world->setGravity(detail::ToBt(data_->settings.gravity));
    // Bullet's setGravity passes the new value only to awake bodies, so each body applies it again
    // here. Sleeping ones must also wake, or they would go on resting as under the old gravity.
    for (auto& b : data_->bodies) {
        b->ApplyGravity();
        if (b->inWorld && !b->kinematic) b->rb->activate(true);
    }
}

float PhysicsWorld::fixedDeltaTime() const {
    return data_->settings.fixedDeltaTime;
}

void PhysicsWorld::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        engine::Debug::LogErrorFormat("Physics fixed step {} is not a positive time; it stays {}",
                                      seconds, data_->settings.fixedDeltaTime);
        return;
    }
    // Damping is not touched here; Simulate notices the different length at the next step and
    // updates it then.
    data_->settings.fixedDeltaTime = seconds;
}

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc) {
    auto body = std::make_shared<detail::BodyData>();
    body->world = data_.get();
    body->mass = desc.mass;
    // Written as a negated test so that NaN is refused along with zero and negative masses. Bullet
    // treats mass 0 as a static object, so a dynamic body needs a positive one.
    if (!(body->mass > 0.0f) || !std::isfinite(body->mass)) {
        engine::Debug::LogErrorFormat("Rigidbody mass {} is not positive; using 1", desc.mass);
        body->mass = 1.0f;
    }
    body->drag = std::isfinite(desc.drag) ? std::max(0.0f, desc.drag) : 0.0f;
    body->angularDrag = std::isfinite(desc.angularDrag) ? std::max(0.0f, desc.angularDrag) : 0.0f;
    body->useGravity = desc.useGravity;
    body->kinematic = desc.isKinematic;
    body->constraints = desc.constraints;
    body->userData = desc.userData;

    // No collider can be attached yet, so the body starts with the world's shared empty shape and
    // no motion state; poses are read from and written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(body->mass, nullptr, &data_->emptyShape,
                                                  body->inertia);
    body->rb = std::make_unique<btRigidBody>(info);
    // Bullet's user pointer is untyped, so the index beside it records that it points to body
    // data. The data is held by shared pointer, so its address stays valid when the list grows.
    body->rb->setUserPointer(body.get());
    body->rb->setUserIndex(detail::kBodyObject);
    // Bullet calls the contact-added callback only for pairs in which an object carries this flag.
    body->rb->setCollisionFlags(body->rb->getCollisionFlags() |
                                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    body->rb->setSleepingThresholds(data_->settings.sleepLinearVelocity,
                                    data_->settings.sleepAngularVelocity);
    btTransform pose = detail::ToBt(SafeVector(desc.position), SafeRotation(desc.rotation));
    body->rb->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms. With
    // only the first set, a body created at x = 10 would seem to have come from the origin in one
    // 0.02 s step, at 500 m/s.
    body->rb->setInterpolationWorldTransform(pose);

    // The index is the body's slot in the list, so it must be read before the push.
    body->index = data_->bodies.size();
    data_->bodies.push_back(body);
    body->Rebuild();
    return body->Handle();
}

void PhysicsWorld::DestroyBody(BodyHandle handle) {
    auto body = handle.Lock();
    if (!body) return;
    // A body's index refers to its own world's list, so a handle from another world is refused. A
    // handle that is already dead is ignored silently.
    if (body->world != data_.get()) {
        engine::Debug::LogError("DestroyBody: the body belongs to another physics world");
        return;
    }
    data_->DestroyBody(*body);
}

ColliderHandle PhysicsWorld::CreateCollider(const ColliderDesc& desc, BodyHandle bodyHandle) {
    auto collider = std::make_shared<detail::ColliderData>();
    collider->world = data_.get();
    collider->shape = desc.shape;
    collider->position = SafeVector(desc.position);
    collider->rotation = SafeRotation(desc.rotation);
    collider->scale = desc.scale;
    collider->layer = desc.layer;
    if (!ValidLayer(desc.layer)) {
        engine::Debug::LogErrorFormat("Collider layer {} is not 0..31; using layer 0", desc.layer);
        collider->layer = 0;
    }
    collider->enabled = desc.enabled;
    collider->material = desc.material;
    collider->userData = desc.userData;
    collider->BuildHull();
    collider->BuildShape();
    collider->index = data_->colliders.size();
    data_->colliders.push_back(collider);

    auto body = bodyHandle.Lock();
    if (body && body->world != data_.get()) {
        engine::Debug::LogError(
            "CreateCollider: the body belongs to another physics world; the collider is static");
        // Dropping the lock sends the collider down the static branch below, so the caller still
        // gets a valid handle.
        body.reset();
    }
    if (body) {
        collider->body = body.get();
        body->colliders.push_back(collider.get());
        // The body's shape and mass properties depend on its colliders, so it is rebuilt once the
        // new one is in its list.
        body->Rebuild();
    } else {
        data_->AddStatic(*collider);
    }
    return collider->Handle();
}

void PhysicsWorld::DestroyCollider(ColliderHandle handle) {
    auto collider = handle.Lock();
    if (!collider) return;
    if (collider->world != data_.get()) {
        engine::Debug::LogError("DestroyCollider: the collider belongs to another physics world");
        return;
    }
    data_->DestroyCollider(*collider);
}

void PhysicsWorld::Step() {
    Simulate(data_->settings.fixedDeltaTime);
}

void PhysicsWorld::Simulate(float step) {
    if (!(step > 0.0f) || !std::isfinite(step)) {
        engine::Debug::LogErrorFormat("Physics step {} is not a positive time; not simulated",
                                      step);
        return;
    }
    // Damping is applied to the bodies for a given step length, so it is redone only when that
    // length changes, not on every step.
    if (step != data_->dampingStep) {
        data_->dampingStep = step;
        for (auto& b : data_->bodies) b->ApplyDamping();
    }
    for (auto& b : data_->bodies) {
        if (!b->kinematic || !b->inWorld) continue;
        btRigidBody& rb = *b->rb;
        if (b->hasTarget) {
            // A target serves one step only; without a new one the body counts as idle from the
            // next step on.
            b->hasTarget = false;
            // Bullet places a body by its centre of mass, while the target is the pose of the
            // body's origin. With com (0, 1, 0) and an unrotated target at (5, 0, 0), the Bullet
            // transform goes to (5, 1, 0).
            btTransform t(b->target.getRotation(),
                          b->target.getOrigin() + b->target.getBasis() * b->com);
            const btTransform& now = rb.getWorldTransform();
            if (t.getOrigin() != now.getOrigin() || t.getRotation() != now.getRotation()) {
                // Bullet turns the move into the body's velocity for this step, which is
                // what pushes dynamic bodies aside.
                rb.setWorldTransform(t);
                rb.forceActivationState(ACTIVE_TAG);
                b->idleSteps = 0;
                continue;
            }
        }
        // A kinematic body left awake keeps everything it touches awake; one step at rest
        // clears its velocity, the next lets it sleep.
        if (rb.getActivationState() != ISLAND_SLEEPING && ++b->idleSteps >= 2) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(ISLAND_SLEEPING);
        }
    }
    data_->StepSimulation(step);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        engine::Debug::LogErrorFormat("IgnoreLayerCollision: layers {} and {} must be 0..31",
                                      layerA, layerB);
        return;
    }
    auto& masks = data_->layerMasks;
    // Both masks change together to keep the relation symmetric: ignoring 2 and 5 clears bit 5 in
    // mask 2 and bit 2 in mask 5.
    if (ignore) {
        masks[layerA] &= ~LayerBit(layerB);
        masks[layerB] &= ~LayerBit(layerA);
    } else {
        masks[layerA] |= LayerBit(layerB);
        masks[layerB] |= LayerBit(layerA);
    }
    // Existing pairs keep their filters until their objects re-enter the broadphase.
    for (auto& b : data_->bodies) {
        if (!b->inWorld) continue;
        data_->RemoveBody(*b);
        data_->AddBody(*b);
    }
    for (auto& c : data_->colliders) {
        if (!c->inWorld) continue;
        data_->RemoveStatic(*c);
        data_->AddStatic(*c);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // One mask is enough, since IgnoreLayerCollision changes both sides. Layers outside 0..31
    // report false, that is, not ignored.
    return (data_->layerMasks[layerA] & LayerBit(layerB)) == 0;
}

std::size_t PhysicsWorld::bodyCount() const {
    return data_->bodies.size();
}

std::size_t PhysicsWorld::colliderCount() const {
    return data_->colliders.size();
}

std::size_t PhysicsWorld::AwakeBodyCount() const {
    return static_cast<std::size_t>(
        std::count_if(data_->bodies.begin(), data_->bodies.end(), [](const auto& b) {
            // Bodies outside the Bullet world are left out as well, since they take no part in the
            // step.
            return b->inWorld && !b->kinematic && b->rb->getActivationState() != ISLAND_SLEEPING;
        }));
}

}  // namespace pev::physics
