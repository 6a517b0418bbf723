// A level frame on one core: 300 items spawned from the shipped item templates through the
// content system and the spawner, the finger held over the pile so the selection casts every
// frame, and the holder bar busy: a new item selected every tenth frame in a cycle that fills
// and empties the bar (flights, hops, merges, the slots' dips and warning), and the top bar's
// timer counting down (its text, slider and colour every frame). Physics (the fixed
// steps), game update (behaviours, routines, ticks) and tweens are reported apart, and frames
// with a physics step apart from frames without one; with the pile at rest and with the pile
// kept awake. Also: the frames and milliseconds the 300-item spawn takes, the game time the
// pile needs to fall asleep after the spawn and after one item leaves it, and how many items
// the sleeping pile froze before they came to rest.
// Run from the build folder with PEV_ASSETS_DIR set to assets/.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "app/register_game_types.h"
#include "app/scene_builders/level_board_builder.h"
#include "busy_holder_bar.h"
#include "gameplay/board/camera_holder.h"
#include "gameplay/board/game_item_spawner.h"
#include "gameplay/board/gameplay_layers.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/item_spawn_context.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "pile_sleep.h"
#include "platform/content/content_system.h"
#include "platform/content/engine_asset_loaders.h"
#include "platform/content/i_content_system.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/camera.h"
#include "platform/engine/clock.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_types.h"

namespace {

using namespace pev;
using Clock = std::chrono::steady_clock;
using engine::FramePhase;
using engine::GameObject;
using engine::Vector3;

// Long enough that no benchmark runs the timer out.
constexpr int kTimerSeconds = 3600;

// Shipped kinds, one of each collider shape.
constexpr int kItemsPerKind = 50;
constexpr const char* kKinds[] = {"Kind_Crate", "Kind_Marble", "Kind_Drum",
                                  "Kind_Pill",  "Kind_Cone",   "Kind_Ring"};

class BenchLevel : public ILevelDataProviderVared3A {
  public:
    mutable std::vector<LevelItem> items;
    std::int32_t LevelNumber() const override { return 7; }
    std::int32_t LevelTime() const override { return 300; }
    std::vector<LevelItem>& GetLevelItems() const override { return items; }
    std::int32_t GetMissionsCount() const override { return 0; }
    std::vector<GoalData> GetLevelGoals() const override { return {}; }
};

// Wall-clock time of a set of phases, summed over frames.
class PhaseTimer {
  public:
    PhaseTimer(engine::FrameLoop& loop, std::initializer_list<FramePhase> phases) {
        for (FramePhase phase : phases) {
            hooks_.push_back(loop.AddPhaseHook(
                phase, [this] { start_ = Clock::now(); }, std::numeric_limits<int>::min()));
            hooks_.push_back(loop.AddPhaseHook(
                phase, [this] { total_ += Clock::now() - start_; },
                std::numeric_limits<int>::max()));
        }
    }
    double TakeMilliseconds() {
        const double ms = std::chrono::duration<double, std::milli>(total_).count();
        total_ = {};
        return ms;
    }

  private:
    std::vector<Subscription> hooks_;
    Clock::time_point start_;
    Clock::duration total_{};
};

// The level's board as the scene builds it, with the spawner's queues filled.
struct Board {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::FrameLoop loop{clock};
    engine::Runtime runtime;
    physics::PhysicsSystem physics;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<BenchLevel> level = std::make_shared<BenchLevel>();
    GameItemSpawner* spawner = nullptr;
    InputManager* input = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* items = nullptr;
    bench::BusyHolderBar busyBar;
    std::shared_ptr<GameTopBarUI::LevelEndCarrier> levelEnd =
        std::make_shared<GameTopBarUI::LevelEndCarrier>();
    GameTopBarUI* topBar = nullptr;

