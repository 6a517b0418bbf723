#pragma once

// Waiting for a spawned pile to fall asleep, as the level benchmarks measure it.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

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

// How a sleeping pile holds up once woken.
struct WokenPile {
    // Items below the floor: they left the box through a wall or the floor.
    int fallenOut = 0;
    // Items that sank more than 3 cm in the half second after the wake-up: they fell asleep
    // before they came to rest (in the air, tilted on an edge, half way down a slope).
    int dropped = 0;
    float deepestDropCm = 0;
};

// Wakes every dynamic body of `bodies` and runs `frame()` for half a second at 60 frames a
// second, then answers what moved.
template <class Frame>
WokenPile WakeAndWatch(const std::vector<physics::Rigidbody*>& bodies, Frame&& frame) {
    WokenPile pile;
    for (physics::Rigidbody* body : bodies) {
        pile.fallenOut += body && body->transform()->position().y < -2.0f;
    }
    std::vector<std::pair<physics::Rigidbody*, engine::Vector3>> before;
    for (physics::Rigidbody* body : bodies) {
        if (body && !body->isKinematic()) before.emplace_back(body, body->transform()->position());
    }
    for (auto& [body, p] : before) body->WakeUp();
    for (int i = 0; i < 30; ++i) frame();
    float deepest = 0;
    for (auto& [body, p] : before) {
        const float drop = p.y - body->transform()->position().y;
        pile.dropped += drop > 0.03f;
        deepest = std::max(deepest, drop);
    }
    pile.deepestDropCm = deepest * 100.0f;
    return pile;
}

}  // namespace pev::bench
