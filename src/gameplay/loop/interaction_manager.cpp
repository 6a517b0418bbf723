/*
 * Keeps a register of running interactions, grouped by name and keyed by id, with a countdown for
 * each. Increase and Decrease calls must come in pairs with the same group, id and object; a
 * mismatch is logged and refused. Entries and timers live in two parallel dictionaries that change
 * together, along with TotalInteractionCount. The watchdog routine counts the timers down every
 * frame, reports the expired ones and removes those marked as bypassable.
 */
#include "gameplay/loop/interaction_manager.h"

#include <stdexcept>

#include "foundation/routines/wait_for.h"
#include "gameplay/loop/object_text.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace pev {

namespace {
constexpr const char* kByObjectsName = "InteractionsByObjects";
constexpr const char* kManagerName = "InteractionManager";
constexpr const char* kBombExplosionGroup = "BombExplosion";
}  // namespace

void InteractionManager::Start() {
    StartWatchDog();
}

bool InteractionManager::IncreaseInteractionCheck(const std::string& group, engine::Object* object,
                                                  bool canBeBypassed, float waitTime) {
    if (!object) {
        engine::Debug::LogError(Format(kNullObject, group), this);
        return false;
    }
    return IncreaseInteractionCheck(group, object->GetInstanceID(), object, canBeBypassed,
                                    waitTime);
}

bool InteractionManager::IncreaseInteractionCheck(const std::string& group, std::int32_t uniqueId,
                                                  engine::Object* object, bool canBeBypassed,
                                                  float waitTime) {
    // Both dictionaries get the group here, so the Find results below can be used without a null
    // check.
    if (!InteractionsByObjects.ContainsKey(group)) InteractionsByObjects.Set(group, {});
    if (!InteractionsTimers.ContainsKey(group)) InteractionsTimers.Set(group, {});
    ObjectsById& objects = *InteractionsByObjects.Find(group);
    if (objects.ContainsKey(uniqueId)) {
        engine::Debug::LogError(
            Format(kAlreadyContains, kByObjectsName, uniqueId, group, ObjectText(object)), this);
        return false;
    }
    objects.Set(uniqueId, engine::Ref<engine::Object>(object));
    // Zero or a negative wait means the default: 0 gives MaxWaitTimePerInteraction, 2.5 stays 2.5.
    InteractionsTimers.Find(group)->Set(
        uniqueId, TimerData(waitTime > 0.0f ? waitTime : MaxWaitTimePerInteraction, canBeBypassed));
    ++TotalInteractionCount;
    return true;
}

bool InteractionManager::DecreaseInteractionCheck(const std::string& group,
                                                  engine::Object* object) {
    if (!object) {
        engine::Debug::LogError(Format(kNoGroup, kManagerName, group, ObjectText(object)), this);
        return false;
    }
    return DecreaseInteractionCheck(group, object->GetInstanceID(), object);
}

bool InteractionManager::DecreaseInteractionCheck(const std::string& group, std::int32_t uniqueId,
                                                  engine::Object* object) {
    const ObjectsById* objects = InteractionsByObjects.Find(group);
    if (!objects) {
        engine::Debug::LogError(Format(kNoGroup, kManagerName, group, ObjectText(object)), this);
        return false;
    }
    const engine::Ref<engine::Object>* stored = objects->Find(uniqueId);
    if (!stored) {
        engine::Debug::LogError(
            Format(kNotContains, kByObjectsName, uniqueId, group, ObjectText(object)), this);
        return false;
    }
    // A release with another object leaves the entry and its timer as they were. This overload
    // accepts null, so an entry stored with null is released with null.
    if (stored->Get() != object) {
        engine::Debug::LogError(
            Format(kObjectMismatch, group, uniqueId, ObjectText(stored->Get()), ObjectText(object)),
            this);
        return false;
    }
    Remove(group, uniqueId);
    return true;
}

// The count drops even if nothing was found, so call this only for an entry known to exist. An
// emptied group stays in the dictionaries.
void InteractionManager::Remove(const std::string& group, std::int32_t id) {
    if (auto* objects = InteractionsByObjects.Find(group)) objects->Remove(id);
    if (auto* timers = InteractionsTimers.Find(group)) timers->Remove(id);
    --TotalInteractionCount;
}

bool InteractionManager::IsAnyInteractionRunning(const std::string& group) const {
    const ObjectsById* objects = InteractionsByObjects.Find(group);
    // Remove leaves empty groups behind, so finding the group is not enough.
    return objects && objects->Count() > 0;
}

