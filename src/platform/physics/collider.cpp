/*
 * Keeps a component's shape, material and pose matched by a collider in the physics world.
 * Enabling creates the world collider, attached to the nearest Rigidbody's body or else static,
 * and disabling destroys it. Shape and material changes are passed on in between, and the synced
 * fields record what the world was last given.
 */
#include "platform/physics/collider.h"

#include "platform/engine/debug.h"
#include "platform/engine/serialization.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace pev::physics {

void Collider::Register() {
    // The base holds the fields every collider has; each shape registers with Inherit.
    engine::TypeInfo info;
    info.name = "Collider";
    info.type = typeid(Collider);
    engine::TypeRegistration<Collider>(engine::TypeRegistry::Instance().Add(std::move(info)))
        .Field("material", &Collider::material_);
}

Rigidbody* Collider::attachedRigidbody() const {
    BodyHandle body = collider_.attachedRigidbody();
    // The cast relies on the body's user data being its Rigidbody; a body with no user data gives
    // null.
    return body ? static_cast<Rigidbody*>(body.userData()) : nullptr;
}

void Collider::SetSharedMaterial(PhysicMaterial* material) {
    material_ = material;
    syncedMaterial_ = material ? std::optional(material->Properties()) : std::nullopt;
    collider_.SetMaterial(syncedMaterial_);
}

void Collider::ShapeChanged() {
    // Nothing is lost while inactive, since OnEnable reads Shape() afresh.
    if (!isActiveAndEnabled()) return;
    if (!HasShape()) {
        collider_.Destroy();
        collider_ = {};
    } else if (!collider_) {
        // Reached when the shape first became available after enabling, or when no physics system
        // was running then.
        CreateInWorld();
    } else {
        collider_.SetShape(Shape());
    }
}

void Collider::OffsetFrom(const Rigidbody& body, Vector3& position, Quaternion& rotation) const {
    const engine::Transform* own = transform();
    const engine::Transform* bodyTransform = body.transform();
    if (own == bodyTransform) {
        position = {};
        rotation = {};
        return;
    }
    Vector3 ownPosition, bodyPosition;
    Quaternion ownRotation, bodyRotation;
    PhysicsSystem::WorldPose(*own, ownPosition, ownRotation);
    PhysicsSystem::WorldPose(*bodyTransform, bodyPosition, bodyRotation);
    Quaternion inverse = Quaternion::Inverse(bodyRotation);
    // The offset is turned into the body's frame: with the body at (1, 0, 0) turned 180 degrees
    // about z, a collider at (3, 0, 0) gets (-2, 0, 0).
    position = inverse * (ownPosition - bodyPosition);
    rotation = inverse * ownRotation;
}

void Collider::OnEnable() {
    CreateInWorld();
}

void Collider::CreateInWorld() {
    if (!HasShape()) return;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) {
        engine::Debug::LogErrorFormat(
            "Collider on '{}': no physics system is running; it does not collide", name());
        return;
    }
    PhysicsWorld& world = system->WorldFor(gameObject()->scene());
    ColliderDesc desc;
    desc.shape = Shape();
    desc.scale = syncedScale_ = transform()->lossyScale();
    desc.layer = syncedLayer_ = gameObject()->layer();
    desc.material = syncedMaterial_ =
        material_ ? std::optional(material_->Properties()) : std::nullopt;
    desc.userData = this;
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    // A Rigidbody may be present without a body yet. The collider then starts out static, and
    // AttachToBody can move it over once the body exists.
    if (body && body->body()) {
        OffsetFrom(*body, desc.position, desc.rotation);
        collider_ = world.CreateCollider(desc, body->body());
    } else {
        PhysicsSystem::WorldPose(*transform(), desc.position, desc.rotation);
        collider_ = world.CreateCollider(desc);
    }
    // Relative to the body when attached, in world space when static, so the two kinds of pose
    // must not be compared with each other.
    syncedPosition_ = desc.position;
    syncedRotation_ = desc.rotation;
}

void Collider::OnDisable() {
    collider_.Destroy();
    collider_ = {};
}

void Collider::AttachToBody() {
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    if (!collider_ || !body || !body->body() || collider_.attachedRigidbody() == body->body())
        return;
    collider_.AttachTo(body->body());
    // Attaching changes the pose from world space to the body's frame, so the offset is worked out
    // anew and set after AttachTo.
    OffsetFrom(*body, syncedPosition_, syncedRotation_);
    collider_.SetPose(syncedPosition_, syncedRotation_);
}

}  // namespace pev::physics