    Board() {
        engine::FrameLoop::SetCurrent(&loop);
        runtime.AttachTo(loop);
        physics.AttachTo(loop, runtime);
        static const bool registered = [] {
            engine::RegisterUiTypes();
            engine::RegisterRenderingTypes();
            tween::RegisterTweenEnums();
            RegisterGameTypes();
            content::RegisterEngineAssetLoaders();
            return true;
        }();
        (void)registered;
        content::ContentSettings settings;
        settings.builtInFolder = engine::Resources::AssetsDirectory();
        content::IContentSystem::SetInstance(std::make_shared<content::ContentSystem>(settings));

        auto wall = [](Vector3 centre, Vector3 size) {
            GameObject* go = GameObject::Create("Wall");
            go->SetLayer(GameplayLayers::kGround);
            go->transform()->SetPosition(centre);
            go->AddComponent<physics::BoxCollider>()->SetSize(size);
        };
        // The level board's floor and the inner faces of its walls; the walls higher than
        // the spawn points, so no item leaves the box and falls for ever.
        wall({0, -0.5f, 0}, {14, 1, 18});
        wall({-5, 8, 0}, {1, 16, 30});
        wall({5, 8, 0}, {1, 16, 30});
        wall({0, 8, -6.5f}, {30, 16, 1});
        wall({0, 8, 8.5f}, {30, 16, 1});

        auto* camGo = GameObject::Create("GameplayCamera");
        camGo->transform()->SetPosition({0, 30, 0});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
        camera = camGo->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10);
        auto* holder = GameObject::Create("CameraHolder")->AddComponent<CameraHolder>();
        holder->_gameplayCamera = engine::Ref<engine::Camera>(camera);

        for (const char* kind : kKinds) {
            auto* prefab = engine::AssetLibrary::Instance().LoadTemplate(
                std::string("gameplay/kinds/") + kind);
            level->items.push_back(
                LevelItem{engine::Ref<ItemBase>(prefab->root()->GetComponent<ItemBase>()),
                          kItemsPerKind, false});
        }
        items = GameObject::Create("LevelItems")->transform();
        auto* spawnerGo = GameObject::Create("GameItemSpawner");
        spawner = spawnerGo->AddComponent<GameItemSpawner>();
        spawner->levelItemsParent = engine::Ref<engine::Transform>(items);
        // The level board's spawn points.
        for (int i = 0; i < LevelBoardBuilder::kSpawnColumns * LevelBoardBuilder::kSpawnRows; ++i) {
            auto* go = GameObject::Create("SpawnPoint");
            go->transform()->SetPosition(LevelBoardBuilder::SpawnPointPosition(i));
            spawner->spawnPoints.emplace_back(go->AddComponent<SpawnPoint>());
        }
        container->Bind<SpawnRandomSource>().FromInstance(
            std::shared_ptr<SpawnRandomSource>(std::make_shared<SeededSpawnRandomSource>(3)));
        container->Bind<ILevelDataProviderVared3A>().FromInstance(
            std::shared_ptr<ILevelDataProviderVared3A>(level));
        container->Bind<ItemSpawnContext>().AsSingle();
        bench::BusyHolderBar::DeclareSignals(*container);
        container->Build();
        busyBar.Install(*container, -7.0f);
        // The top bar as the level shows it, its timer counting down every frame.
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        levelEnd->Data = std::make_shared<LevelEndDataVared3A>();
        if (const auto* bar =
                engine::AssetLibrary::Instance().LoadTemplate("gameplay/LevelTopBar")) {
            topBar = bar->Instantiate(canvas->transform())->GetComponent<GameTopBarUI>();
        }
        if (topBar) {
            topBar->Construct(levelEnd, nullptr, {}, {});
            topBar->SetUIData(kTimerSeconds, level->LevelNumber(), {});
        }
        for (auto& point : spawner->spawnPoints) container->InjectObject(*point);
        container->InjectObject(*spawner);

        auto* state = GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
        input = GameObject::Create("InputManager")->AddComponent<InputManager>();
        input->layerMask = GameplayLayers::ItemMask();
        input->Constructor(std::make_shared<di::SignalBus>(),
                           std::shared_ptr<GameStateManager>(std::shared_ptr<void>{}, state),
                           std::shared_ptr<CameraHolder>(std::shared_ptr<void>{}, holder), {});
        Frame();
        state->SetGameState(GameState::Play);
        if (topBar) topBar->StartTimeCounting();
    }
    ~Board() {
        busyBar.Dispose();
        container->Dispose();
        engine::Input::Reset();
        engine::FrameLoop::SetCurrent(nullptr);
    }

