#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "support/log_capture.h"
#include "world_fixture.h"

namespace pev::physics::test {
namespace {

TEST_F(WorldTest, DroppedBoxComesToRestOnTheFloorAndSleeps) {
    AddFloor();
    BodyHandle box = AddBox({0, 3, 0});
    int stepsToSleep = 0;
    while (!box.IsSleeping() && stepsToSleep < 500) {
        world.Step();
        ++stepsToSleep;
    }
    EXPECT_TRUE(box.IsSleeping());
    EXPECT_LT(stepsToSleep, 250) << "should settle within five seconds";
    EXPECT_NEAR(box.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box.position().x, 0.0f, 0.01f);
    EXPECT_LT(Length(box.velocity()), 0.01f);
    EXPECT_EQ(world.AwakeBodyCount(), 0u);

    // A push wakes it and it moves again.
    box.AddForce({0, 200, 0}, ForceMode::Impulse);
    EXPECT_FALSE(box.IsSleeping());
    world.Step();
    EXPECT_GT(box.position().y, 0.6f);
}

TEST_F(WorldTest, EachForceModeChangesVelocityByItsRule) {
    struct Case {
        ForceMode mode;
        float atOnce;     // x velocity right after the call
        float afterStep;  // x velocity after one step of 0.02 s
    };
    // Mass 2, a push of 10 along x.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsWorld w;
        BodyDesc desc;
        desc.mass = 2;
        desc.useGravity = false;
        desc.angularDrag = 0;
        BodyHandle body = w.CreateBody(desc);
        w.CreateCollider({SphereShape{{}, 0.5f}}, body);

        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body.velocity().x, c.atOnce, 1e-4f);
        w.Step();
        EXPECT_NEAR(body.velocity().x, c.afterStep, 1e-4f);
        // Forces last one step only.
        w.Step();
        EXPECT_NEAR(body.velocity().x, c.afterStep, 1e-4f);
    }
}

TEST_F(WorldTest, EachTorqueModeChangesSpinByItsRule) {
    // A sphere of mass 2 and radius 0.5 has inertia 0.4 * 2 * 0.25 = 0.2 about any axis.
    struct Case {
        ForceMode mode;
        float afterStep;
    };
    const Case cases[] = {
        {ForceMode::Force, 1.0f / 0.2f * 0.02f},
        {ForceMode::Acceleration, 1.0f * 0.02f},
        {ForceMode::Impulse, 1.0f / 0.2f},
        {ForceMode::VelocityChange, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsWorld w;
        BodyDesc desc;
        desc.mass = 2;
        desc.useGravity = false;
        desc.angularDrag = 0;
        BodyHandle body = w.CreateBody(desc);
        w.CreateCollider({SphereShape{{}, 0.5f}}, body);
        body.AddTorque({0, 0, 1}, c.mode);
        w.Step();
        EXPECT_NEAR(body.angularVelocity().z, c.afterStep, 1e-3f);
        EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-5f);
    }
}

TEST_F(WorldTest, DragSlowsByItsFactorPerStep) {
    BodyDesc desc;
    desc.useGravity = false;
    desc.drag = 1.0f;
    BodyHandle body = AddSphere({}, 0.5f, desc);
    body.SetVelocity({10, 0, 0});
    world.Step();
    EXPECT_NEAR(body.velocity().x, 10.0f * (1 - 1.0f * 0.02f), 1e-3f);
    // A drag above 1 / step stops the body in one step.
    body.SetDrag(100.0f);
    world.Step();
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
}

