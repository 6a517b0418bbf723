#pragma once

#include <memory>

#include "platform/physics/physics_types.h"

namespace pev::physics {

namespace detail {
struct BodyData;
}

// What a rigid body starts with. `position` and `rotation` are the pose of the body's
// object (its origin), not of its centre of mass.
struct BodyDesc {
    Vector3 position{};
    Quaternion rotation{};
    float mass = 1.0f;
    // Per second: each step scales the velocity by max(0, 1 - drag * step).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    void* userData = nullptr;
};

// A rigid body of a PhysicsWorld. The world owns the body; a handle only refers to it and
// reads as null (IsValid() false) once the body or its world is destroyed. Calls on a null
// handle do nothing and getters answer defaults. Main thread only.
class BodyHandle {
  public:
    BodyHandle() = default;

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    // Two handles are equal when they refer to the same live body, or both read as null.
    bool operator==(const BodyHandle& other) const;

    // The pose of the body's object. Setting it teleports the body (no velocity is made).
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Kinematic bodies: reach this pose during the next step, pushing what is in the way.
    // Dynamic bodies are teleported.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    float mass() const;
    void SetMass(float mass);
    float drag() const;
    void SetDrag(float drag);
    float angularDrag() const;
    void SetAngularDrag(float angularDrag);
    bool useGravity() const;
    void SetUseGravity(bool useGravity);
    // Kinematic bodies do not fall and are not pushed; they move only when told to and push
    // dynamic bodies out of their way.
    bool isKinematic() const;
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints constraints() const;
    void SetConstraints(RigidbodyConstraints constraints);

    // Ignored by kinematic bodies. Wakes the body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void* userData() const;
    void SetUserData(void* userData);

    // Destroys the body (as PhysicsWorld::DestroyBody); harmless on a null handle.
    void Destroy();

  private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    friend class ColliderHandle;
    friend struct detail::BodyData;
    explicit BodyHandle(std::weak_ptr<detail::BodyData> data) : data_(std::move(data)) {}
    std::shared_ptr<detail::BodyData> Lock() const { return data_.lock(); }

    std::weak_ptr<detail::BodyData> data_;
};

}  // namespace pev::physics