    void Frame() {
        clock->Advance(1.0 / 60.0);
        loop.RunFrame();
    }

    void BusyFrame() {
        busyBar.BeforeFrame();
        Frame();
    }

    physics::PhysicsWorld* World() const { return physics.FindWorld(items->gameObject()->scene()); }
    std::size_t Awake() const { return bench::AwakeBodies(World()); }

    // Frames until no body is awake, at most `limit`.
    int FramesUntilAsleep(int limit) {
        return bench::FramesUntilAsleep([this] { return World(); }, [this] { Frame(); }, limit);
    }

    std::vector<physics::Rigidbody*> Bodies() const {
        std::vector<physics::Rigidbody*> bodies;
        for (std::size_t i = 0; i < items->childCount(); ++i) {
            bodies.push_back(items->GetChild(i)->gameObject()->GetComponent<physics::Rigidbody>());
        }
        return bodies;
    }
};

// The frames and wall-clock milliseconds from the spawn's start to its last item.
void BM_Spawn300Items(benchmark::State& state) {
    for (auto _ : state) {
        Board board;
        const auto start = Clock::now();
        auto task = board.spawner->SpawnItems();
        int frames = 0;
        while (!task.IsCompleted() && frames < 10000) {
            board.Frame();
            ++frames;
        }
        state.counters["frames"] = frames;
        state.counters["spawn_ms"] =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.counters["items"] = static_cast<double>(board.items->childCount());
    }
}
BENCHMARK(BM_Spawn300Items)->Iterations(1)->Unit(benchmark::kMillisecond);

// Counts the fixed steps of each frame.
class StepCounter {
  public:
    explicit StepCounter(engine::FrameLoop& loop)
        : hook_(loop.AddPhaseHook(FramePhase::FixedUpdate, [this] { ++steps_; })) {}
    int Take() {
        const int n = steps_;
        steps_ = 0;
        return n;
    }

  private:
    Subscription hook_;
    int steps_ = 0;
};

// The spawned pile, left to settle, with the finger held over its highest item.
void SpawnAndHoldFinger(Board& board, const std::vector<physics::Rigidbody*>& bodies) {
    physics::Rigidbody* top = nullptr;
    for (physics::Rigidbody* body : bodies) {
        if (body && (!top || body->transform()->position().y > top->transform()->position().y))
            top = body;
    }
    const auto p = board.camera->WorldToScreenPoint(top ? top->transform()->position() : Vector3{});
    engine::Input::InjectPointerDown({p.x, p.y});
}

// Level frames; `wake` keeps the whole pile awake, `busy` keeps the holder bar busy.
void RunLevelFrames(benchmark::State& state, bool wake, bool busy) {
    Board board;
    auto task = board.spawner->SpawnItems();
    for (int i = 0; i < 10000 && !task.IsCompleted(); ++i) board.Frame();
    for (int i = 0; i < 60 * 10; ++i) board.Frame();  // the pile settles
    const auto bodies = board.Bodies();
    SpawnAndHoldFinger(board, bodies);
    if (busy) {
        for (int i = 0; i < 120; ++i) board.BusyFrame();  // every kind of bar motion has run
    }

    PhaseTimer physics(board.loop, {FramePhase::FixedUpdate});
    PhaseTimer game(board.loop, {FramePhase::EarlyUpdate, FramePhase::Update, FramePhase::Routines,
                                 FramePhase::LateUpdate});
    PhaseTimer tweens(board.loop, {FramePhase::Tweens});
    StepCounter steps(board.loop);
    double physicsMs = 0, gameMs = 0, tweensMs = 0;
    double steppedMs = 0, unsteppedMs = 0;
    int steppedFrames = 0, highlightedFrames = 0, changes = 0;
    IClickable* last = nullptr;
    std::size_t awake = 0;
    for (auto _ : state) {
        if (wake) {
            for (physics::Rigidbody* body : bodies) {
                if (body) body->WakeUp();
            }
        }
        const auto start = Clock::now();
        if (busy) {
            board.BusyFrame();
        } else {
            board.Frame();
        }
        const double frameMs =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (steps.Take() > 0) {
            steppedMs += frameMs;
            ++steppedFrames;
        } else {
            unsteppedMs += frameMs;
        }
        physicsMs += physics.TakeMilliseconds();
        gameMs += game.TakeMilliseconds();
        tweensMs += tweens.TakeMilliseconds();
        IClickable* now = board.input->CurrentTouchItem();
        highlightedFrames += now != nullptr;
        changes += now != last;
        last = now;
        awake += board.Awake();
    }
    const double n = static_cast<double>(state.iterations());
    const int unsteppedFrames = static_cast<int>(state.iterations()) - steppedFrames;
    state.counters["physics_ms"] = physicsMs / n;
    state.counters["game_ms"] = gameMs / n;
    state.counters["tweens_ms"] = tweensMs / n;
    state.counters["stepped_frame_ms"] = steppedFrames ? steppedMs / steppedFrames : 0.0;
    state.counters["unstepped_frame_ms"] = unsteppedFrames ? unsteppedMs / unsteppedFrames : 0.0;
    state.counters["stepped_share"] = steppedFrames / n;
    state.counters["awake_bodies"] = static_cast<double>(awake) / n;
    state.counters["items"] = static_cast<double>(bodies.size());
    // The selection path runs only while an item is under the finger.
    state.counters["highlighted_share"] = highlightedFrames / n;
    state.counters["highlight_changes"] = changes;
    state.counters["selections"] = board.busyBar.taps;
    // The top bar counted down through the measured frames.
    state.counters["timer_counting"] = board.topBar && board.topBar->IsCounting();
}

