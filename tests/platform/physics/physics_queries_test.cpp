#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "world_fixture.h"

namespace pev::physics::test {
namespace {

constexpr int kItemLayer = 8;
constexpr int kGroundLayer = 9;

// Three items in a row along +z from the origin, at z = 2, 4 and 6; the middle one lies
// on the ground layer. The items are kinematic so they hold still for the casts.
class CastTest : public WorldTest {
  protected:
    void SetUp() override {
        const int layers[] = {kItemLayer, kGroundLayer, kItemLayer};
        for (int i = 0; i < 3; ++i) {
            BodyHandle body =
                world.CreateBody({.position = {0, 0, 2.0f * (i + 1)}, .isKinematic = true});
            ColliderDesc desc;
            desc.shape = BoxShape{{}, {1, 1, 1}};
            desc.layer = layers[i];
            items[i] = {body, world.CreateCollider(desc, body)};
        }
    }

    struct Item {
        BodyHandle body;
        ColliderHandle collider;
    };
    Item items[3];
};

TEST_F(CastTest, RayTakesTheNearestHitOfItsMaskWithinItsDistance) {
    struct Case {
        std::uint32_t mask;
        float maxDistance;
        int disabled;  // index of an item whose collider is off, or -1
        int expected;  // index of the item hit, or -1
    };
    const Case cases[] = {
        {kAllLayers, kInfinity, -1, 0},
        {LayerBit(kGroundLayer), kInfinity, -1, 1},
        {LayerBit(kItemLayer), kInfinity, 0, 2},
        {LayerBit(kItemLayer) | LayerBit(kGroundLayer), kInfinity, 0, 1},
        {kAllLayers, 1.4f, -1, -1},
        {kAllLayers, 1.6f, -1, 0},
        {LayerBit(3), kInfinity, -1, -1},
        {kAllLayers, 0.0f, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " distance " << c.maxDistance
                                        << " disabled " << c.disabled);
        if (c.disabled >= 0) items[c.disabled].collider.SetEnabled(false);
        WorldHit hit;
        bool found = world.Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected >= 0);
        if (found) {
            const Item& item = items[c.expected];
            EXPECT_EQ(hit.collider, item.collider);
            EXPECT_EQ(hit.rigidbody, item.body);
            float front = 2.0f * (c.expected + 1) - 0.5f;
            EXPECT_NEAR(hit.distance, front, 1e-3f);
            EXPECT_NEAR(hit.point.z, front, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
        }
        if (c.disabled >= 0) items[c.disabled].collider.SetEnabled(true);
    }
}

TEST_F(CastTest, RayAllGivesEveryHitOfTheMaskNearestFirst) {
    std::vector<WorldHit> hits =
        world.RaycastAll({0, 0, -20}, {0, 0, 1}, kInfinity, LayerBit(kItemLayer));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, items[0].collider);
    EXPECT_EQ(hits[1].collider, items[2].collider);
    EXPECT_NEAR(hits[0].distance, 21.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 25.5f, 1e-3f);
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 3.0f).size(), 1u);
}

TEST_F(CastTest, UnlimitedRayFromFarAwayKeepsItsPrecision) {
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, -100000}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, items[0].collider);
    EXPECT_NEAR(hit.distance, 100001.5f, 0.05f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "a zero direction hits nothing";
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, 0, 1}, hit)) << "passes above the items";
}

TEST_F(CastTest, SphereCastFindsAnItemTheRayMisses) {
    // A line 0.65 to the side of the items' centres misses their half-width of 0.5 ...
    WorldHit hit;
    EXPECT_FALSE(world.Raycast({0.65f, 0, -5}, {0, 0, 1}, hit, kInfinity, LayerBit(kItemLayer)));
    // ... but a sphere of radius 0.2 along it touches the first item's side.
    ASSERT_TRUE(
        world.SphereCast({0.65f, 0, -5}, 0.2f, {0, 0, 1}, hit, kInfinity, LayerBit(kItemLayer)));
    EXPECT_EQ(hit.rigidbody, items[0].body);
    // The sphere's centre stops where its edge meets the front face's edge: the corner at
    // (0.5, 1.5) is 0.15 sideways, so the centre is sqrt(0.2^2 - 0.15^2) in front of it.
    EXPECT_NEAR(hit.distance, 5.0f + 1.5f - std::sqrt(0.04f - 0.0225f), 0.04f);
    EXPECT_NEAR(hit.point.x, 0.5f, 0.02f);
    EXPECT_NEAR(hit.point.z, 1.5f, 0.02f);

    std::vector<WorldHit> all = world.SphereCastAll({0.65f, 0, -5}, 0.2f, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider, items[1].collider);
    EXPECT_LT(all[0].distance, all[1].distance);
    EXPECT_FALSE(world.SphereCast({0.65f, 0, -5}, 0.2f, {0, 0, 1}, hit, 5.0f));
}

TEST_F(CastTest, HitOnABodyOfTwoCollidersNamesTheColliderHit) {
    BodyHandle dumbbell = world.CreateBody({.position = {10, 0, 0}, .isKinematic = true});
    ColliderHandle left =
        world.CreateCollider({.shape = SphereShape{{}, 0.5f}, .position = {-1, 0, 0}}, dumbbell);
    ColliderHandle right = world.CreateCollider(
        {.shape = SphereShape{{}, 0.5f}, .position = {1, 0, 0}, .layer = kGroundLayer}, dumbbell);
    EXPECT_NEAR(dumbbell.worldCenterOfMass().x, 10.0f, 1e-4f);
    EXPECT_NEAR(dumbbell.position().x, 10.0f, 1e-4f);

    WorldHit hit;
    ASSERT_TRUE(world.Raycast({11, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, right);
    EXPECT_EQ(hit.rigidbody, dumbbell);
    ASSERT_TRUE(world.Raycast({9, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, left);
    // Each collider's own layer decides, not the body's.
    EXPECT_FALSE(world.Raycast({11, 10, 0}, {0, -1, 0}, hit, kInfinity, LayerBit(0)));
    ASSERT_TRUE(world.Raycast({9, 10, 0}, {0, -1, 0}, hit, kInfinity, LayerBit(0)));
    EXPECT_EQ(hit.collider, left);

    left.SetEnabled(false);
    EXPECT_FALSE(world.Raycast({9, 10, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(world.Raycast({11, 10, 0}, {0, -1, 0}, hit));
}

}  // namespace
}  // namespace pev::physics::test
