#pragma once

#include <cstdint>

#include "platform/physics/physics_types.h"

namespace pev {

// The physics layers of the board. The platform has no layer names, so the numbers live here:
// item colliders lie on one layer, the floor and the walls on the other.
struct GameplayLayers {
    static constexpr int kItem = 8;
    static constexpr int kGround = 9;

    static constexpr std::uint32_t ItemMask() { return physics::LayerBit(kItem); }
    static constexpr std::uint32_t GroundMask() { return physics::LayerBit(kGround); }
};

}  // namespace pev
