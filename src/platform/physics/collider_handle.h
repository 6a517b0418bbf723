#pragma once

#include <memory>
#include <optional>

#include "platform/physics/body_handle.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/material_properties.h"

namespace pev::physics {

namespace detail {
struct ColliderData;
}

// What a collider starts with. Without a body the collider is static and `position` and
// `rotation` are its world pose; attached to a body they are its offset from the body's
// origin. `scale` is the world scale of the collider's object and multiplies the shape.
struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    int layer = 0;
    bool enabled = true;
    // None means the default material.
    std::optional<MaterialProperties> material{};
    void* userData = nullptr;
};

// A collider of a PhysicsWorld: a shape that collides and is hit by casts. The world owns
// it; the handle reads as null once it or its world is destroyed. A disabled collider
// neither collides nor is hit by casts. Main thread only.
class ColliderHandle {
  public:
    ColliderHandle() = default;

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    bool operator==(const ColliderHandle& other) const;

    bool enabled() const;
    void SetEnabled(bool enabled);
    int layer() const;
    void SetLayer(int layer);
    std::optional<MaterialProperties> material() const;
    // None puts the default material back.
    void SetMaterial(std::optional<MaterialProperties> material);

    ColliderShape shape() const;
    void SetShape(ColliderShape shape);
    Vector3 scale() const;
    void SetScale(Vector3 scale);
    // World pose while static, offset from the body's origin while attached. Moving a
    // static collider wakes the bodies around it.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPose(Vector3 position, Quaternion rotation);
    // The collider's pose in the world, attached or not.
    Vector3 worldPosition() const;
    Quaternion worldRotation() const;

    BodyHandle attachedRigidbody() const;
    // Moves the collider onto a body (its pose becomes an offset from the body's origin,
    // keeping its place in the world); a null body makes it static where it is.
    void AttachTo(BodyHandle body);

    void* userData() const;
    void SetUserData(void* userData);

    // Destroys the collider (as PhysicsWorld::DestroyCollider); harmless on a null handle.
    void Destroy();

  private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    friend struct detail::ColliderData;
    explicit ColliderHandle(std::weak_ptr<detail::ColliderData> data) : data_(std::move(data)) {}
    std::shared_ptr<detail::ColliderData> Lock() const { return data_.lock(); }

    std::weak_ptr<detail::ColliderData> data_;
};

}  // namespace pev::physics
