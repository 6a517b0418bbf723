/*
 * Reads and changes a Bullet rigid body through a weak reference. A call locks the reference while
 * it works and gives up if the body is gone; setters that take numbers also reject non-finite
 * values before touching the body. Poses are those of the object's origin, while Bullet keeps the
 * centre of mass, so pose changes go through ObjectPose and SetObjectPose. Mass, damping, gravity
 * and constraints are stored in the shared body data and then handed on by its Apply methods.
 */
#include "platform/physics/body_handle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/debug.h"
#include "platform/physics/world_data.h"

namespace pev::physics {

namespace {

using detail::FromBt;
using detail::ToBt;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Tests the squared length, which is NaN or infinite if a component is, or if the squares
// overflow. The lower bound rejects a quaternion such as (0, 0, 0, 0), which Normalised would
// divide by zero.
bool FiniteRotation(const Quaternion& q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::isfinite(n) && n > 1e-12f;
}

btQuaternion Normalised(const Quaternion& q) {
    return ToBt(q).normalized();
}

// Whether a body is there to be moved by forces and velocities.
bool Dynamic(const detail::BodyData& b) {
    return !b.kinematic && b.inWorld;
}

}  // namespace

bool BodyHandle::IsValid() const {
    return !data_.expired();
}

// A dead handle locks to a null pointer, so two dead handles compare equal even if they once
// referred to different bodies.
bool BodyHandle::operator==(const BodyHandle& other) const {
    auto a = Lock();
    auto b = other.Lock();
    return a == b;
}

Vector3 BodyHandle::position() const {
    auto b = Lock();
    return b ? FromBt(b->ObjectPose().getOrigin()) : Vector3{};
}

void BodyHandle::SetPosition(Vector3 position) {
    auto b = Lock();
    if (!b || !Finite(position)) return;
    btTransform pose = b->ObjectPose();
    pose.setOrigin(ToBt(position));
    // A teleport cancels a pending kinematic move, which would otherwise still pull the body to
    // the old target.
    b->hasTarget = false;
    b->SetObjectPose(pose, true);
}

Quaternion BodyHandle::rotation() const {
    auto b = Lock();
    return b ? FromBt(b->rb->getWorldTransform().getRotation()) : Quaternion{};
}

// Turns the body about its object's origin, which stays where it is; a centre of mass away from
// that origin swings around it.
void BodyHandle::SetRotation(Quaternion rotation) {
    auto b = Lock();
    if (!b || !FiniteRotation(rotation)) return;
    btTransform pose = b->ObjectPose();
    pose.setRotation(Normalised(rotation));
    b->hasTarget = false;
    b->SetObjectPose(pose, true);
}

void BodyHandle::MovePosition(Vector3 position) {
    auto b = Lock();
    if (!b || !Finite(position)) return;
    if (!b->kinematic) {
        SetPosition(position);
        return;
    }
    // The first move since the last target starts from the current pose, so moving only the
    // position keeps the rotation. A later MoveRotation finds hasTarget set and adds to the same
    // target instead of replacing it.
    if (!b->hasTarget) b->target = b->ObjectPose();
    b->target.setOrigin(ToBt(position));
    b->hasTarget = true;
}

void BodyHandle::MoveRotation(Quaternion rotation) {
    auto b = Lock();
    if (!b || !FiniteRotation(rotation)) return;
    if (!b->kinematic) {
        SetRotation(rotation);
        return;
    }
    if (!b->hasTarget) b->target = b->ObjectPose();
    b->target.setRotation(Normalised(rotation));
    b->hasTarget = true;
}

// Bullet's world transform sits at the centre of mass, so its origin is the answer without the
// conversion position() needs.
Vector3 BodyHandle::worldCenterOfMass() const {
    auto b = Lock();
    return b ? FromBt(b->rb->getWorldTransform().getOrigin()) : Vector3{};
}

Vector3 BodyHandle::velocity() const {
    auto b = Lock();
    return b ? FromBt(b->rb->getLinearVelocity()) : Vector3{};
}

void BodyHandle::SetVelocity(Vector3 velocity) {
    auto b = Lock();
    if (!b || !Dynamic(*b) || !Finite(velocity)) return;
    // setLinearVelocity stores what it is given, so the factor has to be applied here to keep
    // locked axes still: with a factor of (1, 0, 1), a velocity of (2, 5, 0) becomes (2, 0, 0).
    b->rb->setLinearVelocity(ToBt(velocity) * b->rb->getLinearFactor());
    // A sleeping body is not integrated, so without this the new velocity would have no effect
    // until something else woke it.
    b->rb->activate(true);
}

Vector3 BodyHandle::angularVelocity() const {
    auto b = Lock();
    return b ? FromBt(b->rb->getAngularVelocity()) : Vector3{};
}

void BodyHandle::SetAngularVelocity(Vector3 angularVelocity) {
    auto b = Lock();
    if (!b || !Dynamic(*b) || !Finite(angularVelocity)) return;
    b->rb->setAngularVelocity(ToBt(angularVelocity) * b->rb->getAngularFactor());
    b->rb->activate(true);
}

float BodyHandle::mass() const {
    auto b = Lock();
    return b ? b->mass : 0.0f;
}

void BodyHandle::SetMass(float mass) {
    auto b = Lock();
    if (!b) return;
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
    // with zero and negative masses.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        engine::Debug::LogErrorFormat("Rigidbody mass {} is not positive; it stays {}", mass,
                                      b->mass);
        return;
    }
    // Inertia is proportional to mass for a fixed shape: going from 2 to 3 multiplies it by 1.5.
    // This must come before the new mass is stored, as it divides by the old one.
    b->inertia *= mass / b->mass;
    b->mass = mass;
    b->ApplyMass();
    // Bullet keeps gravity as a force worked out from the mass, so it is applied again after the
    // mass changes.
    b->ApplyGravity();
}

