/*
 * Tests the physics components on game objects inside a running frame loop. The fixture attaches a
 * PhysicsSystem to the engine's loop; a test then builds objects from a Rigidbody and colliders,
 * runs frames, and reads the result from transforms, bodies and casts. Poses travel both ways: a
 * simulated body writes its object's transform, while a transform moved by code carries the body
 * or static collider along. The later tests cover scene unloading, objects made from templates,
 * meshes that get their points late, components with no system attached, and sleeping items that
 * lose their support.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/asset_library.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::physics {
namespace {

using engine::GameObject;
using engine::Ray;

// Items and ground are on separate layers, so a cast can be masked to one of them. The JSON
// template further down writes the item layer as a plain 8, so the two numbers have to stay in
// step.
constexpr int kItemLayer = 8;
constexpr int kGroundLayer = 9;

// The app's frame loop at 60 frames a second with 50 fixed steps a second, and physics.
class PhysicsScene : public ::testing::Test {
  protected:
    // Attached before a test adds its first component; a Rigidbody or collider added with no
    // system running gets no body and logs a message instead.
    PhysicsScene() { physics.AttachTo(engine.App().Loop(), engine.Runtime()); }

    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0. An item with a
    // default unit box therefore rests with its centre at y = 0.5, the height most tests here look
    // for.
    GameObject* Floor() {
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(kGroundLayer);
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        return floor;
    }

    // The layer and position are set before the components are added, so the body and its collider
    // start out with both.
    GameObject* Item(Vector3 at, const char* name = "Item") {
        GameObject* item = GameObject::Create(name);
        item->SetLayer(kItemLayer);
        item->transform()->SetPosition(at);
        item->AddComponent<Rigidbody>();
        item->AddComponent<BoxCollider>();
        return item;
    }

    void RunSeconds(double seconds) { engine.RunSeconds(seconds); }

    // Declared before physics, so it is destroyed after it: the loop that physics is attached to
    // outlives the system.
    test::EngineWorld engine;
    PhysicsSystem physics;
};

TEST_F(PhysicsScene, DroppedItemFallsOntoTheFloorAndItsTransformFollows) {
    Floor();
    GameObject* item = Item({0, 3, 0});
    auto* body = item->GetComponent<Rigidbody>();
    ASSERT_TRUE(body->body());
    RunSeconds(0.5);
    // Free fall covers 0.5 * 9.81 * 0.25 = 1.23 m in half a second. With 0.2 in place of 0.25 the
    // test asks for only 0.98 m, which leaves room for a fixed step or two that has not run yet.
    EXPECT_LT(item->transform()->position().y, 3.0f - 0.5f * 9.81f * 0.2f) << "falling by now";
    EXPECT_NEAR(item->transform()->position().y, body->position().y, 1e-5f);
    // The remaining drop takes well under a second; the rest of the time lets the item settle and
    // fall asleep.
    RunSeconds(4.0);
    EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.03f);
    EXPECT_TRUE(body->IsSleeping());
    // The floor and the item are in the same scene and share one world.
    EXPECT_EQ(physics.WorldCount(), 1u);
}

TEST_F(PhysicsScene, ItemUnderAParentWritesItsLocalPose) {
    Floor();
    GameObject* parent = GameObject::Create("LevelItems");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* item = Item({10, 2, 0});
    // Parented after it was placed: the item keeps its world position (10, 2, 0), which is (0, 2,
    // 0) seen from the parent.
    item->transform()->SetParent(parent->transform());
    RunSeconds(3.0);
    EXPECT_NEAR(item->transform()->position().x, 10.0f, 0.02f);
    EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.03f);
    // The parent stands at height 0 and is turned only about y, so local and world height are
    // equal.
    EXPECT_NEAR(item->transform()->localPosition().y, 0.5f, 0.03f);
}

TEST_F(PhysicsScene, KinematicItemFollowsItsTransformAndPushes) {
    Floor();
    GameObject* pusher = Item({-3, 0.5f, 0}, "Pusher");
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* crate = Item({0, 0.5f, 0}, "Crate");
    GameObject* hovering = Item({0, 4, 6}, "Hovering");
    hovering->GetComponent<Rigidbody>()->SetIsKinematic(true);
    RunSeconds(1.0);
    // Kinematic and never moved, so gravity must not touch it: the height is compared without the
    // tolerance used for simulated items.
    EXPECT_FLOAT_EQ(hovering->transform()->position().y, 4.0f);

    // Moved like a tween: a little every frame, 3 m/s.
    for (int frame = 1; frame <= 120; ++frame) {
        pusher->transform()->SetPosition({-3.0f + 0.05f * frame, 0.5f, 0});
        engine.RunFrame();
    }
    // -3 + 0.05 * 120 = 3. The simulation must not push a kinematic item's transform off the value
    // that code gave it.
    EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->position().x, 3.0f, 1e-3f);
    // The crate started at x = 0 and would still be there if the pusher had passed through it.
    // With two unit boxes face to face its centre is about 1 m ahead of the pusher's.
    EXPECT_GT(crate->transform()->position().x, 3.0f) << "pushed along ahead of the pusher";
}

TEST_F(PhysicsScene, TransformMovedByCodeTeleportsASleepingItem) {
    Floor();
    GameObject* item = Item({0, 0.5f, 0});
    RunSeconds(3.0);
    ASSERT_TRUE(item->GetComponent<Rigidbody>()->IsSleeping());
    // The write has to move the body and also wake it; a body left asleep would hang at y = 3. The
    // 2.5 m drop takes about 0.7 s of the 2 s that follow.
    item->transform()->SetPosition({5, 3, 0});
    RunSeconds(2.0);
    EXPECT_NEAR(item->transform()->position().x, 5.0f, 0.01f);
    EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsScene, RaycastNamesTheColliderItsBodyAndTheBodysObject) {
    Floor();
    GameObject* item = GameObject::Create("Lamp");
    item->SetLayer(kItemLayer);
    item->transform()->SetPosition({0, 0, 5});
    auto* body = item->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    // The collider is on a child with no Rigidbody of its own, so it belongs to the body on the
    // parent.
    GameObject* shade = GameObject::Create("Shade", item->transform());
    shade->SetLayer(kItemLayer);
    shade->transform()->SetLocalPosition({0, 2, 0});
    auto* shadeCollider = shade->AddComponent<SphereCollider>();
    shadeCollider->SetRadius(0.5f);
    engine.RunFrame();

    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Ray({0, 10, 5}, {0, -1, 0}), hit, kInfinity, LayerBit(kItemLayer)));
    EXPECT_EQ(hit.collider.Get(), shadeCollider);
    EXPECT_EQ(hit.rigidbody.Get(), body);
    // The hit reports the transform of the body's object, the lamp, and not that of the shade
    // which carries the collider.
    EXPECT_EQ(hit.transform(), item->transform());
    EXPECT_EQ(shadeCollider->attachedRigidbody(), body);
    // The sphere's centre is at y = 2 and its radius is 0.5, so the ray from y = 10 meets it at
    // 2.5 after 7.5 m.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    ASSERT_TRUE(
        Physics::Raycast(Ray({0, 10, 5}, {0, -1, 0}), hit, kInfinity, LayerBit(kGroundLayer)));
    // The ground mask lets the same ray pass through the shade. The floor has no body, so
    // rigidbody is empty and the transform is that of the collider's own object.
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(hit.transform()->gameObject()->name(), "Floor");

    // Moving the body moves its child's collider with it.
    item->transform()->SetPosition({3, 0, 5});
    // One frame of 1/60 s can pass without a fixed step of 1/50 s; three frames last 0.05 s and
    // hold at least two steps.
    engine.RunFrames(3);
    EXPECT_FALSE(
        Physics::Raycast(Ray({0, 10, 5}, {0, -1, 0}), hit, kInfinity, LayerBit(kItemLayer)));
    EXPECT_TRUE(
        Physics::Raycast(Ray({3, 10, 5}, {0, -1, 0}), hit, kInfinity, LayerBit(kItemLayer)));
}

TEST_F(PhysicsScene, SphereCastPicksAThinItemTheRayMisses) {
    GameObject* pencil = GameObject::Create("Pencil");
    pencil->SetLayer(kItemLayer);
    pencil->transform()->SetPosition({0.2f, 0, 0});  // its surface is 0.15 from the ray
    pencil->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* capsule = pencil->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.05f);
    capsule->SetHeight(2.0f);
    // Direction 2 lays the capsule along z, past the ray. Along x it would reach from about -0.8
    // to 1.2 and the ray at x = 0 would hit it.
    capsule->SetDirection(2);
    engine.RunFrame();
    Ray fromCamera({0, 10, 0}, {0, -1, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(fromCamera, hit, kInfinity, LayerBit(kItemLayer)));
    // The sphere's radius of 0.2 is more than the 0.15 gap, so the cast touches what the plain ray
    // missed.
    ASSERT_TRUE(Physics::SphereCast(fromCamera, 0.2f, hit, kInfinity, LayerBit(kItemLayer)));
    EXPECT_EQ(hit.rigidbody.Get(), pencil->GetComponent<Rigidbody>());
}

TEST_F(PhysicsScene, ColliderSwitchedOffOrObjectDeactivatedIsNotHit) {
    Floor();
    GameObject* item = Item({0, 0.5f, 0});
    auto* collider = item->GetComponent<BoxCollider>();
    engine.RunFrame();
    Ray down({0, 10, 0}, {0, -1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, kInfinity, LayerBit(kItemLayer)));

    // In flight to the bar: collider off, kinematic.
    collider->SetEnabled(false);
    item->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // No frame runs between the switch and the cast, so disabling has to take the shape out of the
    // world at once.
    EXPECT_FALSE(Physics::Raycast(down, hit, kInfinity, LayerBit(kItemLayer)));
    EXPECT_FALSE(collider->handle());

    // Back on the board.
    collider->SetEnabled(true);
    item->GetComponent<Rigidbody>()->SetIsKinematic(false);
    ASSERT_TRUE(Physics::Raycast(down, hit, kInfinity, LayerBit(kItemLayer)));
    EXPECT_EQ(hit.rigidbody.Get(), item->GetComponent<Rigidbody>());

    item->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(down, hit, kInfinity, LayerBit(kItemLayer)));
    // Deactivating also removes the body from the world. The transform is then moved while there
    // is no body, and the one made on activation has to start from that new place, (4, 2, 0),
    // before it falls.
    EXPECT_FALSE(item->GetComponent<Rigidbody>()->body());
    item->transform()->SetPosition({4, 2, 0});
    item->SetActive(true);
    RunSeconds(2.0);
    EXPECT_NEAR(item->transform()->position().x, 4.0f, 0.01f);
    EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsScene, RigidbodyAddedLaterTakesTheCollidersAlreadyThere) {
    Floor();
    GameObject* item = GameObject::Create("Late");
    item->transform()->SetPosition({0, 3, 0});
    auto* collider = item->AddComponent<BoxCollider>();
    engine.RunFrame();
    // Without a Rigidbody the collider is static, so the frame just run has not made it fall.
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    auto* body = item->AddComponent<Rigidbody>();
    // The new body takes over the existing collider as it is added, with no frame in between.
    EXPECT_EQ(collider->attachedRigidbody(), body);
    RunSeconds(2.0);
    EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.03f);

    // Without its body the collider stays, static, where the item lies.
    engine::Object::Destroy(body);
    // Frames run before the check, so the destruction need not take effect within the Destroy
    // call.
    RunSeconds(0.1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    // The item lies on the floor, so it must be the first thing hit from above. Had its collider
    // gone along with the body, the ray would report the floor.
    EXPECT_EQ(hit.collider.Get(), collider);
}

// Pushes every fixed step, as a stirring booster does.
class Stirrer : public engine::Behaviour {
  public:
    // Not owned, and used without a null check, so it must be set before the first fixed step.
    Rigidbody* target = nullptr;
    // Lets the test make sure that exactly one step ran before it compares velocities.
    int steps = 0;

  protected:
    void FixedUpdate() override {
        target->AddForce({10, 0, 0}, ForceMode::Force);
        ++steps;
    }
};

TEST_F(PhysicsScene, ForcesAddedInFixedUpdateActInThatStep) {
    GameObject* item = Item({0, 0, 0});
    auto* body = item->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    auto* stirrer = GameObject::Create("Mix")->AddComponent<Stirrer>();
    stirrer->target = body;
    // Step and frame are both 0.02 s here, so each frame runs one fixed step and the velocity can
    // be worked out exactly.
    engine.App().Time().SetFixedDeltaTime(0.02f);
    engine.RunFrame(0.02);
    ASSERT_EQ(stirrer->steps, 1);
    // Force / mass * step = 10 / 2 * 0.02 = 0.1 m/s. A force that acted only in the next step
    // would leave the velocity at 0 here.
    EXPECT_NEAR(body->velocity().x, 10.0f / 2.0f * 0.02f, 1e-4f);
    engine.App().RunFrames(9, 0.02);
    // Ten steps of 0.1 m/s make 1 m/s. A force that was not cleared after its step would add up to
    // more.
    EXPECT_NEAR(body->velocity().x, 10 * 10.0f / 2.0f * 0.02f, 1e-3f);
}

TEST_F(PhysicsScene, MaterialSwapAndResetChangeHowFarItemsSlide) {
    Floor();
    // The test owns the material and the collider gets a plain pointer. SetMaterial(nullptr) near
    // the end takes it off again before the unique_ptr frees it.
    auto noFriction = std::make_unique<PhysicMaterial>(MaterialProperties{
        0.0f, 0.0f, 0.0f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average});
    GameObject* item = Item({0, 0.5f, 0});
    RunSeconds(0.5);
    auto* body = item->GetComponent<Rigidbody>();
    item->GetComponent<BoxCollider>()->SetMaterial(noFriction.get());
    body->SetVelocity({4, 0, 0});
    RunSeconds(1.0);
    // Minimum wins over Average when the two materials are combined, so the item's 0 beats the
    // floor's friction and the speed stays at 4 m/s.
    EXPECT_NEAR(body->velocity().x, 4.0f, 0.1f);

    // An edit of the asset reaches the collider at the next step.
    noFriction->SetDynamicFriction(0.6f);
    noFriction->SetFrictionCombine(PhysicMaterialCombine::Average);
    RunSeconds(1.0);
    // With friction back at about 0.6 the item slows by some 5.9 m/s each second, so 4 m/s is gone
    // after about 0.7 s.
    EXPECT_LT(body->velocity().x, 0.05f);

    item->GetComponent<BoxCollider>()->SetMaterial(nullptr);
    body->SetVelocity({4, 0, 0});
    RunSeconds(1.0);
    // Without a material the collider goes back to the default friction, and the new push dies out
    // in the same way.
    EXPECT_LT(body->velocity().x, 0.05f);
    EXPECT_EQ(item->GetComponent<BoxCollider>()->material(), nullptr);
}

TEST_F(PhysicsScene, WallsFollowTheirParentsMoveAndScale) {
    Floor();
    GameObject* walls = GameObject::Create("GameplayWalls");
    GameObject* right = GameObject::Create("RightWall", walls->transform());
    right->transform()->SetLocalPosition({5, 1, 0});
    right->AddComponent<BoxCollider>()->SetSize({1, 2, 10});
    engine.RunFrame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0}), hit));
    // The wall is centred at x = 5 and 1 wide, so its near face is at 4.5. The ray runs level at y
    // = 1, above the floor's top, and needs no layer mask.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    right->transform()->SetPosition({6, 1, 0});  // the phone layout moves the wall
    engine.RunFrame();
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);

    walls->transform()->SetLocalScale(1.5f);  // a tablet enlarges the walls' parent
    engine.RunFrame();
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0}), hit));
    // The parent's scale acts on both place and size: the centre moves to 6 * 1.5 = 9 and the half
    // width grows to 0.5 * 1.5 = 0.75, so the near face is at 8.25.
    EXPECT_NEAR(hit.distance, 9.0f - 0.75f, 1e-3f);
}

TEST_F(PhysicsScene, LayerOfTheObjectDecidesCastsAndCollisions) {
    Floor();
    physics.IgnoreLayerCollision(kGroundLayer, 12);
    // Asked with the layers the other way round: the setting holds for the pair, whatever the
    // order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, kGroundLayer));
    GameObject* ghost = Item({0, 1, 0}, "Ghost");
    ghost->SetLayer(12);
    // Item() added the collider under the item layer. Switching it off and on makes it join the
    // world afresh with layer 12 before the first step runs.
    ghost->GetComponent<BoxCollider>()->SetEnabled(false);
    ghost->GetComponent<BoxCollider>()->SetEnabled(true);
    RunSeconds(1.0);
    // The floor's underside is at y = -1, so a centre below that shows that the ghost went
    // through.
    EXPECT_LT(ghost->transform()->position().y, -1.0f);

    GameObject* item = Item({3, 0.5f, 0});
    engine.RunFrame();
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Ray({3, 10, 0}, {0, -1, 0}), hit, kInfinity, LayerBit(kItemLayer)));
    // Unlike the ghost, this collider is not switched off and on; one frame is enough for the new
    // layer to reach it.
    item->SetLayer(2);  // changed at run time
    engine.RunFrame();
    EXPECT_FALSE(
        Physics::Raycast(Ray({3, 10, 0}, {0, -1, 0}), hit, kInfinity, LayerBit(kItemLayer)));
    EXPECT_TRUE(Physics::Raycast(Ray({3, 10, 0}, {0, -1, 0}), hit, kInfinity, LayerBit(2)));
}

TEST_F(PhysicsScene, EachSceneHasItsOwnWorldDroppedWithTheScene) {
    engine.Scenes().RegisterScene("Main", [](engine::Scene) { GameObject::Create("Boot"); });
    engine.Scenes().RegisterScene("Level", [](engine::Scene) {
        GameObject* item = GameObject::Create("Item");
        item->transform()->SetPosition({0, 5, 0});
        item->AddComponent<Rigidbody>();
        item->AddComponent<SphereCollider>();
    });
    engine.Scenes().LoadScene("Main");
    engine.RunFrame();
    // Additive keeps Main loaded, so a scene remains when Level is unloaded.
    engine.Scenes().LoadScene("Level", engine::LoadSceneMode::Additive);
    engine.RunFrames(2);
    // Two scenes are loaded but Main holds no physics components, so only Level has a world.
    ASSERT_EQ(physics.WorldCount(), 1u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit));
    // A copy of the handle, kept past the life of the component and its world. After the unload it
    // must read as empty.
    BodyHandle body = hit.rigidbody->body();
    EXPECT_TRUE(body);

    engine.Scenes().UnloadSceneAsync("Level");
    engine.RunFrames(2);
    EXPECT_EQ(physics.WorldCount(), 0u);
    EXPECT_FALSE(body);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit));
}

TEST_F(PhysicsScene, TemplateFieldsAndMaterialAssetReachTheClones) {
    auto& library = engine::AssetLibrary::Instance();
    // The library is one shared instance, so it is cleared here and again at the end to keep
    // assets from leaking between tests.
    library.Clear();
    ASSERT_NE(library.LoadFromJson("physics/bouncy", nlohmann::json::parse(R"({
        "type": "PhysicMaterial",
        "fields": {"dynamicFriction": 0.1, "bounciness": 0.9, "bounceCombine": "Maximum"}})")),
              nullptr);
    // The cast gives null both when loading fails and when the asset is of another type; the
    // assertion below covers the two.
    auto* item = dynamic_cast<engine::ObjectTemplate*>(
        library.LoadFromJson("items/Ball", nlohmann::json::parse(R"({
        "type": "ObjectTemplate",
        "root": {"name": "Ball", "layer": 8, "components": [
            {"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.5, "isKinematic": true,
                                             "constraints": "FreezeRotation"}},
            {"type": "SphereCollider", "fields": {"radius": 0.25, "center": [0, 0.25, 0],
                                                  "material": {"asset": "physics/bouncy"}}}]}})")));
    ASSERT_NE(item, nullptr);
    GameObject* one = item->Instantiate({0, 1, 0}, {});
    GameObject* two = item->Instantiate({2, 1, 0}, {});
    for (GameObject* ball : {one, two}) {
        auto* body = ball->GetComponent<Rigidbody>();
        auto* sphere = ball->GetComponent<SphereCollider>();
        ASSERT_TRUE(body && sphere);
        EXPECT_FLOAT_EQ(body->mass(), 3.0f);
        EXPECT_FLOAT_EQ(body->drag(), 0.5f);
        EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
        EXPECT_FLOAT_EQ(sphere->radius(), 0.25f);
        ASSERT_NE(sphere->material(), nullptr);
        EXPECT_FLOAT_EQ(sphere->material()->bounciness(), 0.9f);
        EXPECT_EQ(sphere->attachedRigidbody(), body);
        // The handle is asked as well, to show that the template's value reached the simulated
        // body and not just the component's field.
        EXPECT_TRUE(body->body().isKinematic());
    }
    // Both clones point to the same asset and not to copies of it.
    EXPECT_EQ(one->GetComponent<SphereCollider>()->material(),
              two->GetComponent<SphereCollider>()->material());
    library.Clear();
}

TEST_F(PhysicsScene, MeshColliderJoinsOnceItHasItsMeshPoints) {
    Floor();
    test::LogCapture log;
    GameObject* item = GameObject::Create("Vase");
    item->transform()->SetPosition({0, 2, 0});
    item->AddComponent<Rigidbody>();
    auto* mesh = item->AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh->handle()) << "no mesh yet: nothing to collide with";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    // A mesh whose origin is at its base: a 1 x 2 x 1 block of corners plus inner points.
    std::vector<Vector3> points;
    // The three low bits of i choose x, y and z: i = 3 gives (0.5, 2, -0.5), and the eight values
    // give the eight corners.
    for (int i = 0; i < 8; ++i)
        points.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 2.0f : 0.0f, i & 4 ? 0.5f : -0.5f});
    points.push_back({0, 1, 0});
    mesh->SetPoints(points);
    // The collider joins as soon as it has points, before another frame runs. The body has not
    // begun to fall yet, so the vase cannot drop through the floor meanwhile.
    ASSERT_TRUE(mesh->handle());
    EXPECT_EQ(mesh->attachedRigidbody(), item->GetComponent<Rigidbody>());
    RunSeconds(3.0);
    EXPECT_NEAR(item->transform()->position().y, 0.02f, 0.03f)
        << "rests on its base, lifted by the hull margin";
    // The block is 2 high with its origin at the base, so its centre of mass is 1 above the
    // origin: 0.02 + 1 = 1.02.
    EXPECT_NEAR(item->GetComponent<Rigidbody>()->worldCenterOfMass().y, 1.02f, 0.03f);
}

// A plain TEST without the fixture, so no PhysicsSystem is attached. Components can still be added
// and called, but the body handle stays empty, casts miss, and each component logs the object it
// is on. The log capture is made first so that it sees those messages.
TEST(PhysicsWithoutSystem, ComponentsAndCastsSayThereIsNoPhysics) {
    test::EngineWorld engine;
    test::LogCapture log;
    GameObject* item = GameObject::Create("Item");
    auto* body = item->AddComponent<Rigidbody>();
    item->AddComponent<BoxCollider>();
    EXPECT_FALSE(body->body());
    body->AddForce({1, 0, 0});  // harmless
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0}, {0, -1, 0}), hit));
    EXPECT_TRUE(log.Contains("Rigidbody on 'Item': no physics system is running"));
    EXPECT_TRUE(log.Contains("Collider on 'Item': no physics system is running"));
}

// An item carried by another sleeps with it; when the carrier leaves the pile in any of
// these ways, the item on top wakes and falls instead of floating where it lay.
struct LeaveCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // A plain function pointer, so the lambdas passed in below cannot capture anything.
    void (*leave)(GameObject& carrier);
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CarrierLeaves : public PhysicsScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CarrierLeaves, TheItemOnTopWakesAndFalls) {
    Floor();
    GameObject* carrier = Item({0, 0.5f, 0}, "Carrier");
    // The carrier's top face is at y = 1, so a unit box centred at 1.5 starts out resting on it.
    GameObject* top = Item({0, 1.5f, 0}, "Top");
    RunSeconds(4.0);
    auto* body = top->GetComponent<Rigidbody>();
    ASSERT_TRUE(body->IsSleeping());
    GetParam().leave(*carrier);
    // Checked before another frame runs: the carrier's leaving has to wake the item by itself. A
    // sleeping body is not simulated and would stay at 1.5.
    EXPECT_FALSE(body->IsSleeping());
    RunSeconds(1.5);
    EXPECT_NEAR(top->transform()->position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, CarrierLeaves,
    ::testing::Values(LeaveCase{"ColliderDisabled",
                                [](GameObject& g) {
                                    g.GetComponent<BoxCollider>()->SetEnabled(false);
                                }},
                      LeaveCase{"ColliderOffAndKinematic",
                                [](GameObject& g) {
                                    g.GetComponent<BoxCollider>()->SetEnabled(false);
                                    // Kinematic holds the carrier in place, but without a shape,
                                    // so the item above has to fall through it to the floor.
                                    g.GetComponent<Rigidbody>()->SetIsKinematic(true);
                                }},
                      LeaveCase{"Deactivated", [](GameObject& g) { g.SetActive(false); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pev::physics
