#pragma once

#include "platform/engine/behaviour.h"
#include "platform/physics/body_handle.h"
#include "platform/physics/physics_types.h"

namespace pev::physics {

class Collider;
class PhysicsSystem;

// Puts its game object under the physics world of its scene while it is active: the body
// starts at the transform's pose, and after each fixed step the transform gets the body's
// pose back. A kinematic body follows its transform instead (tweens move it, it pushes
// what is in the way). A transform moved by code between steps teleports a dynamic body.
// Colliders on this object and its children (up to another rigid body) belong to it.
//
// Settings may be made while inactive; velocities, forces and sleep need a live body.
class Rigidbody : public engine::Behaviour {
  public:
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    // The body's pose (the transform's while there is no body). Setting it teleports the
    // body and the transform together.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Kinematic: move there during the next step; dynamic: teleport.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 worldCenterOfMass() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The world-level body; null while the component is not active.
    BodyHandle body() const { return body_; }

    static void Register();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    friend class Collider;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    BodyHandle body_;
    // The transform's pose as last seen or written by the physics system; a difference at
    // the next step means game code moved the object.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    // The body's pose when it was last written to the transform.
    Vector3 bodyPosition_;
    Quaternion bodyRotation_;

    void TakeTransformPose();
};

}  // namespace pev::physics
