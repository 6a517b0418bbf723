/*
 * Flies items for a change of consumables and brings the displayed amounts in line with it. A
 * start hands its arguments to the base, then runs the kind's Sequence on the routine runner: it
 * splits the data into catalogue entries, spawns an item for each and waits for its animation
 * before going on. The default and successive kinds commit each entry's share on landing, the
 * float kind commits everything at the end, and the end action comes last. The spawned items are
 * listed in ConsumableItemInOuts, which is how a kill finds them.
 */
#include "economy/inout/in_out_controllers.h"

#include <utility>

#include "economy/inout/items/consumable_item_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ui/canvas.h"

namespace pev {
namespace {

// Calling an empty std::function throws, so a flight without an end action has to be caught here.
void RunEndAction(const std::function<void()>& onEnded) {
    if (onEnded) onEnded();
}

}  // namespace

// ---- common

void ConsumableInOutController::StartInoutSequence(
    const ConsumableData& data, engine::Vector3 startPosition, EndAction& onEnded,
    std::shared_ptr<InOutControllerReferences> references, const std::string& source,
    int layerOrder) {
    // The base goes first: it takes onEnded by non-const reference, so the action used below is
    // the one it leaves there.
    InOutController::StartInoutSequence(data, startPosition, onEnded, references, source,
                                        layerOrder);
    if (!CoroutineRunner) {
        // Without a runner nothing could ever end the flight: land it now.
        engine::Debug::LogError(std::string(kNoRunner) + " (" + source + ")");
        // UpdateUIData is virtual, so a reverse controller takes the shares off the display copy
        // here too.
        for (const auto& [reference, amount] : Entries(data, false))
            UpdateUIData(Share(reference, amount), DisplayCopy());
        RunEndAction(onEnded);
        return;
    }
    // The sequence can outlive this call and the caller's `data`, so it gets a copy of its own.
    _sequenceCoroutine =
        CoroutineRunner->TryStartCoroutine(Sequence(data.Copy(), startPosition, onEnded));
}

bool ConsumableInOutController::UpdateUIData(const ConsumableData& data, PlayerData* playerData) {
    if (!playerData) return false;
    return Transaction<ConsumableData>(playerData->ConsumableData()).AddThenCommit(data);
}

// Without a catalogue the result is empty and the sequences' loops run zero times, so they go
// straight to their closing steps. The error is logged only when there was something to fly.
ConsumableItemDataHelper::EntryAmounts ConsumableInOutController::Entries(
    const ConsumableData& data, bool usePile) {
    if (!_consumableDataItemHelper) {
        if (!data.ConsumableItems.empty()) engine::Debug::LogError(kNoCatalogue);
        return {};
    }
    return _consumableDataItemHelper->GetConsumableItemByData(data, usePile);
}

// Turns one entry back into a change set that can be committed by itself, apart from the rest of
// the flight.
ConsumableData ConsumableInOutController::Share(const ConsumableItemObjectReference* reference,
                                                std::int64_t amount) {
    if (!_consumableDataItemHelper) return {};
    return _consumableDataItemHelper->GetConsumableDataFromDictionary(reference, amount);
}

// Landing callbacks ask for this when they run, not when the flight starts. If the references are
// gone by then it gives null, and UpdateUIData returns false without a change.
PlayerData* ConsumableInOutController::DisplayCopy() const {
    return _inOutControllerReferences ? _inOutControllerReferences->UIPlayerData.get() : nullptr;
}

engine::Transform* ConsumableInOutController::ItemParent() const {
    if (!_inOutControllerReferences || !_inOutControllerReferences->InOutReferenceHolder)
        return nullptr;
    return _inOutControllerReferences->InOutReferenceHolder->transform();
}

ConsumableItemInOut* ConsumableInOutController::SpawnItem(
    const ConsumableItemObjectReference& reference, std::int64_t amount, engine::Vector3 position,
    bool applyAnimationValues) {
    if (!reference.inOutObject) {
        engine::Debug::LogError(std::string(kLogPrefix) + "catalogue entry without a template");
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = ItemParent();
    engine::GameObject* object = nullptr;
    if (_inOutControllerReferences && _inOutControllerReferences->Instantiator) {
        object = _inOutControllerReferences->Instantiator->InstantiatePrefab(*reference.inOutObject,
                                                                             options);
    } else {
        object = reference.inOutObject->Instantiate(options);
    }
    auto* item = object ? object->GetComponent<ConsumableItemInOut>() : nullptr;
    if (!item) {
        engine::Debug::LogError(std::string(kLogPrefix) + "flight template without an item");
        // The object already exists in the scene at this point and would stay there, unlisted, if
        // it were not destroyed.
        if (object) engine::Object::Destroy(object);
        return nullptr;
    }
    // Kept inactive until its animation enables it, so it does not show while it is placed and set
    // up.
    object->SetActive(false);
    object->transform()->SetPosition(position);
    if (auto* canvas = object->GetComponentInChildren<engine::Canvas>(true))
        canvas->SetSortingOrder(LayerOrder);
    item->amount = amount;
    // An entry without tunings leaves the template's own in place, as does a caller that passes
    // false.
    if (applyAnimationValues && reference.animationValues)
        item->animationValues = reference.animationValues;
    ConsumableItemInOuts.emplace_back(item);
    return item;
}

// ---- default

engine::Routine DefaultInOutController::Sequence(ConsumableData data, engine::Vector3 startPosition,
                                                 EndAction onEnded) {
    for (const auto& [reference, amount] : Entries(data, false)) {
        // The callback is copied on its way to the item; the shared pointer lets all its copies
        // use one share, which lives as long as the last of them.
        auto share = std::make_shared<ConsumableData>(Share(reference, amount));
        // Callbacks and routines are named locals: GCC 12 destroys temporaries of a
        // co_yield expression twice.
        std::function<void()> onLanded = [this, share] { UpdateUIData(*share, DisplayCopy()); };
        engine::Routine body = PlayDefaultAnimationByGivenConsumableDataCor(
            reference, amount, startPosition, std::move(onLanded));
        // Kept in a member so that KillSequence can stop the item's routine as well as the
        // sequence waiting for it. The wait is what makes the items fly one after another.
        _currentCoroutine = CoroutineRunner->TryStartCoroutine(std::move(body));
        if (_currentCoroutine) co_yield _currentCoroutine;
    }
    RunEndAction(onEnded);
}

engine::Routine DefaultInOutController::PlayDefaultAnimationByGivenConsumableDataCor(
    const ConsumableItemObjectReference* reference, std::int64_t amount,
    engine::Vector3 startPosition, std::function<void()> onLanded) {
    ConsumableItemInOut* item =
        reference ? SpawnItem(*reference, amount, startPosition, true) : nullptr;
    if (!item) {
        onLanded();  // nothing to fly: the share still reaches the bars
        co_return;
    }
    // The callback may run when the item is already destroyed. It passes on just the address,
    // which still identifies the list entry.
    engine::Ref<ConsumableItemInOut> alive(item);
    ConsumableItemInOut::Callback landed = [this, onLanded, alive] {
        onLanded();
        RemoveInOutElement(alive.RawPointer());
    };
    engine::Routine animation = item->PlayDefaultAnimation(std::move(landed), nullptr);
    co_yield std::move(animation);
}

// Compares addresses without dereferencing them, so a destroyed item can be removed too. An item
// that is not listed changes nothing.
void ConsumableInOutController::RemoveInOutElement(ConsumableItemInOut* item) {
    std::erase_if(ConsumableItemInOuts, [item](const engine::Ref<ConsumableItemInOut>& r) {
        return r.RawPointer() == item;
    });
}

// The type is written with its namespace because the member CoroutineRunner hides it inside the
// class. The passed runner is ignored: both routines were started on the member and are stopped
// there. A stopped Sequence does not reach its RunEndAction call.
void DefaultInOutController::KillSequence(pev::CoroutineRunner*) {
    if (CoroutineRunner) {
        if (_currentCoroutine) CoroutineRunner->StopCoroutine(_currentCoroutine);
        if (_sequenceCoroutine) CoroutineRunner->StopCoroutine(_sequenceCoroutine);
    }
    engine::Transform* parent = ItemParent();
    ForEachLiveItem([parent](ConsumableItemInOut& item) {
        // Skips only this item; the loop goes on with the next. Items that are listed but not
        // moving are left as they are.
        if (!item.IsMoving()) return;
        if (item.particle) {
            engine::InstantiateOptions options;
            // The burst hangs under the holder, not under the item, so it survives the item's
            // destruction below.
            options.parent = parent;
            options.position = item.transform()->position();
            if (auto* burst = engine::Instantiate(*item.particle, options)) {
                burst->Play();
                // The extra second lets the last particles fade: a burst of 2 seconds is destroyed
                // after 3.
                engine::Object::Destroy(burst->gameObject(), burst->main().duration + 1.0f);
            }
        }
        engine::Object::Destroy(item.gameObject());
    });
    ReleaseKilledFlight();
}

// ---- float

engine::Routine FloatInOutController::Sequence(ConsumableData data, engine::Vector3 startPosition,
                                               EndAction onEnded) {
    int index = 0;
    // The float kind alone asks the catalogue for pile entries.
    for (const auto& [reference, amount] : Entries(data, true)) {
        engine::Vector3 position = startPosition;
        // The index alternates between 0 and 1, so with a start at x = 2 the entries appear at 2,
        // 2.5, 2 and so on.
        position.x += kSideStep * static_cast<float>(index);
        ConsumableItemInOut* item =
            reference ? SpawnItem(*reference, amount, position, false) : nullptr;
        if (item) {
            engine::Ref<ConsumableItemInOut> alive(item);
            // Unlike the default kind's callback, this one commits nothing; the amounts wait for
            // the end of the loop.
            ConsumableItemInOut::Callback floated = [this, alive] {
                RemoveInOutElement(alive.RawPointer());
            };
            engine::Routine animation = item->PlayFloatAnimation(std::move(floated));
            _currentCoroutine = CoroutineRunner->TryStartCoroutine(std::move(animation));
            if (_currentCoroutine) co_yield _currentCoroutine;
        }
        // Advances even when no item could be spawned, so a failed entry still uses up its side.
        index = (index + 1) % 2;
    }
    // Commits the whole of `data`, including entries that had no item to show. A sequence stopped
    // earlier does not get here.
    UpdateUIData(data, DisplayCopy());
    RunEndAction(onEnded);
}

void FloatInOutController::KillSequence(pev::CoroutineRunner* coroutineRunner) {
    pev::CoroutineRunner* runner = coroutineRunner ? coroutineRunner : CoroutineRunner.Get();
    if (runner && _currentCoroutine) runner->StopCoroutine(_currentCoroutine);
    // The sequence itself runs on the runner it was started on.
    if (CoroutineRunner && _sequenceCoroutine) CoroutineRunner->StopCoroutine(_sequenceCoroutine);
    ForEachLiveItem([](ConsumableItemInOut& item) { item.KillInOut(); });
    ConsumableItemInOuts.clear();
    ReleaseKilledFlight();
}

// ---- successive

engine::Routine SuccessiveInoutController::Sequence(ConsumableData data,
                                                    engine::Vector3 startPosition,
                                                    EndAction onEnded) {
    for (const auto& [reference, amount] : Entries(data, false)) {
        auto share = std::make_shared<ConsumableData>(Share(reference, amount));
        engine::Routine body =
            PlayAnimationByGivenConsumableDataCor(reference, amount, startPosition, share);
        // Held in a local, not in a member: a kill of this kind stops no routine and needs no
        // handle.
        engine::Coroutine perConsumable = CoroutineRunner->TryStartCoroutine(std::move(body));
        if (perConsumable) co_yield perConsumable;
    }
    engine::Debug::Log(kAllFinished);
    RunEndAction(onEnded);
}

engine::Routine SuccessiveInoutController::PlayAnimationByGivenConsumableDataCor(
    const ConsumableItemObjectReference* reference, std::int64_t amount,
    engine::Vector3 startPosition, std::shared_ptr<ConsumableData> share) {
    ConsumableItemInOut* item =
        reference ? SpawnItem(*reference, amount, startPosition, true) : nullptr;
    // With nothing to fly, the share is settled at once, so the displayed amount does not depend
    // on the template.
    if (!item) {
        UpdateUIData(*share, DisplayCopy());
        co_return;
    }
    // The start point is the fallback: without a target the item still plays its animation and its
    // landing still settles the share.
    engine::Vector3 destination = startPosition;
    if (target) {
        destination = target->position();
    } else {
        engine::Debug::LogError(kNoTarget);
    }
    // The item is not taken off the list on landing. Destroyed entries are skipped by
    // ForEachLiveItem and stay listed until a kill clears them.
    ConsumableItemInOut::Callback landed = [this, share] { UpdateUIData(*share, DisplayCopy()); };
    engine::Routine animation =
        item->PlaySuccessiveAnimation(std::move(landed), amount, destination);
    co_yield std::move(animation);
}

// Stops no routine and does not call ReleaseKilledFlight, because the entries still to come fly
// through this same controller.
void SuccessiveInoutController::KillSequence(pev::CoroutineRunner*) {
    ForEachLiveItem([](ConsumableItemInOut& item) { item.KillInOut(); });
    ConsumableItemInOuts.clear();
}

// The inherited sequence calls this at each landing. Shares stay positive and only the direction
// changes: with 500 shown, a share of 200 leaves 300.
bool ReverseSuccessiveInoutController::UpdateUIData(const ConsumableData& data,
                                                    PlayerData* playerData) {
    if (!playerData) return false;
    return Transaction<ConsumableData>(playerData->ConsumableData()).RemoveThenCommit(data);
}

}  // namespace pev
