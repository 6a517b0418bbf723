/*
 * Ties a game object's transform and stored settings to a body in the physics world of its scene.
 * The body exists only while the component is enabled: enabling creates it from the transform's
 * pose and the stored fields, disabling destroys it. Setters keep the fields up to date either
 * way, so a later enable starts from the latest values. Two poses are remembered, the one last
 * read from the transform and the one the body then reported.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/debug.h"
#include "platform/engine/serialization.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace pev::physics {

void Rigidbody::Register() {
    engine::RegisterEnum<RigidbodyConstraints>(
        {{"None", RigidbodyConstraints::None},
         {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
         {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
         {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
         {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
         {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
         {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
         {"FreezePosition", RigidbodyConstraints::FreezePosition},
         {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
         {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    // The fields are bound as member pointers, so a value written through them bypasses the
    // setters and reaches the body only when OnEnable builds it.
    engine::detail::RegisterComponent<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_);
}

void Rigidbody::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) {
        engine::Debug::LogErrorFormat(
            "Rigidbody on '{}': no physics system is running; the body is not simulated", name());
        return;
    }
    // The world is made on first use, so the first body of a scene may create it.
    PhysicsWorld& world = system->WorldFor(gameObject()->scene());
    PhysicsSystem::WorldPose(*transform(), syncedPosition_, syncedRotation_);
    BodyDesc desc;
    desc.position = syncedPosition_;
    desc.rotation = syncedRotation_;
    desc.mass = mass_;
    desc.drag = drag_;
    desc.angularDrag = angularDrag_;
    desc.useGravity = useGravity_;
    desc.isKinematic = isKinematic_;
    desc.constraints = constraints_;
    // Lets code that holds only the body's data find its way back to this component.
    desc.userData = this;
    body_ = world.CreateBody(desc);
    mass_ = body_.mass();  // a refused mass was replaced
    // Read back instead of copied, because the world normalises the rotation and replaces values
    // that are not finite.
    bodyPosition_ = body_.position();
    bodyRotation_ = body_.rotation();

    // Colliders that were enabled before this body join it now.
    for (Collider* c : GetComponentsInChildren<Collider>()) {
        // A collider below a nested Rigidbody finds that one first and is left to it.
        if (c->isActiveAndEnabled() && c->GetComponentInParent<Rigidbody>() == this)
            c->AttachToBody();
    }
}

void Rigidbody::OnDisable() {
    // Its colliders stay behind as static ones until they are disabled too.
    body_.Destroy();
    body_ = {};
}

// With a body, the world decides and the field takes what it kept. Without one, zero, negative and
// NaN masses leave the field alone: after 5, a call with 0 still gives 5.
void Rigidbody::SetMass(float mass) {
    if (body_) {
        body_.SetMass(mass);
        mass_ = body_.mass();
    } else if (mass > 0.0f) {
        mass_ = mass;
    }
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag would add speed, so -0.5 is stored and passed on as 0.
    drag_ = drag < 0.0f ? 0.0f : drag;
    body_.SetDrag(drag_);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag < 0.0f ? 0.0f : angularDrag;
    body_.SetAngularDrag(angularDrag_);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    body_.SetUseGravity(useGravity);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Returning early keeps a repeated call from resetting the body's pose.
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    if (!body_) return;
    // The body takes the transform's pose first: a tween may have moved it since the step.
    TakeTransformPose();
    body_.SetIsKinematic(isKinematic);
}

// Teleports the body to the transform and refreshes both remembered poses together, so that a pose
// already taken over does not look like a fresh move by game code.
void Rigidbody::TakeTransformPose() {
    PhysicsSystem::WorldPose(*transform(), syncedPosition_, syncedRotation_);
    body_.SetPosition(syncedPosition_);
    body_.SetRotation(syncedRotation_);
    bodyPosition_ = body_.position();
    bodyRotation_ = body_.rotation();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    body_.SetConstraints(constraints);
}

Vector3 Rigidbody::velocity() const {
    return body_.velocity();
}
void Rigidbody::SetVelocity(Vector3 velocity) {
    body_.SetVelocity(velocity);
}
Vector3 Rigidbody::angularVelocity() const {
    return body_.angularVelocity();
}
void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    body_.SetAngularVelocity(angularVelocity);
}

Vector3 Rigidbody::position() const {
    // Without a body the transform is the only pose there is. With one, the body's pose is
    // returned, which may differ from a transform moved since the last step.
    return body_ ? body_.position() : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return body_ ? body_.rotation() : transform()->rotation();
}

void Rigidbody::SetPosition(Vector3 position) {
    // The transform must be written first, since TakeTransformPose reads it; the other way round,
    // the body would get the old pose.
    transform()->SetPosition(position);
    TakeTransformPose();
}

void Rigidbody::SetRotation(Quaternion rotation) {
    transform()->SetRotation(rotation);
    TakeTransformPose();
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only a kinematic body can travel to a target, which the next step turns into velocity that
    // pushes others. Otherwise this is a teleport, and transform and body change at once.
    if (!body_ || !isKinematic_) {
        SetPosition(position);
        return;
    }
    body_.MovePosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    // Same choice as in MovePosition: a kinematic body turns during the next step, anything else
    // is set to the rotation at once.
    if (!body_ || !isKinematic_) {
        SetRotation(rotation);
        return;
    }
    body_.MoveRotation(rotation);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return body_ ? body_.worldCenterOfMass() : transform()->position();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    body_.AddForce(force, mode);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    body_.AddTorque(torque, mode);
}

bool Rigidbody::IsSleeping() const {
    return body_.IsSleeping();
}
void Rigidbody::Sleep() {
    body_.Sleep();
}
void Rigidbody::WakeUp() {
    body_.WakeUp();
}

}  // namespace pev::physics