TEST_F(WorldTest, KinematicBodyDoesNotFallButFollowsItsMovesAndPushes) {
    AddFloor();
    BodyDesc kinematic;
    kinematic.isKinematic = true;
    BodyHandle pusher = AddBox({-3, 0.5f, 0}, {1, 1, 1}, 0, kinematic);
    BodyHandle hovering = AddBox({5, 4, 8}, {1, 1, 1}, 0, kinematic);
    BodyHandle crate = AddBox({0, 0.5f, 0});
    StepSeconds(1.0f);
    EXPECT_NEAR(hovering.position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(crate.position().x, 0.0f, 0.01f);

    // Sweep the pusher through the crate's place at 4 m/s.
    for (int i = 1; i <= 100; ++i) {
        pusher.MovePosition({-3.0f + 0.08f * i, 0.5f, 0});
        world.Step();
        EXPECT_NEAR(pusher.position().x, -3.0f + 0.08f * i, 1e-4f)
            << "a kinematic body is never pushed back";
    }
    EXPECT_GT(crate.position().x, 5.0f - 0.5f) << "the crate is pushed ahead of the pusher";
    EXPECT_NEAR(pusher.position().y, 0.5f, 1e-5f);

    // Let go, it falls.
    hovering.SetIsKinematic(false);
    StepSeconds(2.0f);
    EXPECT_NEAR(hovering.position().y, 0.5f, 0.05f);
}

TEST_F(WorldTest, KinematicBodyAtRestLetsWhatLiesOnItSleep) {
    BodyDesc kinematic;
    kinematic.isKinematic = true;
    AddBox({0, -0.5f, 0}, {10, 1, 10}, 0, kinematic);
    BodyHandle box = AddBox({0, 1, 0});
    StepSeconds(5.0f);
    EXPECT_TRUE(box.IsSleeping());
}

TEST_F(WorldTest, ConstraintsFreezeTheirAxes) {
    BodyDesc desc;
    desc.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    BodyHandle body = AddBox({0, 3, 0}, {1, 1, 1}, 0, desc);
    body.AddForce({5, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 10}, ForceMode::VelocityChange);
    StepSeconds(1.0f);
    EXPECT_NEAR(body.position().y, 3.0f, 1e-5f);
    EXPECT_GT(body.position().x, 4.0f);
    EXPECT_NEAR(Length(body.angularVelocity()), 0.0f, 1e-6f);

    body.SetConstraints(RigidbodyConstraints::None);
    StepSeconds(0.5f);
    EXPECT_LT(body.position().y, 2.0f);
}

TEST_F(WorldTest, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
    BodyDesc floating;
    floating.useGravity = false;
    BodyHandle still = AddSphere({0, 10, 0}, 0.5f, floating);
    BodyHandle falling = AddSphere({5, 10, 0}, 0.5f);
    world.Step();
    EXPECT_FLOAT_EQ(still.position().y, 10.0f);
    EXPECT_NEAR(falling.velocity().y, -9.81f * 0.02f, 1e-4f);

    world.SetGravity({0, 0, 0});
    Vector3 v = falling.velocity();
    world.Step();
    EXPECT_NEAR(falling.velocity().y, v.y, 1e-5f);
    still.SetUseGravity(true);
    world.SetGravity({0, -1, 0});
    world.Step();
    EXPECT_NEAR(still.velocity().y, -0.02f, 1e-4f);
}

TEST_F(WorldTest, DestroyedBodyReadsAsNullAndLeavesItsColliderBehind) {
    AddFloor();
    BodyHandle body = world.CreateBody({.position = {0, 5, 0}});
    ColliderHandle collider = world.CreateCollider({BoxShape{}}, body);
    BodyHandle copy = body;
    EXPECT_EQ(collider.attachedRigidbody(), body);

    world.DestroyBody(body);
    EXPECT_FALSE(body.IsValid());
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy, BodyHandle{});
    EXPECT_EQ(copy.position().y, 0.0f);
    copy.AddForce({1, 0, 0});  // harmless
    world.DestroyBody(copy);   // harmless

    ASSERT_TRUE(collider.IsValid());
    EXPECT_FALSE(collider.attachedRigidbody());
    StepSeconds(0.5f);
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, collider) << "the collider stays, static, where the body was";
    EXPECT_NEAR(hit.point.y, 5.5f, 0.01f);

    world.DestroyCollider(collider);
    EXPECT_FALSE(collider.IsValid());
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST(PhysicsWorldLifetime, HandlesReadAsNullOnceTheWorldIsGone) {
    BodyHandle body;
    ColliderHandle collider;
    {
        PhysicsWorld world;
        body = world.CreateBody({});
        collider = world.CreateCollider({SphereShape{}}, body);
        ASSERT_TRUE(body && collider);
    }
    EXPECT_FALSE(body);
    EXPECT_FALSE(collider);
    collider.SetEnabled(false);
    body.SetIsKinematic(true);
}

