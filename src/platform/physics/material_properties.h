#pragma once

namespace pev::physics {

// How the values of the two materials at a contact are combined. When the two colliders
// ask for different modes, the later mode in this list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// The surface values of a collider. A collider without any uses Default(). They are read
// whenever a contact point is made or refreshed, so a change takes effect from the next step.
struct MaterialProperties {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    bool operator==(const MaterialProperties&) const = default;

    static const MaterialProperties& Default();
    static float Combine(float a, PhysicMaterialCombine modeA, float b,
                         PhysicMaterialCombine modeB);
};

}  // namespace pev::physics
