/*
 * Builds the level's seven-slot holder bar around a manually stepped world, so that tests can
 * select items and inspect the bar between frames. The constructor declares signals and subscribes
 * counters, loads short-timed settings, builds the bar, binds its services and then injects the
 * controller and the pieces. Tests create items through Item or Tap and move time on with Run.
 * They read results from Bar, Sounds, the counters and the spawn positions, whose results are
 * predictable because the draws and random seeds are fixed.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/level_holder_bar_builder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platform_controller_game_looper_manager_middle_man.h"
#include "gameplay/board/platformable_controller.h"
#include "gameplay/board/standard_item.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/loop/loop_fixture.h"
#include "platform/base/random.h"
#include "platform/di/container_extensions.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "startup/signals/match3d_signals.h"
#include "ui/audio/recording_audio_controller.h"

namespace pev::boardtest {

// Spawn points the bar hands out in a known order: (100 + i, 0, 0).
class ScriptedSpawnPositions : public IItemSpawnPositions {
  public:
    // Single and batch draws share one counter, so a point is not repeated within a fixture: after
    // a batch of 7 (x = 100 to 106) the next single draw gives 107.
    engine::Vector3 GetRandomSpawnPosition() override { return Next(); }
    std::vector<engine::Vector3> GetRandomSpawnPositions(int count) override {
        std::vector<engine::Vector3> out;
        for (int i = 0; i < count; ++i) out.push_back(Next());
        return out;
    }
    int drawn = 0;

  private:
    engine::Vector3 Next() { return {100.0f + static_cast<float>(drawn++), 0.0f, 0.0f}; }
};

// Counts the merge effects spawned from the test's effect template.
class MergeEffectProbe : public engine::Behaviour {
  public:
    // The count is static because the engine creates the probes and a test holds no pointer to
    // them. It outlives a fixture, so the fixture's constructor sets it back to 0.
    static int& Spawned() {
        static int n = 0;
        return n;
    }

  protected:
    void Awake() override { ++Spawned(); }
};

// Timings that keep the scenarios short: a 0.5 s flight, 0.1 s hops, a 0.5 s merge.
inline constexpr float kFlight = 0.5f;

// The level scene's bar with its services on the manual clock, the looper of the loop
// fixture, physics, a recording sound service and signal counters. Items are built directly
// and selected as the input manager would.
class HolderBarFixture {
  public:
    // The order matters: signals are declared before they are subscribed to, the bar exists before
    // it is bound, and the bindings are in place before anything is injected.
    HolderBarFixture() {
        // The component type is registered once per process, however many fixtures are built. The
        // name must match the "type" used in the MergeFx template below.
        static bool registered = [] {
            di::RegisterComponent<MergeEffectProbe>("MergeEffectProbe");
            return true;
        }();
        (void)registered;
        MergeEffectProbe::Spawned() = 0;
        // A fixed seed makes draws from the shared random generator repeat from run to run.
        Random::InitState(7);
        physics.AttachTo(loop.world.App().Loop(), loop.world.Runtime());
        auto& c = *loop.container;
        di::DeclareSignal<PevSignalPlayOnSuccessOutOfMoves>(c);
        di::DeclareSignal<PevSignalPlayOnSuccessOutOfMovesRewarded>(c);
        di::DeclareSignal<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(c);
        di::DeclareSignal<IGoalEvents::OnItemCollected>(c);
        di::DeclareSignal<IGoalEvents::OnItemUnCollected>(c);
        di::DeclareSignal<IPevSignalBottomBoosterEvents::UndoUse>(c);
        di::DeclareSignal<PevSignalStandardItemSelected>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalStandardItemMoveDone>(c).OptionalSubscriber();
        bus = c.Resolve<di::SignalBus>();
        subs += bus->Subscribe<IGoalEvents::OnItemCollected>(
            [this](const IGoalEvents::OnItemCollected& s) { collected.push_back(s.ItemId); });
        subs += bus->Subscribe<IGoalEvents::OnItemUnCollected>(
            [this](const IGoalEvents::OnItemUnCollected& s) { uncollected.push_back(s.ItemId); });
        subs += bus->Subscribe<PevSignalStandardItemSelected>([this] { ++selected; });
        subs += bus->Subscribe<PevSignalStandardItemMoveDone>([this] { ++moveDone; });

        // Loaded ahead of the settings, whose MergeParticlePrefab refers to this template by the
        // same key.
        Load<engine::ObjectTemplate>(
            "tests/board/MergeFx",
            {{"type", "ObjectTemplate"},
             {"root", {{"name", "MergeFx"}, {"components", {{{"type", "MergeEffectProbe"}}}}}}});
        // MoveSpeed receives the flight's length in seconds here, so a larger value means a slower
        // flight.
        settings = Load<StandardItemVisualSettings>(
            "tests/board/StandardSettings",
            {{"type", "StandardItemVisualSettings"},
             {"fields",
              {{"MoveSpeed", kFlight},
               {"MergeParticlePrefab", {{"asset", "tests/board/MergeFx"}}}}}});
        // Dips shorter than a hop, so every hop shows its own.
        slotSettings = Load<PlatformPieceVisualSettings>(
            "tests/board/SlotSettings",
            {{"type", "PlatformPieceVisualSettings"},
             {"fields", {{"ColorChangeDuration", 0.02}, {"JumpDuration", 0.05}}}});
        auto* context = engine::GameObject::Create("SceneContext");
        bar = LevelHolderBar::Build(*context);
        // The pieces take the short dip settings before they are injected and before a frame runs.
        for (PlatformPiece* p : bar.pieces) {
            p->_visualSettings = engine::Ref<PlatformPieceVisualSettings>(slotSettings);
        }
        fullSub = bar.controller->OnPlatformFull().Subscribe([this] { ++fullRaised; });
        levelEnd->Data = std::make_shared<LevelEndDataVared3A>();

        c.BindInstance(std::static_pointer_cast<AudioController>(audio));
        c.BindInstance(std::static_pointer_cast<IItemSpawnPositions>(spawns));
        c.Bind<GameLooperManager>().FromInstance(loop.looper).AsSingle();
        c.BindInterfacesAndSelfTo<PlatformController>().FromInstance(bar.controller).AsSingle();
        c.BindInstance(holder);
        c.Bind<PlatformableController>().AsSingle();
        c.Bind<LevelEndCarrier>().WithId("LevelEndData").FromInstance(levelEnd);
        // The bar was built outside the container, so its controller and pieces receive their
        // services here, once the bindings above can be resolved.
        c.Inject(*bar.controller);
        for (PlatformPiece* p : bar.pieces) c.Inject(*p);
        middleMan = c.Instantiate<PlatformControllerGameLooperManagerMiddleMan>();
        // The tick named "lose" leaves trace entries that the scenarios count to see whether the
        // lose chain has started.
        loop.Use({{"loop", {looptest::Tick("pass")}}, {"lose", {looptest::Tick("lose")}}});
    }
    // This body runs before the members are destroyed, so the container, the world and the bar
    // still exist while the two objects are disposed. Unloading the keys keeps the process-wide
    // library from carrying these assets into the next fixture.
    ~HolderBarFixture() {
        middleMan->Dispose();
        bar.controller->Dispose();
        for (const auto& key : keys_) engine::AssetLibrary::Instance().Unload(key);
    }

    using LevelEndCarrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;

    // A board item of kind `kind` ('A' = 0, 'B' = 1, ...), resting at `at`.
    StandardItem* Item(char kind, engine::Vector3 at = {0.0f, 1.0f, 0.0f}, bool goal = true) {
        auto* go = engine::GameObject::Create(std::string(1, kind));
        // The object stays inactive until its body, collider, ID, goal flag and settings are in
        // place, so that activation at the end finds a complete item.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        // Frozen, so items sent back stay on their spawn point for the checks.
        auto* body = go->AddComponent<physics::Rigidbody>();
        // The flag is read as the item is made; changing it later leaves existing items as they
        // were.
        if (freeze) body->SetConstraints(physics::RigidbodyConstraints::FreezeAll);
        go->AddComponent<physics::BoxCollider>();
        auto* item = loop.container->InstantiateComponent<StandardItem>(*go);
        // Kinds are capital letters, and Bar() turns the number back into a letter: 'C' is stored
        // as 2 and shown as 'C' or 'c'.
        item->ID = kind - 'A';
        item->IsInGoal = goal;
        item->_standardItemVisualSettings = engine::Ref<StandardItemVisualSettings>(settings);
        item->platformScale = {0.5f, 0.5f, 0.5f};
        go->SetActive(true);
        return item;
    }

    // Calls OnSelect directly, with no pointer or ray involved. The item is returned so that a
    // test can follow it after it has left the bar.
    StandardItem* Tap(char kind) {
        StandardItem* item = Item(kind);
        item->OnSelect();
        return item;
    }

    // The bar as text, one letter per slot: the kind for a Full slot, lower case for a
    // Rented one, '-' for an Empty one.
    std::string Bar() const {
        std::string s;
        for (PlatformPiece* p : bar.pieces) {
            // A slot whose state is not Empty but which holds no item is also shown as '-', which
            // keeps the GetID call below from using a null item.
            if (p->State == PlatformState::Empty || !p->Item) {
                s += '-';
                continue;
            }
            const char kind = static_cast<char>('A' + p->Item->GetID());
            // With ID 1 the letter is 'B'; a Rented slot shifts it to 'b', meaning the item is
            // still on its way.
            s += p->State == PlatformState::Rented ? static_cast<char>(kind - 'A' + 'a') : kind;
        }
        return s;
    }

    // Counts plays since the fixture was built. The name is given without its "GamePlaySounds/"
    // prefix and must match exactly.
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const auto& s : audio->played) n += s == "GamePlaySounds/" + name;
        return n;
    }

    // Slots count from 0, and the index must lie within the bar.
    engine::Vector3 Anchor(int slot) const { return bar.pieces[slot]->GetTransform()->position(); }

    void Run(double seconds) { loop.world.RunSeconds(seconds); }

    // Declared first and therefore destroyed last, so the world and container outlive the members
    // below that were attached to them.
    looptest::LoopFixture loop;
    physics::PhysicsSystem physics;
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    std::shared_ptr<ScriptedSpawnPositions> spawns = std::make_shared<ScriptedSpawnPositions>();
    // The holder's generators come from a fixed seed, so its random choices repeat too.
    std::shared_ptr<ItemHolder> holder =
        std::make_shared<ItemHolder>([] { return std::make_unique<RandomGenerator>(11); });
    std::shared_ptr<LevelEndCarrier> levelEnd = std::make_shared<LevelEndCarrier>();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<PlatformControllerGameLooperManagerMiddleMan> middleMan;
    // Both settings pointers refer to assets kept by the asset library and must not be used after
    // the destructor has unloaded their keys.
    StandardItemVisualSettings* settings = nullptr;
    PlatformPieceVisualSettings* slotSettings = nullptr;
    Subscription fullSub;
    int fullRaised = 0;
    LevelHolderBar bar;
    SubscriptionBag subs;
    std::vector<int> collected;
    std::vector<int> uncollected;
    int selected = 0;
    int moveDone = 0;
    bool freeze = true;

  private:
    // Records the key for the destructor and returns the asset as T, or null if the document's
    // "type" produced something else.
    template <class T>
    T* Load(const std::string& key, const nlohmann::json& doc) {
        keys_.push_back(key);
        return dynamic_cast<T*>(engine::AssetLibrary::Instance().LoadFromJson(key, doc));
    }
    std::vector<std::string> keys_;
};

}  // namespace pev::boardtest
