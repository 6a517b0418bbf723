#pragma once

// Waiting for a spawned pile to fall asleep, as the level benchmarks measure it.

#include <cstddef>

#include "platform/physics/physics_world.h"

namespace pev::bench {

// Bodies of `world` still awake; a scene without a world has none.
inline std::size_t AwakeBodies(const physics::PhysicsWorld* world) {
    return world ? world->AwakeBodyCount() : 0;
}

// Runs `frame()` until no body of `world()` is awake, at most `limit` times; answers the
// frames run.
template <class World, class Frame>
int FramesUntilAsleep(World&& world, Frame&& frame, int limit) {
    int frames = 0;
    while (AwakeBodies(world()) > 0 && frames < limit) {
        frame();
        ++frames;
    }
    return frames;
}

}  // namespace pev::bench
