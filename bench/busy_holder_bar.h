#pragma once

// The level's holder bar kept busy for the frame benchmarks: a new item selected every tenth
// frame in the cycle A B A A B B, which merges both kinds and so empties the bar every six
// selections, so flights, hops, merges and the slots' dips are always in progress.

#include <vector>

#include "gameplay/board/item_holder.h"
#include "gameplay/board/level_holder_bar_builder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platformable_controller.h"
#include "gameplay/board/standard_item.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "startup/signals/match3d_signals.h"

namespace pev::bench {

class BusyHolderBar {
  public:
    // Before the container is built: the signal bus and the bar's signals.
    static void DeclareSignals(di::Container& c) {
        di::SignalBusInstaller::Install(c);
        di::DeclareSignal<IGoalEvents::OnItemCollected>(c).OptionalSubscriber();
        di::DeclareSignal<IGoalEvents::OnItemUnCollected>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalStandardItemSelected>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalStandardItemMoveDone>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalPlayOnSuccessOutOfMoves>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalPlayOnSuccessOutOfMovesRewarded>(c).OptionalSubscriber();
        di::DeclareSignal<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(c).OptionalSubscriber();
        di::DeclareSignal<IPevSignalBottomBoosterEvents::UndoUse>(c).OptionalSubscriber();
    }

    // After the build: the scene's seven-slot bar and its services.
    void Install(di::Container& c, float z = 2.0f) {
        container_ = &c;
        z_ = z;
        bar = LevelHolderBar::Build(*engine::GameObject::Create("SceneContext"));
        c.BindInterfacesAndSelfTo<PlatformController>().FromInstance(bar.controller).AsSingle();
        c.Bind<ItemHolder>().AsSingle();
        c.Bind<PlatformableController>().AsSingle();
        c.Inject(*bar.controller);
        settings.MoveSpeed = 0.45f;
    }
    void Dispose() {
        if (bar.controller) bar.controller->Dispose();
    }

    // A new item of `kind` selected as the finger would.
    void Select(char kind) {
        auto* go = engine::GameObject::Create("BarItem");
        go->SetActive(false);
        go->transform()->SetPosition({static_cast<float>(taps % 5) - 2.0f, 1.0f, z_});
        go->AddComponent<physics::Rigidbody>();
        go->AddComponent<physics::BoxCollider>();
        auto* item = container_->InstantiateComponent<StandardItem>(*go);
        item->ID = kind - 'A';
        item->_standardItemVisualSettings = engine::Ref<StandardItemVisualSettings>(&settings);
        go->SetActive(true);
        item->OnSelect();
        items_.push_back(go);
    }

    // Before each frame: every tenth call the cycle's next selection.
    void BeforeFrame() {
        static constexpr char kCycle[] = {'A', 'B', 'A', 'A', 'B', 'B'};
        if (++frame_ % 10 != 0) return;
        Select(kCycle[taps++ % 6]);
        if (taps % 6 != 0) return;
        // Merged items are gone from the bar: let the scene drop them.
        for (auto* go : items_) {
            if (!go->activeSelf()) engine::Object::Destroy(go);
        }
        std::erase_if(items_, [](engine::GameObject* go) { return !go->activeSelf(); });
    }

    LevelHolderBar bar;
    StandardItemVisualSettings settings;
    int taps = 0;

  private:
    di::Container* container_ = nullptr;
    float z_ = 2.0f;
    std::vector<engine::GameObject*> items_;
    int frame_ = 0;
};

}  // namespace pev::bench