TEST_F(WorldTest, ItemsSpawnedAtOnePointArePushedApartIntoAPile) {
    AddFloor();
    std::vector<BodyHandle> items;
    for (int i = 0; i < 20; ++i) {
        items.push_back(AddBox({0, 2, 0}, {0.8f, 0.8f, 0.8f}));
        world.Step();
        world.Step();
    }
    StepSeconds(4.0f);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Vector3 p = items[i].position();
        EXPECT_GT(p.y, 0.3f) << "item " << i << " sank into the floor";
        EXPECT_LT(std::fabs(p.x) + std::fabs(p.z), 15.0f) << "item " << i << " was flung away";
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(Length(p - items[j].position()), 0.6f)
                << "items " << i << " and " << j << " overlap";
        }
    }
}

// Items must not fall asleep while still on their way down: once the pile sleeps, each
// item is where it would stay if it were awake. Woken, nothing drops (an item frozen in the
// air, on an edge or half way down a slope would). With friction directions that followed
// each contact's slip, one item of one pile dropped 3-5 cm.
TEST(PileTest, ASleepingPileRestsWhereItWouldStayAwake) {
    std::vector<Vector3> hull;
    for (int i = 0; i < 8; ++i)
        hull.push_back({i & 1 ? 0.3f : -0.3f, i & 2 ? 0.5f : 0.0f, i & 4 ? 0.2f : -0.2f});
    const ColliderShape shapes[] = {BoxShape{{}, {0.6f, 0.6f, 0.6f}}, SphereShape{{}, 0.3f},
                                    CapsuleShape{{}, 0.2f, 0.8f, 0}, ConvexHullShape{hull}};
    const Vector3 spawns[] = {{-1, 3, -1}, {1, 3, -1}, {-1, 3, 1}, {1, 3, 1}};
    // Piles differ by the items' start rotations (degrees per item about x and y).
    const Vector3 turns[] = {{37, 53, 0}, {71, 19, 0}, {13, 97, 0}, {59, 41, 0}};
    for (Vector3 turn : turns) {
        SCOPED_TRACE(turn.x);
        PhysicsWorld world;
        world.CreateCollider({.shape = BoxShape{{}, {40, 1, 40}}, .position = {0, -0.5f, 0}});
        for (Vector3 centre : {Vector3{-2.5f, 2, 0}, Vector3{2.5f, 2, 0}, Vector3{0, 2, -2.5f},
                               Vector3{0, 2, 2.5f}}) {
            const Vector3 size{centre.x == 0 ? 6.0f : 1.0f, 4, centre.z == 0 ? 6.0f : 1.0f};
            world.CreateCollider({.shape = BoxShape{{}, size}, .position = centre});
        }
        std::vector<BodyHandle> items;
        for (int i = 0; i < 48; ++i) {
            BodyHandle item = world.CreateBody(
                {.position = spawns[i % 4], .rotation = Quaternion::Euler(turn * float(i))});
            world.CreateCollider({.shape = shapes[(i / 4) % 4]}, item);
            items.push_back(item);
            world.Step();
        }
        int steps = 0;
        while (world.AwakeBodyCount() > 0 && steps < 1500) {
            world.Step();
            ++steps;
        }
        ASSERT_EQ(world.AwakeBodyCount(), 0u) << "the pile should sleep within 30 s";

        std::vector<Vector3> asleep;
        for (BodyHandle& item : items) {
            asleep.push_back(item.position());
            item.WakeUp();
        }
        for (int i = 0; i < 25; ++i) world.Step();  // half a second
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_LT(asleep[i].y - items[i].position().y, 0.03f)
                << "item " << i << " fell asleep mid-fall";
        }
    }
}

