// Cost of a level frame spent on the holder bar: items flying into the seven slots, hopping
// to make room and closing gaps, triples merging, with their tweens and the slots' dips and
// warning. A new item is selected every tenth frame in a cycle that empties the bar again
// (A B A A B B), so flights, hops and merges are always in progress. Physics runs with the
// items kinematic; the pile itself is measured in physics_bench.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platformable_controller.h"
#include "gameplay/board/register_board_types.h"
#include "gameplay/board/standard_item.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/clock.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "startup/scene_builders/level_holder_bar_builder.h"
#include "startup/signals/match3d_signals.h"

namespace {

using namespace pev;

struct BarFrame {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::FrameLoop loop{clock};
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    physics::PhysicsSystem physics;
    std::shared_ptr<di::Container> container = di::Container::Create();
    LevelHolderBar bar;
    std::vector<engine::GameObject*> items;
    StandardItemVisualSettings settings;
    int frame = 0;
    int tap = 0;

    BarFrame() {
        static const bool registered = (RegisterBoardTypes(), true);
        (void)registered;
        engine::FrameLoop::SetCurrent(&loop);
        runtime->AttachTo(loop);
        physics.AttachTo(loop, *runtime);
        auto& c = *container;
        di::SignalBusInstaller::Install(c);
        di::DeclareSignal<IGoalEvents::OnItemCollected>(c).OptionalSubscriber();
        di::DeclareSignal<IGoalEvents::OnItemUnCollected>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalStandardItemSelected>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalStandardItemMoveDone>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalPlayOnSuccessOutOfMoves>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalPlayOnSuccessOutOfMovesRewarded>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(c).OptionalSubscriber();
        di::DeclareSignal<IPevSignalBottomBoosterEvents::UndoUse>(c).OptionalSubscriber();
        c.Build();
        auto* context = engine::GameObject::Create("SceneContext");
        bar = LevelHolderBar::Build(*context);
        c.BindInterfacesAndSelfTo<PlatformController>().FromInstance(bar.controller).AsSingle();
        c.Bind<ItemHolder>().AsSingle();
        c.Bind<PlatformableController>().AsSingle();
        c.Inject(*bar.controller);
        settings.MoveSpeed = 0.45f;
        Frame();
    }
    ~BarFrame() {
        bar.controller->Dispose();
        runtime.reset();
        engine::FrameLoop::SetCurrent(nullptr);
    }

    void Select(char kind) {
        auto* go = engine::GameObject::Create("Item");
        go->SetActive(false);
        go->transform()->SetPosition({static_cast<float>(tap % 5) - 2.0f, 1.0f, 2.0f});
        go->AddComponent<physics::Rigidbody>();
        go->AddComponent<physics::BoxCollider>();
        auto* item = container->InstantiateComponent<StandardItem>(*go);
        item->ID = kind - 'A';
        item->_standardItemVisualSettings = engine::Ref<StandardItemVisualSettings>(&settings);
        go->SetActive(true);
        item->OnSelect();
        items.push_back(go);
    }

    void Frame() {
        clock->Advance(1.0 / 60.0);
        loop.RunFrame();
    }

    void Step() {
        static constexpr char kCycle[] = {'A', 'B', 'A', 'A', 'B', 'B'};
        if (++frame % 10 == 0) {
            Select(kCycle[tap++ % 6]);
            if (tap % 6 == 0) {
                // Merged items are gone from the bar: let the scene drop them.
                for (auto* go : items) {
                    if (!go->activeSelf()) engine::Object::Destroy(go);
                }
                std::erase_if(items, [](engine::GameObject* go) { return !go->activeSelf(); });
            }
        }
        Frame();
    }
};

void BM_HolderBarFrameWithFlightsHopsAndMerges(benchmark::State& state) {
    BarFrame f;
    for (int i = 0; i < 120; ++i) f.Step();  // warm: every kind of motion has run once
    for (auto _ : state) f.Step();
    state.counters["selections"] = f.tap;
}
BENCHMARK(BM_HolderBarFrameWithFlightsHopsAndMerges);

// Six items resting in the bar with the last-slot warning looping: the steady frame.
void BM_HolderBarRestingWithWarning(benchmark::State& state) {
    BarFrame f;
    for (char kind : {'A', 'B', 'C', 'D', 'E', 'F'}) f.Select(kind);
    for (int i = 0; i < 90; ++i) f.Frame();
    for (auto _ : state) f.Frame();
}
BENCHMARK(BM_HolderBarRestingWithWarning);

}  // namespace
