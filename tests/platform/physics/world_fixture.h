/*
 * Gives physics tests a fresh world each and short ways to fill and run it. The helpers put their
 * bodies and colliders into the one world member and return handles into it; StepSeconds then
 * advances that world in whole fixed steps.
 */
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace pev::physics::test {

inline float Length(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A world with a 40 x 40 floor whose top is at y = 0.
class WorldTest : public ::testing::Test {
  protected:
    static PhysicsSettings Settings() { return PhysicsSettings{}; }

    ColliderHandle AddFloor(int layer = 0) {
        ColliderDesc floor;
        floor.shape = BoxShape{{}, {40, 1, 40}};
        // Height 1 centred at y = -0.5 spans -1 to 0.
        floor.position = {0, -0.5f, 0};
        floor.layer = layer;
        return world.CreateCollider(floor);
    }

    BodyHandle AddBox(Vector3 position, Vector3 size = {1, 1, 1}, int layer = 0,
                      BodyDesc desc = {}) {
        // Replaces any position already set in desc.
        desc.position = position;
        BodyHandle body = world.CreateBody(desc);
        ColliderDesc collider;
        collider.shape = BoxShape{{}, size};
        collider.layer = layer;
        world.CreateCollider(collider, body);
        return body;
    }

    BodyHandle AddSphere(Vector3 position, float radius, BodyDesc desc = {}) {
        desc.position = position;
        BodyHandle body = world.CreateBody(desc);
        ColliderDesc collider;
        collider.shape = SphereShape{{}, radius};
        world.CreateCollider(collider, body);
        return body;
    }

    void StepSeconds(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest step, so a quotient of 49.99 gives 50
        // steps, not 49.
        int steps = static_cast<int>(seconds / world.fixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) world.Step();
    }

    PhysicsWorld world{Settings()};
};

}  // namespace pev::physics::test
