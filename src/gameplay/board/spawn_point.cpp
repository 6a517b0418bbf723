/*
 * Queues item templates and later creates a copy of each at this point's position. AddItem fills
 * the queue; SpawnItem works through a shuffled copy of it as a coroutine, looking each template
 * up by name, waiting for the shared time budget, then instantiating and setting up the copy. The
 * spawn context is where the budget and the random generator come from, so Construct must run
 * before SpawnItem.
 */
#include "gameplay/board/spawn_point.h"

#include <chrono>
#include <exception>

#include "gameplay/board/daily_event_item.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"

namespace pev {

namespace {

// Rethrows the stored exception to reach its text. The pointer must not be null, which the caller
// ensures by testing it first.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return engine::Debug::ExceptionText(e);
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

void SpawnPoint::Construct(std::shared_ptr<di::IInstantiator> instantiator,
                           std::shared_ptr<ItemSpawnContext> spawnContext) {
    _instantiator = std::move(instantiator);
    _spawnContext = std::move(spawnContext);
}

void SpawnPoint::AddItem(ItemBase* item, SpawnData data) {
    _itemsGoingToSpawn.emplace_back(engine::Ref<ItemBase>(item), data);
}

engine::Vector3 SpawnPoint::GetPosition() const {
    return transform()->position();
}

tasks::FrameTask<> SpawnPoint::SpawnItem(engine::Transform* parent) {
    if (!_instantiator || !_spawnContext) {
        engine::Debug::LogError("SpawnPoint | " + gameObject()->name() + " was never injected");
        co_return;
    }
    // Kept by the routine, so a point destroyed mid-spawn leaves them valid.
    auto instantiator = _instantiator;
    auto context = _spawnContext;
    engine::Ref<engine::Transform> parentRef(parent);
    engine::Ref<SpawnPoint> self(this);

    // Shuffling a copy leaves the queue in order, and AddItem or ClearItemList called during a
    // wait cannot disturb the loop.
    std::vector<QueuedItem> order = _itemsGoingToSpawn;
    RandomGenerator random = context->NewGenerator();
    // Fisher-Yates shuffle: with three entries, i is 3 and then 2, and an empty or single-entry
    // list is left alone.
    for (std::size_t i = order.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.NextBelow(i));
        std::swap(order[i - 1], order[j]);
    }

    for (const auto& [item, data] : order) {
        if (!item) continue;
        // The queued item supplies only its object's name; the copy is made from the template
        // found under it.
        const std::string name = item->gameObject()->name();
        const engine::ObjectTemplate* prefab = nullptr;
        std::exception_ptr failure;
        try {
            prefab = co_await context->FindTemplate(name);
        } catch (...) {
            failure = std::current_exception();
        }
        // A failed lookup costs just this item; the rest still spawn.
        if (failure) {
            engine::Debug::LogError(name + kNotFoundText + ErrorText(failure));
            continue;
        }
        if (prefab == nullptr || prefab->root() == nullptr) continue;
        const ItemBase* original = prefab->root()->GetComponent<ItemBase>();
        if (original == nullptr) {
            engine::Debug::LogError(name + " has no ItemBase on its root");
            continue;
        }
        co_await context->WaitForBudget();
        // The point may have been destroyed during either wait. Nothing suspends between this
        // check and GetPosition.
        if (!self) co_return;
        // Timing starts after the waits, so only creation and setup count against the budget.
        const auto start = std::chrono::steady_clock::now();
        ItemBase* copy =
            instantiator->InstantiatePrefabForComponent(*original, {.parent = parentRef.Get(),
                                                                    .position = self->GetPosition(),
                                                                    .rotation = data.rotation,
                                                                    .beforeAwake = {}});
        if (copy != nullptr) {
            if (auto* eventItem = dynamic_cast<DailyEventItem*>(copy))
                eventItem->_dailyEventType = context->dailyEventKind.value_or(std::string());
            if (auto* body = copy->gameObject()->GetComponent<physics::Rigidbody>()) {
                body->SetIsKinematic(data.isKinematic);
            }
        }
        context->AddSpent(std::chrono::steady_clock::now() - start);
    }
}

}  // namespace pev
