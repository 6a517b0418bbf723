/*
 * Turns a material asset into plain MaterialProperties and back, and registers its fields by name
 * for serialization.
 */
#include "platform/physics/physic_material.h"

#include "platform/engine/serialization.h"

namespace pev::physics {

PhysicMaterial::PhysicMaterial(const MaterialProperties& values)
    : dynamicFriction_(values.dynamicFriction),
      staticFriction_(values.staticFriction),
      bounciness_(values.bounciness),
      frictionCombine_(values.frictionCombine),
      bounceCombine_(values.bounceCombine) {}

MaterialProperties PhysicMaterial::Properties() const {
    // Filled by position, so the order must match the fields of MaterialProperties; swapping the
    // two frictions would still compile.
    return {dynamicFriction_, staticFriction_, bounciness_, frictionCombine_, bounceCombine_};
}

void PhysicMaterial::Register() {
    // The enum is registered ahead of the asset type, whose last two fields use it.
    engine::RegisterEnum<PhysicMaterialCombine>({{"Average", PhysicMaterialCombine::Average},
                                                 {"Minimum", PhysicMaterialCombine::Minimum},
                                                 {"Multiply", PhysicMaterialCombine::Multiply},
                                                 {"Maximum", PhysicMaterialCombine::Maximum}});
    // These names are the keys in an asset's "fields" object, so renaming one cuts off the assets
    // already using it.
    engine::detail::RegisterDataAsset<PhysicMaterial>("PhysicMaterial")
        .Field("dynamicFriction", &PhysicMaterial::dynamicFriction_)
        .Field("staticFriction", &PhysicMaterial::staticFriction_)
        .Field("bounciness", &PhysicMaterial::bounciness_)
        .Field("frictionCombine", &PhysicMaterial::frictionCombine_)
        .Field("bounceCombine", &PhysicMaterial::bounceCombine_);
}

}  // namespace pev::physics
