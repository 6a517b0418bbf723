/*
 * Turns a request for rockets into a timed volley. CreateRockets picks the targets, marks them all
 * and hands them to the LaunchVolley coroutine, which creates one rocket per target with a wait
 * after each. Every rocket then hits its own target on arrival. Items can vanish during the waits
 * and flights, so liveness is tested before each launch and again before each hit.
 */
#include "boosters/rocket/rocket_controller.h"

#include <utility>

#include "boosters/rocket/rocket_attack.h"
#include "platform/engine/component.h"
#include "platform/engine/debug.h"
#include "platform/engine/math/quaternion.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {
namespace {

// A target held across the waits: the item may be destroyed meanwhile (the scene unloads),
// so its component handle tells whether the pointer still leads anywhere.
struct Target {
    IGameplayItem* item = nullptr;
    engine::Ref<engine::Component> alive;
    bool tracked = false;
    // An item that is not an engine component has no handle to test and counts as alive.
    bool IsAlive() const { return !tracked || static_cast<bool>(alive); }
};

// The parameters are taken by value because the coroutine runs on after CreateRockets has
// returned; it keeps its own copies and does not touch the controller.
tasks::FrameTask<> LaunchVolley(std::vector<Target> targets,
                                std::shared_ptr<di::IInstantiator> instantiator,
                                engine::Ref<const engine::ObjectTemplate> prefab,
                                engine::Vector3 position, int spawnWaitMilliSeconds) {
    for (const Target& target : targets) {
        if (target.IsAlive() && prefab && prefab->root()) {
            engine::InstantiateOptions options;
            options.position = position;
            options.rotation = engine::Quaternion::identity();
            auto* rocket =
                instantiator->InstantiatePrefabForComponent<RocketAttack>(*prefab, options);
            if (rocket) {
                // Copied out of the loop's target because the callback can outlive the coroutine.
                // With three targets, a 300 ms wait and a 1 s flight, the last rocket leaves at
                // about 600 ms and lands at about 1600 ms, while the coroutine ends at about 900
                // ms.
                IGameplayItem* item = target.item;
                engine::Ref<engine::Component> alive = target.alive;
                const bool tracked = target.tracked;
                rocket->StartAttack(item->GetPosition(), [item, alive, tracked] {
                    // A tracked target destroyed during the flight is not touched; the rocket
                    // still completes its path.
                    if (!tracked || alive) item->Hit();
                });
            } else {
                engine::Debug::LogError(
                    "RocketController | The rocket template has no "
                    "RocketAttack");
            }
        }
        // The wait also follows a skipped target and the last one, so the task ends one wait after
        // the final launch.
        co_await tasks::FrameTasks::Delay(spawnWaitMilliSeconds);
    }
}

}  // namespace

void RocketController::Constructor(std::shared_ptr<ItemHolder> itemHolder,
                                   std::shared_ptr<di::IInstantiator> instantiator,
                                   engine::Ref<const engine::ObjectTemplate> rocketAttackPrefab) {
    _itemHolder = std::move(itemHolder);
    _instantiator = std::move(instantiator);
    _rocketAttackPrefab = std::move(rocketAttackPrefab);
}

std::optional<std::vector<IGameplayItem*>> RocketController::GetRandomItems(int createCount) {
    if (!_itemHolder) return std::nullopt;
    auto items = _itemHolder->GetRandomItems(createCount);
    // A short list counts as no list: with 3 wanted and 2 found, nothing is marked or launched.
    if (!items || static_cast<int>(items->size()) < createCount) return std::nullopt;
    return items;
}

tasks::FrameTask<> RocketController::CreateRockets(int createCount, engine::Vector3 position,
                                                   int spawnWaitMilliSeconds) {
    auto items = GetRandomItems(createCount);
    if (!items) return tasks::FrameTasks::CompletedTask();
    // Marked before the first launch, so neither a tap nor another volley can take them.
    std::vector<Target> targets;
    targets.reserve(items->size());
    for (IGameplayItem* item : *items) {
        item->PrepareToHit();
        // The cast gives null for an item that is not a component, and the target is then stored
        // as untracked.
        auto* component = dynamic_cast<engine::Component*>(item);
        targets.push_back({item, engine::Ref<engine::Component>(component), component != nullptr});
    }
    return LaunchVolley(std::move(targets), _instantiator, _rocketAttackPrefab, position,
                        spawnWaitMilliSeconds);
}

}  // namespace pev
