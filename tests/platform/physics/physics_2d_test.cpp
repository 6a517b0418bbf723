/*
 * Checks 2D ray queries and point overlap against box colliders attached to game objects. Each
 * test places boxes through the fixture's helper, then queries through static calls that take no
 * world argument, so the boxes reach the query only by being active in the engine. Results are
 * compared by object name, which makes both the set of hits and their order part of the check.
 */
#include "platform/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider_2d.h"
#include "support/scene_fixture.h"

namespace pev::physics {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class Physics2DTest : public ::testing::Test {
  protected:
    // Size and offset are in the object's local space, so the transform's later scale and rotation
    // apply to both.
    BoxCollider2D* Box(const char* name, Vector3 at, Vector2 size, Vector2 offset = {}) {
        auto* object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetOffset(offset);
        return box;
    }

    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> names;
        for (const auto& hit : hits) names.push_back(hit.collider->gameObject()->name());
        return names;
    }

    test::EngineWorld world;
};

TEST_F(Physics2DTest, AZeroDirectionGivesEveryBoxHoldingThePointInTheOrderTheyBecameActive) {
    Box("Back", {0, 0, 5}, {4, 4});
    auto* middle = Box("Middle", {1, 0, 0}, {2, 2});
    Box("Away", {10, 10, 0}, {1, 1});
    Box("Front", {0, 0, -1}, {1, 1});

    // Middle spans x 0 to 2 and Front reaches 0.5, so both hold the point. Back at z 5 comes
    // before Front at z -1: depth neither filters nor sorts.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.25f, 0.25f}, {0, 0}, 5.0f)),
              (std::vector<std::string>{"Back", "Middle", "Front"}));
    // Re-enabled boxes count from their new activation; disabled ones are not hit.
    middle->SetEnabled(false);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.25f, 0.25f}, {0, 0}, 5.0f)),
              (std::vector<std::string>{"Back", "Front"}));
    middle->SetEnabled(true);
    const auto hits = Physics2D::RaycastAll({0.25f, 0.25f}, {0, 0}, 5.0f);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Back", "Front", "Middle"}));
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_TRUE(Vector2::Approx(hit.point, {0.25f, 0.25f}));
    }
}

TEST_F(Physics2DTest, TheBoxFollowsItsObjectsScaleRotationAndOffset) {
    auto* box = Box("Quest", {2, 0, 0}, {1, 1}, {1, 0});
    box->transform()->SetLocalScale(Vector3{2, 1, 1});
    // Centre at x = 2 + 1 * 2 = 4, half width 1.
    EXPECT_TRUE(box->OverlapPoint({4.9f, 0.4f}));
    EXPECT_FALSE(box->OverlapPoint({5.1f, 0.0f}));
    EXPECT_FALSE(box->OverlapPoint({2.9f, 0.0f}));
    // Turned a quarter about z, the wide side stands upright around the object.
    box->transform()->SetEulerAngles({0, 0, 90});
    // The scaled offset of 2 now points along +y, putting the centre at (2, 2) with x from 1.5 to
    // 2.5 and y from 1 to 3.
    EXPECT_TRUE(box->OverlapPoint({2.0f, 2.9f}));
    EXPECT_FALSE(box->OverlapPoint({4.0f, 0.0f}));
    // Deactivating the object takes it out of the queries.
    box->gameObject()->SetActive(false);
    // This point was inside the box just above, so an empty result can only come from the
    // deactivation.
    EXPECT_TRUE(Physics2D::RaycastAll({2.0f, 2.9f}, {0, 0}, 5.0f).empty());
}

TEST_F(Physics2DTest, ARayGivesTheBoxesOnItsWayNearestFirstAndStopsAtItsDistance) {
    Box("Far", {6, 0, 0}, {1, 1});
    Box("Near", {3, 0, 0}, {1, 1});
    Box("Beyond", {20, 0, 0}, {1, 1});
    Box("Aside", {3, 5, 0}, {1, 1});

    // The direction has length 2, yet distances are in world units: Near's face is at 3 - 0.5 =
    // 2.5. Beyond starts at 19.5, past the limit of 10.
    const auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 10.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
    EXPECT_TRUE(Vector2::Approx(hits[0].point, {2.5f, 0.0f}));
    EXPECT_FLOAT_EQ(hits[1].distance, 5.5f);
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {-1, 0}, 10.0f).empty());
}

TEST_F(Physics2DTest, ADestroyedBoxIsNoLongerHit) {
    auto* box = Box("Gone", {0, 0, 0}, {1, 1});
    engine::Object::Destroy(box->gameObject());
    // The query follows a whole frame, so nothing is claimed about hits between Destroy and the
    // frame's end.
    world.RunFrame();
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 0}, 5.0f).empty());
}

}  // namespace
}  // namespace pev::physics
