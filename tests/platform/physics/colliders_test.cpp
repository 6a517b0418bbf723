#include <optional>

#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "support/log_capture.h"
#include "world_fixture.h"

namespace pev::physics::test {
namespace {

using Combine = PhysicMaterialCombine;

TEST(PhysicMaterialTest, CombineUsesTheStrongerModeOfTheTwo) {
    struct Case {
        Combine a;
        Combine b;
        float expected;  // for values 0.2 and 0.8
    };
    const Case cases[] = {
        {Combine::Average, Combine::Average, 0.5f},   {Combine::Minimum, Combine::Average, 0.2f},
        {Combine::Average, Combine::Multiply, 0.16f}, {Combine::Minimum, Combine::Multiply, 0.16f},
        {Combine::Maximum, Combine::Minimum, 0.8f},   {Combine::Multiply, Combine::Maximum, 0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MaterialProperties::Combine(0.2f, c.a, 0.8f, c.b), c.expected);
        EXPECT_FLOAT_EQ(MaterialProperties::Combine(0.8f, c.b, 0.2f, c.a), c.expected);
    }
}

TEST_F(WorldTest, FrictionDecidesHowFarASlidingBoxGoesAndResetBringsItBack) {
    AddFloor();
    const MaterialProperties noFriction{0.0f, 0.0f, 0.0f, Combine::Minimum, Combine::Average};
    BodyHandle slippery = AddBox({-5, 0.5f, -5});
    BodyHandle rough = AddBox({-5, 0.5f, 5});
    world.Step();
    ColliderHandle slipperyCollider = world.RaycastAll({-5, 5, -5}, {0, -1, 0})[0].collider;
    slipperyCollider.SetMaterial(noFriction);
    slippery.SetVelocity({5, 0, 0});
    rough.SetVelocity({5, 0, 0});
    StepSeconds(1.0f);
    EXPECT_NEAR(slippery.velocity().x, 5.0f, 0.1f);
    EXPECT_GT(slippery.position().x, -0.2f);
    // Default friction 0.6 stops it within v^2 / (2 * 0.6 * g) = 2.1 m.
    EXPECT_LT(rough.velocity().x, 0.05f);
    EXPECT_NEAR(rough.position().x, -5.0f + 2.1f, 0.4f);

    slipperyCollider.SetMaterial(std::nullopt);
    StepSeconds(1.0f);
    EXPECT_LT(slippery.velocity().x, 0.05f);
}

TEST_F(WorldTest, BouncinessDecidesHowHighADroppedBallComesBack) {
    ColliderHandle floor = AddFloor();
    const MaterialProperties bouncy{0.6f, 0.6f, 0.9f, Combine::Average, Combine::Maximum};
    auto peakAfterFirstBounce = [&](std::optional<MaterialProperties> material) {
        floor.SetMaterial(material);
        BodyHandle ball = AddSphere({0, 5, 0}, 0.5f);
        float peak = 0.0f;
        bool bounced = false;
        for (int i = 0; i < 200; ++i) {
            world.Step();
            if (ball.velocity().y > 0.5f) bounced = true;
            if (bounced) peak = std::max(peak, ball.position().y);
        }
        world.DestroyBody(ball);
        return peak;
    };
    // Falling 4.5 m and keeping 90 % of the speed climbs back about 0.81 * 4.5 = 3.6 m.
    EXPECT_GT(peakAfterFirstBounce(bouncy), 0.5f + 3.0f);
    EXPECT_LT(peakAfterFirstBounce(std::nullopt), 0.6f);
}

TEST_F(WorldTest, LayersThatDoNotCollidePassThrough) {
    AddFloor(2);
    world.IgnoreLayerCollision(2, 5);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(5, 2));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(2, 2));
    BodyHandle ghost = AddBox({-2, 1, 0}, {1, 1, 1}, 5);
    BodyHandle solid = AddBox({2, 1, 0}, {1, 1, 1}, 0);
    StepSeconds(1.0f);
    EXPECT_LT(ghost.position().y, -1.0f);
    EXPECT_NEAR(solid.position().y, 0.5f, 0.05f);

    // Collision is back on: a ghost dropped now lands.
    world.IgnoreLayerCollision(2, 5, false);
    ghost.SetPosition({-2, 1, 0});
    ghost.SetVelocity({0, 0, 0});
    StepSeconds(1.0f);
    EXPECT_NEAR(ghost.position().y, 0.5f, 0.05f);
}

