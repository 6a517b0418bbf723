/*
 * Keeps running interactions in two dictionaries, both keyed by group name and then by a 32-bit
 * id: one holds the object behind each id, the other its TimerData. A single total beside them
 * answers the question of whether anything is running at all without visiting the groups. Callers
 * are meant to pair an increase with a decrease for the same group, while the watchdog coroutine
 * covers entries whose decrease does not come.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/collections/dictionary.h"
#include "gameplay/loop/timer_data.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

// A registry of running interactions by group, each with a time-out after which a
// watchdog reports it at the end of every frame and, where allowed, drops it, so a lost
// decrease cannot hold a wait for interactions for ever.
class InteractionManager : public engine::Behaviour {
  public:
    // The message placeholders are positional, so the arguments must be passed in the order the
    // text expects. Here the id is {1} and the group {2}.
    static constexpr const char* kAlreadyContains =
        "{0} already contains ID : {1}. InteractionGroup : {2}. Called from object : {3}. Not "
        "Increasing...";
    static constexpr const char* kNoGroup =
        "{0} does not have a group named : {1}. Called from object : {2}. Not decreasing...";
    static constexpr const char* kNotContains =
        "{0} does not contains ID : {1}. InteractionGroup : {2}. Called from object : {3}. Not "
        "decreasing...";
    // The order differs from the messages above: the group comes first as {0}, then the id, the
    // registered object and the calling object.
    static constexpr const char* kObjectMismatch =
        "InteractionGroup : {0} with ID : {1} with object : {2} does not match called object : "
        "{3}. Not decreasing...";
    static constexpr const char* kTimedOut =
        "{0} has a timed out Interaction with ID : {1}, comes from object : {2}! Bypassing and "
        "removing it from timers...";
    // Takes no arguments, unlike the messages around it.
    static constexpr const char* kBombExplosionTimedOut =
        "EXCEPTION! BombExplosion has a timed out interaction. We may have caught the bomb "
        "explosion bug!";
    static constexpr const char* kNoGroupToClear =
        "InteractionManager does not have a group named : {0}. Not resetting...";
    static constexpr const char* kNullObject =
        "InteractionManager | No object given for InteractionGroup : {0}. Not increasing...";
    static constexpr std::size_t kWatchDogStackSize = 250;

    using ObjectsById = Dictionary<std::int32_t, engine::Ref<engine::Object>>;
    using TimersById = Dictionary<std::int32_t, TimerData>;

    // Entries here, their timers below and the total describe the same interactions, so code that
    // adds or removes one has to update all three together.
    Dictionary<std::string, ObjectsById> InteractionsByObjects;
    Dictionary<std::string, TimersById> InteractionsTimers;
    // Registered as a component field, so 10 is only the default and data can override it.
    float MaxWaitTimePerInteraction = 10.0f;
    // Read by the check without arguments, which looks at nothing else. If it drifts from the
    // dictionaries, that check gives a wrong answer even when the groups are right.
    std::int32_t TotalInteractionCount = 0;
    engine::Coroutine WatchDogCor;

    // Identifies the interaction by its object alone; the overload below takes the id from the
    // caller.
    bool IncreaseInteractionCheck(const std::string& group, engine::Object* object,
                                  bool canBeBypassed, float waitTime);
    bool IncreaseInteractionCheck(const std::string& group, std::int32_t uniqueId,
                                  engine::Object* object, bool canBeBypassed, float waitTime);
    bool DecreaseInteractionCheck(const std::string& group, engine::Object* object);
    bool DecreaseInteractionCheck(const std::string& group, std::int32_t uniqueId,
                                  engine::Object* object);

    // Zero or less reads as nothing running.
    bool IsAnyInteractionRunning() const { return TotalInteractionCount > 0; }
    bool IsAnyInteractionRunning(const std::string& group) const;
    bool IsAnyInteractionRunning(const std::string& group, const engine::Object* object) const;
    bool IsAnyInteractionRunning(const std::vector<std::string>& groups) const;

    // The interaction of the group with the least time left; id -1 and false when none.
    bool GetLongestWaitedInteraction(const std::string& group, std::int32_t& instanceId) const;
    // (found, group) of the first group holding the id.
    std::pair<bool, std::string> CheckInteractionByID(std::int32_t interactionId) const;
    void ClearInteractionChecks(const std::string& group);

    engine::Coroutine StartWatchDog();
    void StopWatchDog();

  protected:
    void Start() override;

  private:
    engine::Routine WatchDog();
    // The list comes in by reference, so the caller owns it and can reuse its storage from one
    // pass to the next.
    void WatchDogPass(std::vector<std::int32_t>& timedOut);
    void Remove(const std::string& group, std::int32_t id);
};

}  // namespace pev
