// Cost of one physics step for a pile of 300 items in the play area: while the pile is
// falling (every body awake and colliding) and once it has settled (every body asleep).
// Argument 0 drops the game's mix of boxes, balls, capsules and mesh hulls; argument 1
// drops boxes and hulls only. The last case is the settled pile as the game has it: items
// on game objects under one parent, stepped by the physics system with its transform sync.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace pev::physics;

// Exactly three layers of 10 x 10: x and z repeat every 100 items and y is i / 100, so a larger
// count adds layers on top instead of widening the pile.
constexpr int kItems = 300;
// Also the value behind the "step" counter, so the time per step stays right when this changes.
constexpr int kFallingSteps = 100;  // two seconds at 50 steps a second
constexpr int kItemLayer = 8;
constexpr int kGroundLayer = 9;

// A rounded lump of 50 mesh points, a little different each time, as item meshes are.
ConvexHullShape Lump(std::mt19937& random) {
    // Scales x and z of each point separately by up to 15 percent, which makes the rings uneven
    // while their heights stay exact.
    std::uniform_real_distribution<float> wobble(0.85f, 1.15f);
    ConvexHullShape hull;
    for (int ring = 0; ring < 5; ++ring) {
        float y = -0.4f + 0.2f * ring;
        // The radius follows an ellipse: 0.45 at y = 0, about 0.40 at y = ±0.2 and 0.20 at y =
        // ±0.4. The root stays real because y * y is at most 0.16, below the 0.2 it is divided by.
        float r = 0.45f * std::sqrt(1.0f - (y * y) / 0.2f);
        for (int k = 0; k < 10; ++k) {
            float a = 6.2831853f * k / 10;
            hull.points.push_back(
                {r * std::cos(a) * wobble(random), y, r * std::sin(a) * wobble(random)});
        }
    }
    return hull;
}

ColliderShape ItemShape(int i, bool boxesAndHulls, std::mt19937& random) {
    // With boxes and hulls only, even items give 0 (the box) and odd ones 3 (the lump); otherwise
    // i % 4 takes the four cases in turn. Only the lump draws from `random`, so the two mixes use
    // up the sequence differently and their drop positions part after the first lump.
    switch (boxesAndHulls ? (i % 2) * 3 : i % 4) {
        case 0:
            return BoxShape{{}, {0.8f, 0.6f, 0.9f}};
        case 1:
            return SphereShape{{}, 0.4f};
        case 2:
            // The capsules have i = 2, 6, 10 and so on, for which i % 3 runs through 2, 0, 1, so
            // all three values occur.
            return CapsuleShape{{}, 0.25f, 1.1f, i % 3};
        default:
            return Lump(random);
    }
}

// A floor of 12 x 16 with walls 6 high, and 300 items dropped over it in three layers.
struct Pile {
    // Declared before the handles, so that it is destroyed after them.
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    std::vector<BodyHandle> items;

    explicit Pile(bool boxesAndHulls) {
        auto wall = [&](Vector3 centre, Vector3 size) {
            world->CreateCollider(
                {.shape = BoxShape{{}, size}, .position = centre, .layer = kGroundLayer});
        };
        // The floor's top is at y = 0 and the walls' inner faces are at x = ±6 and z = ±8. These
        // colliders are created without a body, unlike the items'.
        wall({0, -0.5f, 0}, {14, 1, 18});
        wall({-6.5f, 3, 0}, {1, 6, 18});
        wall({6.5f, 3, 0}, {1, 6, 18});
        wall({0, 3, -8.5f}, {14, 6, 1});
        wall({0, 3, 8.5f}, {14, 6, 1});

        // The fixed seed drops the same pile in every iteration and run, which keeps timings
        // comparable.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.15f, 0.15f);
        std::uniform_real_distribution<float> angle(-1.0f, 1.0f);
        for (int i = 0; i < kItems; ++i) {
            // Item 237 gets x = 7, z = 3, y = 2 and so drops from about (2.75, 3.4, -2.1). With
            // the jitter the outermost centres reach x = ±5.1 and z = ±6.45, still inside the
            // walls.
            int x = i % 10, z = (i / 10) % 10, y = i / 100;
            Vector3 at{-4.95f + 1.1f * x + jitter(random), 1.0f + 1.2f * y,
                       -6.3f + 1.4f * z + jitter(random)};
            // Not of unit length, but with w fixed at 1 the length lies between 1 and 2, never
            // zero.
            Quaternion turn{angle(random), angle(random), angle(random), 1.0f};
            BodyHandle body = world->CreateBody({.position = at, .rotation = turn});
            world->CreateCollider(
                {.shape = ItemShape(i, boxesAndHulls, random), .layer = kItemLayer}, body);
            items.push_back(body);
        }
    }

    // Tests item centres against the middle of the floor and walls, half a unit beyond their inner
    // faces, so an item pressed slightly into a wall still counts as inside.
    bool Contained() const {
        for (const BodyHandle& b : items) {
            Vector3 p = b.position();
            if (p.y < -0.5f || std::fabs(p.x) > 6.5f || std::fabs(p.z) > 8.5f) return false;
        }
        return true;
    }
};

