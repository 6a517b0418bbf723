#pragma once

#include "platform/engine/data_asset.h"
#include "platform/physics/material_properties.h"

namespace pev::physics {

// A surface material asset ({"type": "PhysicMaterial", "fields": {...}}) that colliders
// refer to. Colliders read its values every fixed step, so an edit takes effect at once.
class PhysicMaterial : public engine::DataAsset {
  public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(const MaterialProperties& values);

    float dynamicFriction() const { return dynamicFriction_; }
    void SetDynamicFriction(float value) { dynamicFriction_ = value; }
    float staticFriction() const { return staticFriction_; }
    void SetStaticFriction(float value) { staticFriction_ = value; }
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value) { bounciness_ = value; }
    PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
    void SetFrictionCombine(PhysicMaterialCombine value) { frictionCombine_ = value; }
    PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
    void SetBounceCombine(PhysicMaterialCombine value) { bounceCombine_ = value; }

    MaterialProperties Properties() const;

    // Registers the asset type and its fields (PhysicsSystem does it once).
    static void Register();

  private:
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

}  // namespace pev::physics