void BM_LevelFrame300ItemsFingerHeld(benchmark::State& state) {
    RunLevelFrames(state, true, false);
}
BENCHMARK(BM_LevelFrame300ItemsFingerHeld)->Unit(benchmark::kMicrosecond);

// The full level frame: the finger held over the pile and the bar busy; Arg 0 with the pile
// at rest, 1 with every item kept awake.
void BM_LevelFrameFull(benchmark::State& state) {
    RunLevelFrames(state, state.range(0) != 0, true);
}
BENCHMARK(BM_LevelFrameFull)->Arg(0)->Arg(1)->ArgName("awake")->Unit(benchmark::kMicrosecond);

// Game seconds the pile needs to fall asleep after the spawn ends, and after one item of its
// middle leaves it (as a selected item does). The goal is about 3 s each.
void BM_PileSleep(benchmark::State& state) {
    constexpr int kLimit = 60 * 60;
    for (auto _ : state) {
        Board board;
        auto task = board.spawner->SpawnItems();
        for (int i = 0; i < 10000 && !task.IsCompleted(); ++i) board.Frame();
        const int afterSpawn = board.FramesUntilAsleep(kLimit);
        // An item on the floor under the pile's middle leaves as a selected one does: its
        // collider goes off and it turns kinematic; the items it carried lose their support.
        physics::Rigidbody* leaving = nullptr;
        float best = std::numeric_limits<float>::max();
        for (physics::Rigidbody* body : board.Bodies()) {
            if (!body) continue;
            const Vector3 p = body->transform()->position();
            if (p.y < 0.0f || p.y > 1.0f) continue;
            const float score = p.x * p.x + p.z * p.z;
            if (score < best) {
                best = score;
                leaving = body;
            }
        }
        if (leaving) {
            if (auto* collider = leaving->GetComponent<physics::Collider>()) {
                collider->SetEnabled(false);
            }
            leaving->SetIsKinematic(true);
        }
        state.counters["leaving_found"] = leaving != nullptr;
        board.Frame();
        const int afterLeave = board.FramesUntilAsleep(kLimit);
        state.counters["asleep_after_spawn_s"] = afterSpawn / 60.0;
        state.counters["asleep_after_leave_s"] = afterLeave / 60.0;
        state.counters["still_awake"] = static_cast<double>(board.Awake());
        // Items that left the box never come to rest; woken and left to move for half a
        // second, an item that fell asleep before it came to rest drops.
        const bench::WokenPile woken = bench::WakeAndWatch(board.Bodies(), [&] { board.Frame(); });
        state.counters["fallen_out"] = woken.fallenOut;
        state.counters["dropped_when_woken"] = woken.dropped;
        state.counters["deepest_drop_cm"] = woken.deepestDropCm;
    }
}
BENCHMARK(BM_PileSleep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
