/*
 * Runs the transform tweens through a stepped world and compares positions, scales and rotations
 * with values worked out by hand: moves, turns, jumps, paths and shakes, on transforms and on
 * rects. Most tweens use a linear ease, so that a fraction of the time is the same fraction of the
 * way. The later tests deal with targets: a tween ends when its target is destroyed, can be
 * paused, completed or killed through it, and is refused with a log when there is none.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_path.h"
#include "platform/tween/tweens.h"
#include "support/log_capture.h"
#include "tween_world.h"

namespace pev::tween {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compared as rotations, so 360 and 0 agree.
void ExpectRotation(Quaternion actual, Vector3 euler) {
    EXPECT_TRUE(Quaternion::Approx(actual, Quaternion::Euler(euler), 1e-4f))
        << "euler " << actual.eulerAngles().x << ", " << actual.eulerAngles().y << ", "
        << actual.eulerAngles().z;
}

// A component with a plain value, to tween through raw pointers: a call after its
// destruction would be a use after free, which the sanitiser build reports.
class Gauge : public engine::Behaviour {
  public:
    float level = 0.0f;
};

class TransformTweensTest : public ::testing::Test {
  protected:
    Transform* NewObject(const char* name = "item") {
        return GameObject::Create(name)->transform();
    }

    test::TweenWorld w;
};

TEST_F(TransformTweensTest, PositionsScalesAndSingleAxesReachTheirEnds) {
    Transform* parent = NewObject("parent");
    // The offset makes world and local x differ by 10, so a tween that mixed up the two spaces
    // would miss the checks.
    parent->SetPosition({10, 0, 0});
    Transform* t = GameObject::Create("child", parent)->transform();
    t->SetLocalPosition({0, 0, 0});

    Move(t, {12, 2, 0}, 0.5f).SetEase(Ease::Linear);
    Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    w.RunSeconds(0.25);
    // Move works in world space: from x 10 to 12 the middle is 11, and at the end the local x is
    // 12 - 10 = 2.
    ExpectNear(t->position(), {11, 1, 0});
    ExpectNear(t->localScale(), {2, 2, 2});
    w.RunSeconds(0.25);
    ExpectNear(t->localPosition(), {2, 2, 0});

    // Different axes combine: each reads the others afresh.
    LocalMoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear);
    LocalMoveY(t, 6.0f, 0.5f).SetEase(Ease::Linear);
    ScaleY(t, 1.0f, 0.5f).SetEase(Ease::Linear);
    // A world move among local ones. The parent is shifted only along x, so z reads the same in
    // both spaces.
    MoveZ(t, 4.0f, 0.5f).SetEase(Ease::Linear);
    w.RunSeconds(0.25);
    // Halfway, x has gone from 2 to 1, y from 2 to 4 and z from 0 to 2. A tween that wrote back a
    // whole stored vector would undo the other two axes.
    ExpectNear(t->localPosition(), {1, 4, 2});
    ExpectNear(t->localScale(), {3, 2, 3});
    w.RunSeconds(0.25);
    ExpectNear(t->position(), {10, 6, 4});
    ExpectNear(t->localScale(), {3, 1, 3});

    engine::RectTransform* rect = GameObject::CreateUI("panel")->rectTransform();
    ASSERT_NE(rect, nullptr);
    AnchorMove(rect, {100, -50}, 0.5f).SetEase(Ease::Linear);
    w.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -50.0f);
    AnchorMoveX(rect, 0.0f, 0.5f).SetEase(Ease::Linear);
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -50.0f);
}

TEST_F(TransformTweensTest, RotationsTurnTheShortWayOrTakeTheAnglesAsWritten) {
    struct Case {
        const char* title;
        float startZ;
        Vector3 end;
        RotateMode mode;
        bool relative;
        float quarterZ;  // z a quarter of the way
    };
    // A quarter of the -90 short way is -22.5, and a quarter of a full turn is 90. From 30 the
    // relative full turn passes 120. Fast sees 360 as no turn at all and stays at 30.
    const std::vector<Case> cases = {
        {"fast: 270 is -90 the short way", 0, {0, 0, 270}, RotateMode::Fast, false, -22.5f},
        {"beyond 360: a full turn about z",
         0,
         {0, 0, 360},
         RotateMode::FastBeyond360,
         false,
         90.0f},
        {"relative full turn from 30", 30, {0, 0, 360}, RotateMode::FastBeyond360, true, 120.0f},
        {"fast and relative: 360 is no turn", 30, {0, 0, 360}, RotateMode::Fast, true, 30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Transform* t = NewObject();
        t->SetEulerAngles({0, 0, c.startZ});
        // SetRelative is called before the first frame, since the start and end are worked out
        // when the tween starts.
        Rotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        w.RunSeconds(0.25);
        ExpectRotation(t->rotation(), {0, 0, c.quarterZ});
        w.RunSeconds(0.75);
        // A relative end is start plus turn, for example 30 + 360 = 390, which as a rotation
        // equals 30.
        ExpectRotation(t->rotation(), c.relative ? Vector3{0, 0, c.startZ} + c.end : c.end);
    }

    Transform* local = GameObject::Create("child", NewObject("parent"))->transform();
    // The parent's turn must not enter the result: LocalRotate aims at 45 about z in the parent's
    // space.
    local->parent()->SetEulerAngles({0, 90, 0});
    LocalRotate(local, {0, 0, 45}, 0.5f);
    Transform* looker = NewObject("looker");
    looker->SetPosition({1, 0, 1});
    // From (1, 0, 1) the point lies straight along x, so the mover must end up facing (1, 0, 0).
    LookAt(looker, {5, 0, 1}, 0.5f);
    w.RunSeconds(0.5);
    ExpectRotation(local->localRotation(), {0, 0, 45});
    ExpectNear(looker->forward(), {1, 0, 0});
}

TEST_F(TransformTweensTest, AJumpPassesItsArcPointsAndLandsOnItsEnd) {
    struct Case {
        const char* title;
        float height;
        int jumps;
        std::vector<std::pair<double, Vector3>> timesAndPositions;
    };
    // Height is the peak above the straight line. One arc follows 4 * h * p * (1 - p): at a
    // quarter, 4 * 2 * 0.25 * 0.75 = 1.5. Two arcs share the same duration, so a quarter of the
    // time is the first peak and half the time is the landing between them. A negative height dips
    // below the line.
    const std::vector<Case> cases = {
        {"one arc", 2.0f, 1, {{0.25, {1, 1.5f, 0}}, {0.5, {2, 2, 0}}, {0.75, {3, 1.5f, 0}}}},
        {"two arcs", 2.0f, 2, {{0.25, {1, 2, 0}}, {0.5, {2, 0, 0}}, {0.75, {3, 2, 0}}}},
        {"a dip", -1.0f, 1, {{0.5, {2, -1, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Transform* t = NewObject();
        Tween jump = Jump(t, {4, 0, 0}, c.height, c.jumps, 1.0f).SetEase(Ease::Linear);
        double at = 0.0;
        for (const auto& [time, expected] : c.timesAndPositions) {
            w.RunSeconds(time - at);
            at = time;
            ExpectNear(t->position(), expected);
        }
        w.RunSeconds(1.0 - at);
        ExpectNear(t->position(), {4, 0, 0});
        EXPECT_FALSE(jump);
    }

    engine::RectTransform* rect = GameObject::CreateUI("icon")->rectTransform();
    rect->SetAnchoredPosition({0, 10});
    AnchorJump(rect, {40, 10}, 30.0f, 1, 0.5f).SetEase(Ease::Linear);
    w.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 20.0f);
    // The arc is added to the line between the ends, which lies at y 10, so the peak is 10 + 30 =
    // 40.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40.0f);
}

TEST_F(TransformTweensTest, PathsPassTheirPointsAtAnEvenSpeed) {
    // Straight: from the start through two points, lengths 2 and 2.
    Transform* t = NewObject();
    // The start counts as a point of the path. Its length is 4, so each quarter of a second covers
    // 1 unit and the corner is met at 0.5.
    Path(t, {{2, 0, 0}, {2, 2, 0}}, 1.0f).SetEase(Ease::Linear);
    const std::vector<std::pair<double, Vector3>> straight = {
        {0.25, {1, 0, 0}}, {0.5, {2, 0, 0}}, {0.75, {2, 1, 0}}, {1.0, {2, 2, 0}}};
    double at = 0.0;
    for (const auto& [time, expected] : straight) {
        w.RunSeconds(time - at);
        at = time;
        ExpectNear(t->position(), expected);
    }

    // Curved: the path meets every point where its measured length says, and bends
    // between them; a tween along it follows the same path.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 2, 1}, {3, 2, 0}, {4, 0, 0}};
    TweenPath curve(points, PathType::CatmullRom, 10);
    for (std::size_t i = 0; i < points.size(); ++i)
        ExpectNear(curve.PointAt(curve.FractionAtPoint(i)), points[i]);
    // The straight chord between the second and third points has its middle at (2, 2, 0.5), so
    // distance from y 2 and z 0.5 shows the bend.
    const Vector3 mid = curve.PointAt(0.5f * (curve.FractionAtPoint(1) + curve.FractionAtPoint(2)));
    EXPECT_GT(std::fabs(mid.z - 0.5f) + std::fabs(mid.y - 2.0f), 0.01f);  // not the straight chord
    // A curve through the same points can't be shorter than the straight lines between them, and
    // here it must be longer.
    EXPECT_GT(curve.Length(), TweenPath(points, PathType::Linear, 1).Length());

    Transform* c = NewObject("curved");
    PathOptions options;
    options.type = PathType::CatmullRom;
    // The first point is where it stands: it is not repeated.
    Path(c, points, 1.0f, options).SetEase(Ease::Linear);
    w.RunSeconds(0.5);
    // With a linear ease, half the time means half the measured length, which is what PointAt(0.5)
    // gives on the separately built curve.
    ExpectNear(c->position(), curve.PointAt(0.5f), 1e-3f);
    w.RunSeconds(0.5);
    ExpectNear(c->position(), points.back());

    // With look-ahead the mover faces along the path.
    Transform* l = NewObject("looking");
    PathOptions ahead;
    ahead.lookAhead = 0.25f;
    Path(l, {{0, 0, 4}, {4, 0, 4}}, 1.0f, ahead).SetEase(Ease::Linear);
    // The path runs 4 units along z and then 4 along x. At 0.25 the mover is 2 units in, still on
    // the first leg; at 0.75 it is 6 units in, on the second.
    w.RunSeconds(0.25);
    ExpectNear(l->forward(), {0, 0, 1});
    w.RunSeconds(0.5);
    ExpectNear(l->forward(), {1, 0, 0});
}

TEST_F(TransformTweensTest, ARotationShakeSwingsAndComesBackToWhereItStood) {
    // A fixed seed makes the random swings the same on each run.
    Random::InitState(7);
    Transform* t = NewObject();
    t->SetLocalEulerAngles({0, 0, 15});
    ShakeRotation(t, 0.5f, Vector3{0, 0, 10}, 4, 90.0f, true);
    float largest = 0.0f;
    // Seven of the shake's eight frames; the eighth, run after the loop, must bring it to rest.
    for (int i = 0; i < 7; ++i) {
        w.RunFrame();
        // Measured from the resting pose and without a sign, so swings to either side count
        // against the strength of 10 degrees.
        const float z = Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 0, 15));
        largest = std::max(largest, z);
        EXPECT_LE(z, 10.0f + 1e-3f);
    }
    // Without this, a shake that never moved would pass the other checks.
    EXPECT_GT(largest, 1.0f);
    w.RunFrame();
    ExpectRotation(t->localRotation(), {0, 0, 15});
}

TEST_F(TransformTweensTest, ADestroyedTargetKillsItsTweensWithoutTouchingIt) {
    GameObject* go = GameObject::Create("gauge");
    Gauge* gauge = go->AddComponent<Gauge>();
    int writes = 0;
    std::vector<std::string> events;
    // Raw pointers on purpose: only the link keeps the tween off the dead component.
    Tween raw = To([gauge] { return gauge->level; },
                   [gauge, &writes](float v) {
                       // Counting here shows whether the setter still runs after the gauge is
                       // gone.
                       ++writes;
                       gauge->level = v;
                   },
                   1.0f, 1.0f)
                    .SetTarget(gauge)
                    .OnComplete([&] { events.push_back("complete"); })
                    .OnKill([&] { events.push_back("kill"); });
    Tween move = Move(go->transform(), {5, 0, 0}, 1.0f);
    // The scale waits behind the interval, so the quarter second run below brings the sequence
    // just up to its second step.
    Sequence seq =
        CreateSequence().AppendInterval(0.25f).Append(Scale(go->transform(), 2.0f, 1.0f));
    seq.OnComplete([&] { events.push_back("sequence complete"); });
    Transform* other = NewObject("other");
    Tween survivor = Move(other, {1, 0, 0}, 1.0f);

    w.RunSeconds(0.25);
    engine::Object::Destroy(go);
    w.RunFrame();  // destroyed at this frame's end, after its tweens wrote once more
    // Taken after the frame in which the object goes, because the tweens still write during that
    // frame.
    const int writesBefore = writes;
    w.RunFrame();
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(raw);
    EXPECT_FALSE(move);
    EXPECT_FALSE(seq);  // a sequence dies with the target of any of its tweens
    EXPECT_TRUE(survivor);
    // The tween that died with its target reports "kill" alone; neither it nor the sequence counts
    // as complete.
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    w.RunSeconds(1.0);
    EXPECT_EQ(writes, writesBefore);
    // The survivor's one second is over by now, so it ended by finishing, not through the other
    // object's destruction.
    EXPECT_FALSE(survivor);
}

TEST_F(TransformTweensTest, TweensAreReachedByTheirTarget) {
    Transform* a = NewObject("a");
    Transform* b = NewObject("b");
    Move(a, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Scale(a, 2.0f, 1.0f).SetEase(Ease::Linear);
    Tween other = Move(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Calls by target return how many tweens they reached. Here that is the move and the scale of
    // a, not the move of b.
    EXPECT_EQ(Pause(a), 2);
    w.RunSeconds(0.5);
    ExpectNear(a->position(), {0, 0, 0});
    EXPECT_EQ(Play(a), 2);
    w.RunSeconds(0.25);
    // The flag completes the tweens before they are killed, so both end values are in place
    // although a quarter of the time had played.
    EXPECT_EQ(Kill(a, true), 2);
    ExpectNear(a->position(), {1, 0, 0});
    ExpectNear(a->localScale(), {2, 2, 2});
    EXPECT_EQ(Kill(a), 0);
    EXPECT_TRUE(other.IsPlaying());
    // Completing also ends the tween, which is why PauseAll finds nothing to pause below.
    EXPECT_EQ(Complete(b), 1);
    ExpectNear(b->position(), {1, 0, 0});

    EXPECT_EQ(PauseAll(), 0);
    Move(a, {0, 0, 0}, 1.0f);
    Move(b, {0, 0, 0}, 1.0f);
    EXPECT_EQ(PauseAll(), 2);
    // Paused tweens are not playing but still active, so PlayAll and then KillAll each reach both
    // again.
    EXPECT_EQ(w.tweens.PlayingCount(), 0u);
    EXPECT_EQ(PlayAll(), 2);
    EXPECT_EQ(KillAll(), 2);
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST_F(TransformTweensTest, MissingTargetsAndBadShapesAreLogged) {
    test::LogCapture log;
    EXPECT_FALSE(Move(nullptr, {1, 1, 1}, 1.0f));
    EXPECT_TRUE(log.Contains("Tween: Move was given no target"));
    EXPECT_FALSE(AnchorMove(nullptr, {1, 1}, 1.0f));
    // An existing target with an empty list of points is refused too: the handle tests false.
    EXPECT_FALSE(Path(NewObject(), {}, 1.0f));
    EXPECT_TRUE(log.Contains("Tween: Path was given no points"));

    Transform* t = NewObject();
    Jump(t, {2, 0, 0}, 1.0f, 0, 0.5f).SetEase(Ease::Linear);
    EXPECT_TRUE(log.Contains("a jump needs 1 or more jumps, not 0; 1 is used"));
    w.RunSeconds(0.25);
    // Halfway through the single jump that replaces 0, x is 1 and y is at the full height of 1.
    ExpectNear(t->position(), {1, 1, 0});
    // The refused calls above left no tween behind, so the jump is the only one active.
    EXPECT_EQ(w.tweens.ActiveCount(), 1u);
}

}  // namespace
}  // namespace pev::tween