float BodyHandle::drag() const {
    auto b = Lock();
    return b ? b->drag : 0.0f;
}

void BodyHandle::SetDrag(float drag) {
    auto b = Lock();
    if (!b || !std::isfinite(drag)) return;
    // Negative drag would speed the body up, so it is raised to 0: -0.5 is stored as 0.
    b->drag = std::max(0.0f, drag);
    b->ApplyDamping();
}

float BodyHandle::angularDrag() const {
    auto b = Lock();
    return b ? b->angularDrag : 0.0f;
}

void BodyHandle::SetAngularDrag(float angularDrag) {
    auto b = Lock();
    if (!b || !std::isfinite(angularDrag)) return;
    b->angularDrag = std::max(0.0f, angularDrag);
    b->ApplyDamping();
}

bool BodyHandle::useGravity() const {
    auto b = Lock();
    return b && b->useGravity;
}

void BodyHandle::SetUseGravity(bool useGravity) {
    auto b = Lock();
    if (!b || b->useGravity == useGravity) return;
    b->useGravity = useGravity;
    b->ApplyGravity();
    // A body asleep in mid-air would otherwise stay there when gravity is switched on.
    if (Dynamic(*b)) b->rb->activate(true);
}

bool BodyHandle::isKinematic() const {
    auto b = Lock();
    return b && b->kinematic;
}

void BodyHandle::SetIsKinematic(bool isKinematic) {
    auto b = Lock();
    if (!b || b->kinematic == isKinematic) return;
    b->kinematic = isKinematic;
    // A target set while kinematic must not outlive the switch in either direction.
    b->hasTarget = false;
    // A body let go starts at rest, not with the speed of its last scripted move.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->Rebuild();
}

RigidbodyConstraints BodyHandle::constraints() const {
    auto b = Lock();
    return b ? b->constraints : RigidbodyConstraints::None;
}

void BodyHandle::SetConstraints(RigidbodyConstraints constraints) {
    auto b = Lock();
    if (!b) return;
    b->constraints = constraints;
    b->ApplyConstraints();
}

void BodyHandle::AddForce(Vector3 force, ForceMode mode) {
    auto b = Lock();
    if (!b || !Dynamic(*b) || !Finite(force)) return;
    btRigidBody& rb = *b->rb;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Scaling by mass cancels Bullet's division by it: an acceleration of 3 on a mass of 2
            // is applied as a force of 6.
            rb.applyCentralForce(f * b->mass);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Unlike the force and impulse calls, setLinearVelocity does not apply the linear
            // factor itself, so locked axes are masked here.
            rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
            break;
    }
    rb.activate(true);
}

void BodyHandle::AddTorque(Vector3 torque, ForceMode mode) {
    auto b = Lock();
    if (!b || !Dynamic(*b) || !Finite(torque)) return;
    btRigidBody& rb = *b->rb;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // The torque that gives this angular acceleration: world inertia times it.
            const btMatrix3x3& r = rb.getWorldTransform().getBasis();
            btVector3 local = r.transpose() * t;
            // Inertia is kept along the body's own axes, so the acceleration is turned into that
            // frame, scaled there and turned back. For an unrotated body with inertia (1, 2, 4),
            // an acceleration of (0, 3, 0) takes a torque of (0, 6, 0).
            rb.applyTorque(r * (local * b->inertia));
            break;
        }
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

bool BodyHandle::IsSleeping() const {
    auto b = Lock();
    return b && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void BodyHandle::Sleep() {
    auto b = Lock();
    if (!b || !b->inWorld) return;
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    // Forced because setActivationState leaves a body alone when its deactivation is disabled. The
    // velocities are cleared first so that a later wake-up does not resume the old motion.
    b->rb->forceActivationState(ISLAND_SLEEPING);
}

void BodyHandle::WakeUp() {
    auto b = Lock();
    if (!b || !b->inWorld) return;
    b->rb->forceActivationState(ACTIVE_TAG);
    // forceActivationState changes only the state, so the time already spent at rest is cleared
    // separately.
    b->rb->setDeactivationTime(0);
    b->idleSteps = 0;
}

void BodyHandle::Destroy() {
    // The locked pointer keeps the body data alive until DestroyBody returns, even if the world
    // drops its own reference on the way.
    if (auto b = Lock()) b->world->DestroyBody(*b);
}

void* BodyHandle::userData() const {
    auto b = Lock();
    return b ? b->userData : nullptr;
}

// Collider::attachedRigidbody casts this pointer to Rigidbody, so a body that has colliders
// attached must not carry any other type here.
void BodyHandle::SetUserData(void* userData) {
    if (auto b = Lock()) b->userData = userData;
}

}  // namespace pev::physics
