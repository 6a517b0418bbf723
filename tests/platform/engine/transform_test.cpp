/*
 * Checks the placement of objects, camera conversions and pointer input against values worked out
 * by hand. The fixture gives each test a fresh world, in which objects are created through
 * GameObject::Create. Transform results can be read straight after a change, while destroying an
 * object and injecting input are followed by a frame before the outcome is read. Vectors and
 * rotations that went through float arithmetic are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

class TransformTest : public ::testing::Test {
  protected:
    test::EngineWorld world;
};

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{30, 45, 60}, {0, 90, 0}, {350, 10, 180}, {0, 0, 270}, {80, 200, 5}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Compares rotations and not angles, because several sets of Euler angles describe the
        // same rotation and the one read back may differ from the one put in.
        EXPECT_TRUE(Quaternion::Approx(Quaternion::Euler(q.eulerAngles()), q))
            << e.x << "," << e.y << "," << e.z;
    }
    // Yaw of 90 turns forward into right.
    EXPECT_TRUE(
        Vector3::Approx(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
}

TEST_F(TransformTest, WorldAndLocalThroughParents) {
    auto* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform()->SetLocalScale(2.0f);
    auto* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0),
    // then shifted by the parent's position to (12, 0, 0).
    EXPECT_TRUE(Vector3::Approx(c->transform()->position(), {12, 0, 0}));
    c->transform()->SetPosition({10, 4, 0});
    // The reverse path: (10, 4, 0) less the parent's position is (0, 4, 0), which the yaw leaves
    // alone and the scale of 2 halves.
    EXPECT_TRUE(Vector3::Approx(c->transform()->localPosition(), {0, 2, 0}));
    EXPECT_TRUE(Vector3::Approx(
        c->transform()->InverseTransformPoint(c->transform()->TransformPoint({1, 2, 3})),
        {1, 2, 3}));

    // Detaching keeps the world placement unless told otherwise.
    Vector3 before = c->transform()->position();
    c->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(Vector3::Approx(c->transform()->position(), before));
    // The scale inherited from the parent has to move into the local scale, or the object would
    // shrink when detached.
    EXPECT_TRUE(Vector3::Approx(c->transform()->localScale(), {2, 2, 2}));
    // With false the local values stay as they are and the world placement changes instead, so the
    // old world position now reads as the local one.
    c->transform()->SetParent(p->transform(), false);
    EXPECT_TRUE(Vector3::Approx(c->transform()->localPosition(), before));
}

TEST_F(TransformTest, LookAtAndDirections) {
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition({0, 10, 0});
    // Looking straight down, the usual up axis would be parallel to the view and could not fix the
    // roll, so forward is given as the up direction.
    go->transform()->LookAt(Vector3::zero(), Vector3::forward());
    EXPECT_TRUE(Vector3::Approx(go->transform()->forward(), Vector3::down()));
    EXPECT_TRUE(Vector3::Approx(go->transform()->up(), Vector3::forward()));
}

TEST_F(TransformTest, ChildrenSiblingsAndFind) {
    auto* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, root->transform());
    GameObject::Create("deep", root->transform()->GetChild(1));
    Transform* t = root->transform();
    EXPECT_EQ(t->childCount(), 3u);
    EXPECT_EQ(t->Find("b/deep")->gameObject()->name(), "deep");
    EXPECT_EQ(t->Find("nope"), nullptr);
    // Moves c to the front, so the order becomes c, a, b and index 1 now holds a.
    t->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(t->GetChild(0)->gameObject()->name(), "c");
    EXPECT_EQ(t->GetChild(1)->GetSiblingIndex(), 1);
    // Index 3 equals the child count, the first value out of range.
    EXPECT_THROW(t->GetChild(3), std::out_of_range);
    test::LogCapture logs;
    // Would close a loop in the hierarchy. The call is refused with a log message and root keeps
    // its null parent.
    t->SetParent(t->Find("b/deep"));
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_TRUE(logs.Contains("own descendant"));
}

TEST_F(TransformTest, LookupsIncludeInactiveOnlyWhenAsked) {
    struct Marker : Behaviour {};
    auto* root = GameObject::Create("root");
    auto* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    auto* m = hidden->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
    // The search begins at the object itself, so it finds the transform of hidden and not that of
    // root.
    EXPECT_EQ(m->GetComponentInParent<Transform>(true), hidden->transform());
    EXPECT_EQ(world.Runtime().FindFirstObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.Runtime().FindFirstObjectOfType<Marker>(true), m);
}

TEST_F(TransformTest, RectTransformLayoutAndWorldPositions) {
    auto* canvas = GameObject::CreateUI("canvas");
    auto* ct = canvas->rectTransform();
    ct->SetSizeDelta({1080, 1920});
    // Centred at (540, 960) with a size of 1080 by 1920, the canvas spans from (0, 0) to (1080,
    // 1920).
    ct->SetPosition({540, 960, 0});
    auto* item = GameObject::CreateUI("item", ct);
    auto* it = item->rectTransform();
    it->SetAnchorMin({1, 1});
    it->SetAnchorMax({1, 1});
    // With the pivot in the item's own top-right corner, its position is that corner and its size
    // does not enter the result: (1080, 1920) + (-10, -20) = (1070, 1900).
    it->SetPivot({1, 1});
    it->SetSizeDelta({100, 50});
    it->SetAnchoredPosition({-10, -20});
    // Top-right corner of the screen, inset by the anchored position.
    EXPECT_TRUE(Vector3::Approx(it->position(), {1070, 1900, 0}));
    it->SetPosition({540, 960, 0});
    // The anchor stays at (1080, 1920), so moving to the centre gives (540 - 1080, 960 - 1920).
    EXPECT_TRUE(Vector2::Approx(it->anchoredPosition(), {-540, -960}));
    // Stretching anchors take the parent's size.
    auto* fill = GameObject::CreateUI("fill", ct)->rectTransform();
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    // The size delta is added to the span between the anchors, so zero means exactly the parent's
    // size.
    fill->SetSizeDelta({0, 0});
    EXPECT_EQ(fill->rect().size(), Vector2(1080, 1920));
}

TEST_F(TransformTest, CameraConversionsRoundTrip) {
    Screen::SetResolution(1000, 2000);
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        auto* go = GameObject::Create("cam");
        // Camera::main finds the camera by this tag.
        go->SetTag(Camera::kMainCameraTag);
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        go->transform()->SetPosition({0, 20, 0});
        go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // straight down
        EXPECT_EQ(Camera::main(), cam);
        EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
        Vector3 target{3, 0, -4};
        Vector3 screen = cam->WorldToScreenPoint(target);
        // The z of a screen point is the depth along the view axis, not the distance to the
        // target: the camera is 20 above the plane, whatever the target's x and z.
        EXPECT_NEAR(screen.z, 20.0f, 1e-4);
        EXPECT_LT(Vector3::Distance(cam->ScreenToWorldPoint(screen), target), 1e-3f);
        Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 20});
        EXPECT_LT(Vector3::Distance(centre, {0, 0, 0}), 1e-3f);
        Ray ray = cam->ScreenPointToRay(screen);
        // Solves origin.y + t * direction.y = 0 for the point where the ray meets the ground
        // plane, on which the target lies.
        float t = -ray.origin.y / ray.direction.y;
        EXPECT_LT(Vector3::Distance(ray.GetPoint(t), target), 1e-3f);
        Object::Destroy(go);
        // Lets the destroy take effect, so that Camera::main finds the new camera in the second
        // pass and not this one.
        world.RunFrame();
    }
    // The resolution is static and would otherwise carry over into later tests.
    Screen::ResetToDefaults();
}

TEST_F(TransformTest, PointerPhasesPerFrame) {
    Input::InjectPointerDown({10, 20});
    world.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A frame without new input: the button stays held, but the press is no longer reported as
    // new.
    world.RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectPointerMove({15, 20});
    world.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the previous position: (15, 20) - (10, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    Input::InjectPointerUp({15, 25});
    world.RunFrame();
    // In the release frame the pointer no longer counts as held.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The ended touch is still listed during the release frame so that callers can see its last
    // phase; it is gone one frame later.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.RunFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The mouse position outlasts the touch and stays where the pointer was released.
    EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0));

    // One entry is played per frame: press at (1, 1), move to (2, 2) while held, then release
    // there.
    Input::PlayPointerScript({{true, {1, 1}}, {true, {2, 2}}, {false, {2, 2}}});
    world.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    world.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    world.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::InjectKeyDown(KeyCode::K);
    world.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_TRUE(Input::anyKeyDown());
}

}  // namespace
}  // namespace pev::engine
