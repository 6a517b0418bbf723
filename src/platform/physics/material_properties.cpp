/*
 * Supplies the shared default surface values and mixes two materials' friction or bounce into one.
 */
#include "platform/physics/material_properties.h"

#include <algorithm>

namespace pev::physics {

const MaterialProperties& MaterialProperties::Default() {
    static const MaterialProperties material;
    return material;
}

float MaterialProperties::Combine(float a, PhysicMaterialCombine modeA, float b,
                                  PhysicMaterialCombine modeB) {
    // The enum's order is the priority: Average with 0.2 against Multiply with 0.5 picks Multiply
    // and gives 0.1.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    // Reached only by a value outside the enum.
    return (a + b) * 0.5f;
}

}  // namespace pev::physics