TEST_F(WorldTest, DisabledColliderNeitherCollidesNorIsHit) {
    AddFloor();
    BodyHandle lower = AddBox({0, 0.5f, 0});
    BodyHandle upper = AddBox({0, 1.5f, 0});
    StepSeconds(0.5f);
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit));
    ColliderHandle lowerCollider = world.RaycastAll({0, 5, 0}, {0, -1, 0})[1].collider;
    ASSERT_EQ(lowerCollider.attachedRigidbody(), lower);

    // An item on its way to the bar: collider off, kinematic.
    lowerCollider.SetEnabled(false);
    lower.SetIsKinematic(true);
    StepSeconds(1.0f);
    EXPECT_NEAR(upper.position().y, 0.5f, 0.05f) << "the item above falls through the place";
    EXPECT_NEAR(lower.position().y, 0.5f, 1e-4f);
    std::vector<WorldHit> hits = world.RaycastAll({0, 5, 0}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].rigidbody, upper);
    EXPECT_FALSE(hits[1].rigidbody) << "the floor";

    // Back to the board.
    lower.SetPosition({3, 2, 0});
    lowerCollider.SetEnabled(true);
    lower.SetIsKinematic(false);
    StepSeconds(1.5f);
    EXPECT_NEAR(lower.position().y, 0.5f, 0.05f);
}

TEST_F(WorldTest, MovingAStaticWallWakesAndPushesWhatIsAroundIt) {
    ColliderHandle floor = AddFloor();
    BodyHandle box = AddBox({0, 0.5f, 0});
    StepSeconds(4.0f);
    ASSERT_TRUE(box.IsSleeping());

    floor.SetPose({0, -2.5f, 0}, {});
    EXPECT_FALSE(box.IsSleeping());
    StepSeconds(1.5f);
    EXPECT_NEAR(box.position().y, -1.5f, 0.05f);

    // A parent scaled up (a tablet) scales the wall's shape too.
    floor.SetScale({1.0f, 3.0f, 1.0f});
    StepSeconds(1.5f);
    EXPECT_NEAR(box.position().y, -1.0f + 0.5f, 0.1f);
}

TEST_F(WorldTest, ShapesRestAtTheirOwnHeight) {
    AddFloor();
    struct Case {
        const char* name;
        ColliderDesc collider;
        float restingY;  // of the body's origin
        float maxSpeed;  // a round body may keep rolling slowly: only angular drag stops it
        bool flat;       // lies on a face, not frozen tilted on an edge
    };
    std::vector<Vector3> cubeCorners;
    for (int i = 0; i < 8; ++i)
        cubeCorners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 1.0f : 0.0f, i & 4 ? 0.5f : -0.5f});
    cubeCorners.push_back({0, 0.5f, 0});  // an inner point is dropped
    const Case cases[] = {
        {"box", {.shape = BoxShape{{0, 0.5f, 0}, {1, 1, 1}}}, 0.0f, 0.01f, true},
        {"sphere", {.shape = SphereShape{{}, 0.3f}}, 0.3f, 0.2f, false},
        {"lying capsule", {.shape = CapsuleShape{{}, 0.25f, 2.0f, 0}}, 0.25f, 0.2f, false},
        // A hull whose mesh origin is at its base, as item meshes often are; its hull margin
        // lifts it a little.
        {"hull", {.shape = ConvexHullShape{cubeCorners}}, 0.02f, 0.01f, true},
        {"scaled box",
         {.shape = BoxShape{{}, {1, 1, 1}}, .scale = {2, 0.5f, 2}},
         0.25f,
         0.01f,
         true},
    };
    float x = -10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyHandle body = world.CreateBody({.position = {x += 4, 2, 0}});
        world.CreateCollider(c.collider, body);
        StepSeconds(3.0f);
        EXPECT_NEAR(body.position().y, c.restingY, 0.03f);
        EXPECT_LT(Length(body.velocity()), c.maxSpeed);
        EXPECT_NEAR(body.velocity().y, 0.0f, 0.01f);
        if (c.flat) {
            // The body's up axis stays within about 2 degrees of vertical.
            const Quaternion q = body.rotation();
            EXPECT_GT(1.0f - 2.0f * (q.x * q.x + q.z * q.z), 0.9994f);
        }
    }
}

// Balls and boxes meet in a closed-form test of their own; a ball created with its centre
// inside a box (items are spawned into one another) must still be pushed out.
TEST_F(WorldTest, ABallCreatedInsideABoxIsPushedOut) {
    AddFloor();
    // Nearest the top of a static block 2 m high: it ends lying on the block.
    ColliderDesc block;
    block.shape = BoxShape{{}, {2, 2, 2}};
    block.position = {-4, 1, 0};
    world.CreateCollider(block);
    BodyHandle onBlock = AddSphere({-4, 1.7f, 0}, 0.3f);
    // In the middle of a crate on the floor: the two end apart, neither under the floor.
    BodyHandle crate = AddBox({4, 0.5f, 0});
    BodyHandle inCrate = AddSphere({4, 0.5f, 0}, 0.3f);
    StepSeconds(3.0f);
    EXPECT_NEAR(onBlock.position().y, 2.3f, 0.03f);
    EXPECT_LT(std::fabs(onBlock.position().x + 4), 1.0f) << "the ball left the block's top";
    EXPECT_GT(Length(inCrate.position() - crate.position()), 0.5f + 0.3f - 0.03f)
        << "the ball is still inside the crate";
    EXPECT_GT(inCrate.position().y, 0.3f - 0.03f);
    EXPECT_GT(crate.position().y, 0.5f - 0.03f);
}

}  // namespace
}  // namespace pev::physics::test