// Slow is not at rest: an item slowed by its drag to a crawl falls all the way down before it
// sleeps, and one at the top of its throw does not stop there. Each is slower than the sleep
// speeds for longer than the sleep time while nothing carries it.
TEST(PileTest, ASlowItemSleepsOnlyWhenCarried) {
    struct Case {
        const char* name;
        float drag;
        Vector3 throwSpeed;
        float gravity;
    };
    const Case cases[] = {
        {"a crawl down through thick drag", 40.0f, {}, -9.81f},
        {"the top of a throw in weak gravity", 0.0f, {0, 1.2f, 0}, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsSettings settings;
        settings.gravity = {0, c.gravity, 0};
        PhysicsWorld world(settings);
        world.CreateCollider({.shape = BoxShape{{}, {40, 1, 40}}, .position = {0, -0.5f, 0}});
        BodyHandle item = world.CreateBody({.position = {0, 2.3f, 0}, .drag = c.drag});
        world.CreateCollider({.shape = BoxShape{{}, {0.6f, 0.6f, 0.6f}}}, item);
        item.SetVelocity(c.throwSpeed);
        int steps = 0;
        while (world.AwakeBodyCount() > 0 && steps < 3000) {
            world.Step();
            ++steps;
        }
        ASSERT_EQ(world.AwakeBodyCount(), 0u);
        EXPECT_NEAR(item.position().y, 0.3f, 0.02f) << "it fell asleep before it landed";
    }
}

// What cannot fall needs no carrying: an item without gravity or with its fall frozen sleeps
// where it floats instead of keeping its group awake.
TEST(PileTest, AnItemThatCannotFallSleepsInTheAir) {
    PhysicsWorld world;
    BodyHandle weightless = world.CreateBody({.position = {0, 2, 0}, .useGravity = false});
    BodyHandle frozen = world.CreateBody(
        {.position = {3, 2, 0}, .constraints = RigidbodyConstraints::FreezePositionY});
    for (BodyHandle* item : {&weightless, &frozen})
        world.CreateCollider({.shape = BoxShape{{}, {0.6f, 0.6f, 0.6f}}}, *item);
    for (int i = 0; i < 50 && world.AwakeBodyCount() > 0; ++i) world.Step();
    EXPECT_EQ(world.AwakeBodyCount(), 0u);
}

// A stack of boxes kept awake stays where it stands: rolling resistance between boxes, or
// friction along the slip alone, made such a stack drift 8-18 cm in ten seconds.
TEST(PileTest, AStackOfBoxesKeptAwakeStaysPut) {
    PhysicsSettings neverSleeps;
    neverSleeps.sleepLinearVelocity = 0;
    neverSleeps.sleepAngularVelocity = 0;
    PhysicsWorld world(neverSleeps);
    world.CreateCollider({.shape = BoxShape{{}, {40, 1, 40}}, .position = {0, -0.5f, 0}});
    std::vector<BodyHandle> stack;
    for (int j = 0; j < 3; ++j) {
        // Each a little off the one below and turned against it.
        stack.push_back(
            world.CreateBody({.position = {0.05f * j, 0.5f + 0.7f * j, 0.03f * j},
                              .rotation = Quaternion::Euler({3.0f * j, 10.0f * j, 0})}));
        world.CreateCollider({.shape = BoxShape{{}, {0.6f, 0.6f, 0.6f}}}, stack.back());
    }
    for (int i = 0; i < 150; ++i) world.Step();  // landed and settled
    std::vector<Vector3> rest;
    for (BodyHandle& item : stack) rest.push_back(item.position());
    for (int i = 0; i < 500; ++i) world.Step();  // ten seconds awake
    for (std::size_t j = 0; j < stack.size(); ++j) {
        EXPECT_LT(Length(stack[j].position() - rest[j]), 0.01f) << "box " << j << " drifted";
    }
}

TEST_F(WorldTest, BadValuesAreReportedAndReplacedBySafeOnes) {
    pev::test::LogCapture log;
    BodyHandle weightless = world.CreateBody({.mass = 0.0f});
    EXPECT_EQ(weightless.mass(), 1.0f);
    BodyHandle nan = world.CreateBody({.mass = std::nanf("")});
    EXPECT_EQ(nan.mass(), 1.0f);
    nan.SetMass(-3.0f);
    EXPECT_EQ(nan.mass(), 1.0f);
    ColliderHandle offLayer = world.CreateCollider({.shape = BoxShape{}, .layer = 40});
    EXPECT_EQ(offLayer.layer(), 0);
    world.SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(world.fixedDeltaTime(), 0.02f);
    world.Simulate(-1.0f);
    ColliderHandle empty = world.CreateCollider({.shape = ConvexHullShape{}});
    EXPECT_TRUE(empty.IsValid());
    EXPECT_EQ(log.Count(engine::LogType::Error), 7);
    EXPECT_TRUE(log.Contains("mass 0 is not positive"));
    EXPECT_TRUE(log.Contains("layer 40"));
    EXPECT_TRUE(log.Contains("Convex collider has no points"));
}

}  // namespace
}  // namespace pev::physics::test
