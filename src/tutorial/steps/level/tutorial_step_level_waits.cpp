/*
 * Holds a level tutorial until signals on the bus report what happened on the board. Each wait
 * resets its own state, subscribes, yields on a condition that its handler changes, and drops the
 * subscription afterwards. Handlers and conditions capture the step itself, so the step must
 * outlive its running routine.
 */
#include "tutorial/steps/level/tutorial_step_level_waits.h"

#include <string>

#include "platform/base/event.h"
#include "platform/engine/debug.h"
#include "startup/signals/match3d_signals.h"
#include "tutorial/definitions/tutorial_references.h"

namespace pev {

namespace {

// Without a bus nothing can end the wait: the step is skipped rather than holding the level.
bool HasBus(const std::shared_ptr<TutorialReferences>& references, const char* step) {
    if (references && references->signalBus) return true;
    engine::Debug::LogError(std::string(step) + " | No signal bus; the wait is skipped.");
    return false;
}

}  // namespace

engine::Routine TutorialStepWaitForAnyItemSelected::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    // Reset before subscribing, so that a value left by an earlier run of the same step object
    // cannot end this wait.
    _shouldWait = true;
    if (!HasBus(references, kTypeName)) co_return;
    Subscription selected = references->signalBus->Subscribe<PevSignalStandardItemSelected>(
        [this](const PevSignalStandardItemSelected&) { _shouldWait = false; });
    co_yield engine::WaitWhile([this] { return _shouldWait; });
    selected.Reset();
}

engine::Routine TutorialStepWaitForItemMoveDone::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _shouldWait = true;
    if (!HasBus(references, kTypeName)) co_return;
    Subscription moved = references->signalBus->Subscribe<PevSignalStandardItemMoveDone>(
        [this](const PevSignalStandardItemMoveDone&) { _shouldWait = false; });
    co_yield engine::WaitWhile([this] { return _shouldWait; });
    moved.Reset();
}

engine::Routine TutorialStepWaitUntilItemsCollected::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _collectedCount = 0;
    // The count was just set to 0, so this holds only for a target of 0 or less; testing it before
    // the bus lets such a step end without an error log.
    if (_collectedCount >= toCollectCount) co_return;
    if (!HasBus(references, kTypeName)) co_return;
    Subscription collected = references->signalBus->Subscribe<IGoalEvents::OnItemCollected>(
        [this](const IGoalEvents::OnItemCollected& signal) {
            // Other kinds leave the count alone. With toCollectCount 3, two matching signals give
            // 2 < 3 and the wait goes on; the third gives 3 < 3, which is false and ends it.
            if (signal.ItemId == itemID) ++_collectedCount;
        });
    co_yield engine::WaitWhile([this] { return _collectedCount < toCollectCount; });
    collected.Reset();
}

}  // namespace pev
