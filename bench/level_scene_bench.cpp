// A shipped level as the game plays it, on one core: the level scene built by its builder in
// the project context, the level file loaded, the default loop template run up to state Play,
// the spawned pile left to settle. Measured: a steady frame of that level (timer counting,
// pile at rest, no input) and one rule-check pass (the loop list run once).
// Run from the build folder with PEV_ASSETS_DIR set to assets/.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/register_game_types.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/game_state_manager.h"
#include "pile_sleep.h"
#include "platform/content/content_system.h"
#include "platform/content/engine_asset_loaders.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/preferences.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/net/reachability.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_types.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"

namespace {

using namespace pev;
using Clock = std::chrono::steady_clock;

// The shipped level with the most items.
constexpr int kLevelNumber = 50;

// A fresh data folder for the run's saves, removed at the end.
class DataFolder {
  public:
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pev_level_scene_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        engine::Application::SetPersistentDataPath(path_);
        engine::Preferences::Open(path_);
    }
    ~DataFolder() {
        engine::Preferences::Close();
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::string path_;
};

// The level scene of a shipped level, loaded up to state Play as the game does.
class ShippedLevel {
  public:
    explicit ShippedLevel(int number) {
        engine::FrameLoop::SetCurrent(&loop_);
        runtime_.AttachTo(loop_);
        physics_.AttachTo(loop_, runtime_);
        static const bool registered = [] {
            engine::RegisterUiTypes();
            engine::RegisterAnimationTypes();
            engine::RegisterRenderingTypes();
            physics::PhysicsSystem::RegisterTypes();
            tween::RegisterTweenEnums();
            RegisterGameTypes();
            content::RegisterEngineAssetLoaders();
            SyncContextUtil::Initialize();
            return true;
        }();
        (void)registered;
        content::ContentSettings settings;
        settings.builtInFolder = engine::Resources::AssetsDirectory();
        content::IContentSystem::SetInstance(std::make_shared<content::ContentSystem>(settings));

        runtime_.Scenes().RegisterScene(SceneNames::LevelCommon, &LevelCommonSceneBuilder::Build);
        project_ = BuildProjectContext(loop_, runtime_);
        // As the map's play button: the level asset follows the current level.
        auto container = project_->GetContainer();
        container->Resolve<CoreDataModel>()->SetCurrentLevel(number);
        auto carrier = container->ResolveId<DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>>(
            DataCarrierIds::ScriptableLevelId);
        // The start-up load of the current level ends on a worker thread: wait for it in real
        // time, then put the asked level in its place.
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (!carrier->Data && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        const std::string key = "Level_" + std::to_string(number);
        if (!(carrier->Data && carrier->Data->LevelNumber() == number)) {
            if (const auto text = engine::Resources::LoadText(key + ".json")) {
                carrier->SetData(ScriptableLevelVared3A::FromDocument(key, *text));
            }
        }
        loaded_ = carrier->Data && carrier->Data->LevelNumber() == number;
        runtime_.Scenes().LoadScene(SceneNames::LevelCommon);
        const int loadFrame = frames_;
        Frame();
        for (int i = 0; i < 6000 && State() != GameState::Play; ++i) Frame();
        spawnFrames_ = frames_ - loadFrame;
    }
    ~ShippedLevel() {
        runtime_.Scenes().UnloadEverything();
        engine::FrameLoop::SetCurrent(nullptr);
        content::IContentSystem::SetInstance(nullptr);
    }

    void Frame() {
        clock_->Advance(1.0 / 60.0);
        loop_.RunFrame();
        ++frames_;
    }

    template <class T>
    T* Find() {
        return runtime_.FindFirstObjectOfType<T>();
    }
    template <class T>
    std::vector<T*> FindAll() {
        return runtime_.FindObjectsOfType<T>();
    }
    GameState State() {
        auto* manager = Find<GameStateManager>();
        return manager ? manager->GetGameState() : GameState::Blank;
    }
    // The asked level, in play.
    bool Playing() { return loaded_ && State() == GameState::Play; }
    std::size_t Items() {
        auto* context = Find<PevSceneContext>();
        if (!context) return 0;
        return context->GetContainer()->Resolve<ItemHolder>()->AllItems().size();
    }
    physics::PhysicsWorld* World() {
        return physics_.FindWorld(runtime_.Scenes().GetActiveScene());
    }
    std::size_t Awake() { return bench::AwakeBodies(World()); }
    // Frames until no body is awake, at most `limit`.
    int FramesUntilAsleep(int limit) {
        return bench::FramesUntilAsleep([this] { return World(); }, [this] { Frame(); }, limit);
    }
    // Frames from the scene load to state Play (the spawn ends just before).
    int SpawnFrames() const { return spawnFrames_; }
    std::string Describe() {
        return "level " + std::to_string(loaded_ ? kLevelNumber : 0) + " not in play: state " +
               std::to_string(static_cast<int>(State())) + " after " + std::to_string(frames_) +
               " frames in scene " + runtime_.Scenes().GetActiveScene().name();
    }

  private:
    net::ReachabilityOverrideScope offline_{net::NetworkReachability::NotReachable};
    DataFolder data_;
    std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
    engine::FrameLoop loop_{clock_};
    engine::Runtime runtime_;
    physics::PhysicsSystem physics_;
    tween::TweenManager tweens_{loop_};
    PevProjectContext* project_ = nullptr;
    bool loaded_ = false;
    int frames_ = 0;
    int spawnFrames_ = 0;
};

// One level for the whole run (the project context is made once per process): each benchmark
// below runs its iterations on it in turn. Made with the game seconds its pile needed to fall
// asleep after the spawn ended, then woken and watched for half a second (items frozen before
// they came to rest drop, items out of the box lie below the floor) and left to sleep again.
struct SettledLevel {
    ShippedLevel level{kLevelNumber};
    double asleepAfterSpawnSeconds = level.FramesUntilAsleep(60 * 60) / 60.0;
    bench::WokenPile woken =
        bench::WakeAndWatch(level.FindAll<physics::Rigidbody>(), [this] { level.Frame(); });
    int asleepAgain = level.FramesUntilAsleep(60 * 60);
};
SettledLevel& Settled() {
    static SettledLevel* settled = new SettledLevel();
    return *settled;
}
ShippedLevel& Level() {
    return Settled().level;
}

// A steady frame of the settled level: the timer counts, the pile rests, no finger. Also the
// game seconds the spawn took and those the pile then needed to fall asleep.
void BM_ShippedLevelFrame(benchmark::State& state) {
    ShippedLevel& level = Level();
    if (!level.Playing()) {
        state.SkipWithError(level.Describe().c_str());
        return;
    }
    for (auto _ : state) level.Frame();
    state.counters["spawn_s"] = level.SpawnFrames() / 60.0;
    state.counters["asleep_after_spawn_s"] = Settled().asleepAfterSpawnSeconds;
    state.counters["fallen_out"] = Settled().woken.fallenOut;
    state.counters["dropped_when_woken"] = Settled().woken.dropped;
    state.counters["deepest_drop_cm"] = Settled().woken.deepestDropCm;
    state.counters["items"] = static_cast<double>(level.Items());
    state.counters["awake_bodies"] = static_cast<double>(level.Awake());
    state.counters["playing"] = level.Playing();
}
BENCHMARK(BM_ShippedLevelFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// One rule-check pass: the loop list (win check, out-of-space check, input lock) run once, as
// after every move. Its ticks end in their first step, so the pass ends inside the call; a
// frame now and then (not timed) lets the finished routines go.
void BM_RuleCheckPass(benchmark::State& state) {
    ShippedLevel& level = Level();
    auto* looper = level.Find<GameLooperManager>();
    if (!looper || !level.Playing()) {
        state.SkipWithError("the level did not reach state Play");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        looper->StartMainGameLoop();
        if (++n % 60 == 0) {
            state.PauseTiming();
            level.Frame();
            state.ResumeTiming();
        }
    }
    // A pass of a level still being played starts neither chain.
    state.counters["playing"] = level.Playing();
}
BENCHMARK(BM_RuleCheckPass)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
