/*
 * Gives a subclass one flight at a time and makes sure its task ends. Fly replaces
 * CompletionSource, hands the part to the shared controller and returns the task; the task is then
 * completed by the flight's end callback or by KillElement, whichever comes first.
 */
#include "sequence/elements/reward_flight_sequence_element.h"

#include <utility>

#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "platform/engine/debug.h"
#include "platform/engine/transform.h"

namespace pev {

RewardFlightSequenceElement::RewardFlightSequenceElement(
    engine::Ref<InOutController<ConsumableData>> controller,
    std::shared_ptr<InOutControllerReferences> references,
    std::shared_ptr<GameWinRewardsDataCarrier> carrier)
    : _gameWinDefaultInOutController(std::move(controller)),
      _inOutControllerReferences(std::move(references)),
      _gameWinRewardsCarrier(std::move(carrier)) {}

// The pointer is borrowed: the carrier keeps ownership, so it must not be held past a change of
// the carrier's Data.
ConsumableData* RewardFlightSequenceElement::CarrierData() const {
    return _gameWinRewardsCarrier ? _gameWinRewardsCarrier->Data.get() : nullptr;
}

tasks::FrameTask<> RewardFlightSequenceElement::Fly(const ConsumableData& part,
                                                    std::function<void()> endAction) {
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    // Never cleared again. It tells a running flight from the unused source the element is built
    // with; after the first flight the source's status alone decides.
    flightBegun_ = true;
    // The end action may run after this element has gone with its scene: it holds only
    // what it touches.
    auto completion = CompletionSource;
    InOutController<ConsumableData>::EndAction onEnded = [endAction = std::move(endAction),
                                                          completion] {
        if (endAction) endAction();
        completion.TrySetResult();
    };
    // Taken before anything can end the flight, so a callback that runs inside the calls below
    // still completes the task returned here.
    auto task = CompletionSource.Task();
    if (!_gameWinDefaultInOutController) {
        engine::Debug::LogError(kNoController);
        // Runs the end action on the spot, so the carrier is settled as after a landing and the
        // caller gets a finished task.
        onEnded();
        return task;
    }
    _gameWinDefaultInOutController->StartInoutSequence(
        part, MapRewardFlightStart(_inOutControllerReferences.get()), onEnded,
        _inOutControllerReferences, "", kLayerOrder);
    return task;
}

void RewardFlightSequenceElement::KillElement() {
    if (!flightBegun_ || CompletionSource.Status() != tasks::FrameTaskStatus::Pending) return;
    CommitKilledPart();
    // Stopped before the task completes: completing resumes the run at once, and the next
    // element starts its own flight on the same shared controller.
    if (_gameWinDefaultInOutController) _gameWinDefaultInOutController->KillSequence(nullptr);
    CompletionSource.TrySetResult();
}

engine::Vector3 MapRewardFlightStart(const InOutControllerReferences* references) {
    const InOutMapTargetReferenceHolder* holder =
        references ? references->InOutReferenceHolder.Get() : nullptr;
    if (holder && holder->mapCurrencyInOutStartPosition)
        return holder->mapCurrencyInOutStartPosition->position();
    engine::Debug::LogWarning(RewardFlightSequenceElement::kNoStartPoint);
    return {};
}

}  // namespace pev