bool InteractionManager::IsAnyInteractionRunning(const std::string& group,
                                                 const engine::Object* object) const {
    const ObjectsById* objects = InteractionsByObjects.Find(group);
    return objects && object && objects->ContainsKey(object->GetInstanceID());
}

bool InteractionManager::IsAnyInteractionRunning(const std::vector<std::string>& groups) const {
    for (const auto& group : groups) {
        if (IsAnyInteractionRunning(group)) return true;
    }
    return false;
}

bool InteractionManager::GetLongestWaitedInteraction(const std::string& group,
                                                     std::int32_t& instanceId) const {
    instanceId = -1;
    const ObjectsById* objects = InteractionsByObjects.Find(group);
    const TimersById* timers = InteractionsTimers.Find(group);
    if (!objects || !timers || objects->Count() == 0 || timers->Count() == 0) return false;
    const TimerData* pick = nullptr;
    for (const auto& [id, timer] : *timers) {
        // Least time left wins, which is not always the earliest start: an entry with 8 of 10
        // seconds left loses to one with 2 of 3 left. On a tie the first one met is kept.
        if (!pick || timer.InteractionTimer < pick->InteractionTimer) {
            pick = &timer;
            instanceId = id;
        }
    }
    return pick != nullptr;
}

std::pair<bool, std::string> InteractionManager::CheckInteractionByID(
    std::int32_t interactionId) const {
    for (const auto& [group, objects] : InteractionsByObjects) {
        // Ids are unique only within a group; if several groups hold this id, the first one met is
        // returned.
        if (objects.ContainsKey(interactionId)) return {true, group};
    }
    return {false, ""};
}

void InteractionManager::ClearInteractionChecks(const std::string& group) {
    const ObjectsById* objects = InteractionsByObjects.Find(group);
    if (!objects) {
        engine::Debug::Log(Format(kNoGroupToClear, group), this);
        return;
    }
    // Copied first, because each release removes an entry from the dictionary being walked.
    std::vector<std::pair<std::int32_t, engine::Object*>> pairs;
    for (const auto& [id, object] : *objects) pairs.emplace_back(id, object.Get());
    for (const auto& [id, object] : pairs) DecreaseInteractionCheck(group, id, object);
}

engine::Coroutine InteractionManager::StartWatchDog() {
    // Two watchdogs at once would count each frame twice, taking 0.04 off for a frame of 0.02.
    StopWatchDog();
    WatchDogCor = StartCoroutine(WatchDog());
    return WatchDogCor;
}

void InteractionManager::StopWatchDog() {
    if (WatchDogCor) StopCoroutine(WatchDogCor);
    WatchDogCor = {};
}

engine::Routine InteractionManager::WatchDog() {
    // Kept across frames to reuse its storage; each pass leaves it empty.
    std::vector<std::int32_t> timedOut;
    timedOut.reserve(kWatchDogStackSize);
    while (true) {
        WatchDogPass(timedOut);
        co_yield WaitFor::EndOfFrame();
    }
}

void InteractionManager::WatchDogPass(std::vector<std::int32_t>& timedOut) {
    const float delta = engine::Time::deltaTime();
    for (auto& [group, timers] : InteractionsTimers) {
        for (auto& [id, timer] : timers) {
            // With 0.05 left and frames of 0.02 the timer goes 0.03, 0.01, -0.01 and expires on
            // the third pass.
            timer.InteractionTimer -= delta;
            // Ids are collected first because Remove would change the timers while they are being
            // walked.
            if (timer.InteractionTimer <= 0.0f) timedOut.push_back(id);
        }
        // Emptied before the next group, since a bare id does not say which group it belongs to.
        while (!timedOut.empty()) {
            const std::int32_t id = timedOut.back();
            timedOut.pop_back();
            const ObjectsById* objects = InteractionsByObjects.Find(group);
            const engine::Ref<engine::Object>* object = objects ? objects->Find(id) : nullptr;
            engine::Debug::LogError(
                Format(kTimedOut, group, id, ObjectText(object ? object->Get() : nullptr)), this);
            if (group.find(kBombExplosionGroup) != std::string::npos) {
                engine::Debug::LogException(std::runtime_error(kBombExplosionTimedOut), this);
            }
            const TimerData* timer = timers.Find(id);
            // An entry that cannot be bypassed stays registered until it is released by a Decrease
            // or Clear call.
            if (timer && timer->CanBeBypassed) Remove(group, id);
        }
    }
}

}  // namespace pev
