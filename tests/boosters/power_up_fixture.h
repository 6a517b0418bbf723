/*
 * Supplies power-up tests with a board of fake items, a rocket template that records its launches,
 * and a container with the signals declared. The constructor registers engine types, loads the
 * JSON assets and binds the item holder; a test then adds items with AddKind, calls InstallRockets
 * if it needs rockets, and runs frames. Results are read back as hit times on the items and launch
 * times in a static list. That list outlives a fixture, so the constructor empties it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boosters/rocket/rocket_installer.h"
#include "gameplay/board/item_holder.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tween/tween_types.h"
#include "startup/signals/match3d_signals.h"
#include "support/scene_fixture.h"

namespace pev::poweruptest {

// A board item outside the engine: records when it was marked and hit.
class FakeItem : public IGameplayItem {
  public:
    FakeItem(int id, engine::Vector3 at) : id_(id), at_(at) {}
    std::int32_t GetID() const override { return id_; }
    // The completion callback is dropped, so code that waits for a move of this item does not go
    // on.
    void Move(engine::Vector3, std::function<void()>) override {}
    void Turn(engine::Transform*) override {}
    void SetPhysicMaterial(physics::PhysicMaterial*) override {}
    void Hit() override { hitAt.push_back(engine::Time::time()); }
    void PrepareToHit() override {
        // A count and not a flag, so marking an item twice is visible.
        ++prepared;
        // A marked item takes itself off the holder's extra items. The call is made for goal items
        // too, since AddKind sets the holder on both kinds.
        if (holder) holder->RemoveExtraItem(this);
    }
    engine::Vector3 GetPosition() const override { return at_; }

    ItemHolder* holder = nullptr;
    int prepared = 0;
    // One entry of game time for each hit, so a second hit shows as a second entry.
    std::vector<float> hitAt;

  private:
    int id_;
    engine::Vector3 at_;
};

// On the test rocket template: records the game time and place of every launch.
class LaunchProbe : public engine::Behaviour {
  public:
    static std::vector<float>& Times() {
        static std::vector<float> t;
        return t;
    }

  protected:
    // Runs when an instance of the template comes to life, which gives one entry for each rocket.
    void Awake() override { Times().push_back(engine::Time::time()); }
};

// A level container on the manual clock with the signal bus, a seeded item registry and
// the rocket controller built from a test template whose flight takes kFlight seconds.
class PowerUpFixture {
  public:
    static constexpr float kFlight = 1.0f;
    // 20 frames per second: two deltas sum to exactly 0.1 s, so 100 ms waits end on a frame
    // boundary instead of a rounding frame later.
    static constexpr double kDelta = 0.05;

    PowerUpFixture() : world(kDelta) {
        // A static initialiser runs once per process, so further fixtures skip the registration.
        static bool registered = [] {
            engine::RegisterUiTypes();
            engine::RegisterAnimationTypes();
            engine::RegisterRenderingTypes();
            tween::RegisterTweenEnums();
            di::RegisterComponent<LaunchProbe>("LaunchProbe");
            return true;
        }();
        (void)registered;
        LaunchProbe::Times().clear();
        // Loaded ahead of the rocket, whose _visualSettings field names this key.
        Load("tests/boosters/RocketSettings",
             {{"type", "RocketAttackVisualSettings"}, {"fields", {{"MovePeakDuration", kFlight}}}});
        Load("tests/boosters/Rocket",
             {{"type", "ObjectTemplate"},
              {"root",
               {{"name", "Rocket"},
                {"components",
                 {{{"type", "LaunchProbe"}},
                  {{"type", "RocketAttack"},
                   {"fields",
                    {{"_visualSettings", {{"asset", "tests/boosters/RocketSettings"}}}}}}}}}}});
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<IPevSignalCrownItemsEvents::HourglassMoveDone>(*container)
            .OptionalSubscriber();
        di::DeclareSignal<PevSignalFirstInput>(*container).OptionalSubscriber();
        di::DeclareSignal<IPevSignalMenuPlayEvents::MenuPlayRocketUIStart>(*container)
            .OptionalSubscriber();
        di::DeclareSignal<IPevSignalMenuPlayEvents::MenuPlayHourglassUIStart>(*container)
            .OptionalSubscriber();
        container->BindInstance(holder);
    }
    ~PowerUpFixture() {
        // The container goes first, while the assets and the members below still exist.
        container->Dispose();
        for (const auto& key : keys_) engine::AssetLibrary::Instance().Unload(key);
    }

    // Separate from the constructor, so a test without rockets can leave it out. The prefab is
    // assigned before InstallBindings is called.
    void InstallRockets() {
        auto* go = engine::GameObject::Create("RocketInstaller");
        auto* installer = go->AddComponent<RocketInstaller>();
        installer->_rocketAttackPrefab = engine::Ref<const engine::ObjectTemplate>(
            engine::AssetLibrary::Instance().LoadTemplate("tests/boosters/Rocket"));
        installer->InstallBindings(*container);
    }

    // `count` items of one kind, registered as goal or extra items.
    void AddKind(int id, int count, bool goal = false) {
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<FakeItem>(
                id, engine::Vector3{static_cast<float>(items.size()), 0.0f, 5.0f});
            item->holder = holder.get();
            if (goal) {
                holder->AddGoalItem(item.get());
            } else {
                holder->AddExtraItem(item.get());
            }
            // The holder was given a bare pointer; moving the unique_ptr does not move the item,
            // so that pointer stays good.
            items.push_back(std::move(item));
        }
    }
    // Lists items in the order they were made, not the order of the hits, and an item hit twice
    // appears once.
    std::vector<FakeItem*> HitItems() const {
        std::vector<FakeItem*> out;
        for (const auto& item : items) {
            if (!item->hitAt.empty()) out.push_back(item.get());
        }
        return out;
    }

    void Load(const std::string& key, const nlohmann::json& doc) {
        keys_.push_back(key);
        engine::AssetLibrary::Instance().LoadFromJson(key, doc);
    }

    test::EngineWorld world;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<ItemHolder> holder =
        std::make_shared<ItemHolder>([] { return std::make_unique<RandomGenerator>(5); });
    std::vector<std::unique_ptr<FakeItem>> items;

  private:
    std::vector<std::string> keys_;
};

}  // namespace pev::poweruptest