void Label(benchmark::State& state) {
    state.SetLabel(state.range(0) ? "boxes and hulls" : "mixed shapes");
}

// Each iteration times 100 steps of a new pile, as stepping uses up the fall; building, checking
// and destroying it happen while the timer is paused. The "step" counter multiplies the step count
// by the iterations, divides by the time and inverts: 220 ms an iteration gives 2.2 ms a step.
void BM_PhysicsStep_FallingPile300(benchmark::State& state) {
    std::size_t awake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pile = std::make_unique<Pile>(state.range(0) != 0);
        state.ResumeTiming();
        for (int i = 0; i < kFallingSteps; ++i) pile->world->Step();
        state.PauseTiming();
        // Each iteration overwrites this, so the counter reports the last pile at the end of its
        // steps.
        awake = pile->world->AwakeBodyCount();
        if (!pile->Contained()) state.SkipWithError("an item left the play area");
        pile.reset();
        state.ResumeTiming();
    }
    // Seconds per step, shown as e.g. "step=2.2ms".
    state.counters["step"] = benchmark::Counter(
        kFallingSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["awake"] = static_cast<double>(awake);
    Label(state);
}
BENCHMARK(BM_PhysicsStep_FallingPile300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PhysicsStep_SettledPile300(benchmark::State& state) {
    Pile pile(state.range(0) != 0);
    int settleSteps = 0;
    // At most 6000 steps, two minutes at 50 a second. The loop can also end at the limit, so the
    // awake count is tested again below.
    while (pile.world->AwakeBodyCount() > 0 && settleSteps < 50 * 120) {
        pile.world->Step();
        ++settleSteps;
    }
    if (pile.world->AwakeBodyCount() > 0) {
        state.SkipWithError("the pile did not settle within two minutes");
        return;
    }
    if (!pile.Contained()) {
        state.SkipWithError("an item left the play area");
        return;
    }
    // Only these steps are timed; the settling above is done once per call of the function.
    for (auto _ : state) pile.world->Step();
    state.counters["settled_after_s"] = settleSteps * pile.world->fixedDeltaTime();
    // Read after the timed steps: anything but 0 means that bodies woke up and the timing is not
    // that of a sleeping pile.
    state.counters["awake"] = static_cast<double>(pile.world->AwakeBodyCount());
    Label(state);
}
BENCHMARK(BM_PhysicsStep_SettledPile300)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PhysicsSystemStep_SettledItems300(benchmark::State& state) {
    // Declared ahead of the system, so the system is destroyed first.
    pev::engine::Runtime runtime;
    PhysicsSystem system;
    using pev::engine::GameObject;
    auto wall = [](Vector3 centre, Vector3 size) {
        GameObject* go = GameObject::Create("Wall");
        go->SetLayer(kGroundLayer);
        go->transform()->SetPosition(centre);
        go->AddComponent<BoxCollider>()->SetSize(size);
    };
    wall({0, -0.5f, 0}, {14, 1, 18});
    wall({-6.5f, 3, 0}, {1, 6, 18});
    wall({6.5f, 3, 0}, {1, 6, 18});
    wall({0, 3, -8.5f}, {14, 6, 1});
    wall({0, 3, 8.5f}, {14, 6, 1});
    GameObject* parent = GameObject::Create("LevelItems");
    // Same seed, grid and sizes as the bare-world pile, but the items start without a rotation and
    // so draw fewer numbers; the two piles do not settle identically.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.15f, 0.15f);
    std::vector<Rigidbody*> items;
    for (int i = 0; i < kItems; ++i) {
        int x = i % 10, z = (i / 10) % 10, y = i / 100;
        GameObject* item = GameObject::Create("Item", parent->transform());
        item->SetLayer(kItemLayer);
        item->transform()->SetPosition({-4.95f + 1.1f * x + jitter(random), 1.0f + 1.2f * y,
                                        -6.3f + 1.4f * z + jitter(random)});
        items.push_back(item->AddComponent<Rigidbody>());
        if (i % 2) {
            item->AddComponent<MeshCollider>()->SetPoints(Lump(random).points);
        } else {
            item->AddComponent<BoxCollider>()->SetSize({0.8f, 0.6f, 0.9f});
        }
    }
    // Counts through the components, one call per item; used only while settling, outside the
    // timed loop.
    auto awake = [&] {
        int n = 0;
        for (Rigidbody* r : items) n += r->IsSleeping() ? 0 : 1;
        return n;
    };
    int settleSteps = 0;
    while (awake() > 0 && settleSteps < 50 * 120) {
        system.Step(0.02f);
        ++settleSteps;
    }
    if (awake() > 0) {
        state.SkipWithError("the pile did not settle within two minutes");
        return;
    }
    for (auto _ : state) system.Step(0.02f);
    state.counters["settled_after_s"] = settleSteps * 0.02;
    state.SetLabel("boxes and hulls on game objects");
}
BENCHMARK(BM_PhysicsSystemStep_SettledItems300)->Unit(benchmark::kMicrosecond);

}  // namespace
