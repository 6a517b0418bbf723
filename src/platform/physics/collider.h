#pragma once

#include <optional>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/physics/collider_handle.h"
#include "platform/physics/physic_material.h"

namespace pev::physics {

class PhysicsSystem;
class Rigidbody;

// A shape on a game object that collides and is hit by casts while the component is
// enabled and its object active. It belongs to the nearest Rigidbody on its object or its
// parents; without one it is static (walls, floor) and follows its transform when moved.
// Its size follows the object's world scale; its layer is the object's layer.
class Collider : public engine::Behaviour {
  public:
    // The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The material; null means the default one. `material` and `sharedMaterial` are the
    // same reference here (assets are shared; no per-collider copy is made).
    PhysicMaterial* sharedMaterial() const { return material_.Get(); }
    void SetSharedMaterial(PhysicMaterial* material);
    PhysicMaterial* material() const { return sharedMaterial(); }
    void SetMaterial(PhysicMaterial* material) { SetSharedMaterial(material); }

    // The world-level collider; null while the component is not active and enabled.
    ColliderHandle handle() const { return collider_; }

    static void Register();

  protected:
    virtual ColliderShape Shape() const = 0;
    // A collider without a shape yet (a mesh collider before its mesh) is left out.
    virtual bool HasShape() const { return true; }
    // Derived colliders call this when a setter changed their shape.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<PhysicMaterial> material_;

  private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    void CreateInWorld();
    void AttachToBody();
    // This collider's pose relative to its body's object.
    void OffsetFrom(const Rigidbody& body, Vector3& position, Quaternion& rotation) const;

    ColliderHandle collider_;
    // What the world was last given, to notice changes at the next step.
    Vector3 syncedScale_{1, 1, 1};
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    int syncedLayer_ = 0;
    std::optional<MaterialProperties> syncedMaterial_;
};

}  // namespace pev::physics
