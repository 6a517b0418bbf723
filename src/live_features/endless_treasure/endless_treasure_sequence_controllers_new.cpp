/*
 * Shows the treasure's introduction popup as a task-based sequence step. The constructor hands the
 * popup manager to the system controller, HasAction asks that controller whether the popup is due,
 * and StartTaskAsync opens it and waits on CompletionSource until the close callback or Dispose
 * completes it.
 */
#include "live_features/endless_treasure/endless_treasure_sequence_controllers_new.h"

#include <utility>

namespace pev {

EndlessTreasureSequenceControllerBaseNew::EndlessTreasureSequenceControllerBaseNew(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel)
    : _popupManager(std::move(popupManager)),
      _endlessTreasureSystemController(std::move(endlessTreasureSystemController)),
      _endlessTreasureDataModel(std::move(endlessTreasureDataModel)) {
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    if (_endlessTreasureSystemController)
        _endlessTreasureSystemController->UsePopupManager(_popupManager);
}

bool EndlessTreasureSequenceControllerBaseNew::HasAction() {
    return _endlessTreasureSystemController &&
           _endlessTreasureSystemController->CanTutorialPopupShown();
}

tasks::FrameTask<> EndlessTreasureSequenceControllerBaseNew::StartTaskAsync(
    tasks::CancellationToken) {
    if (!HasAction() || !_popupManager) co_return;
    // A source already completed by an earlier close or Dispose would end the new wait at once, so
    // each run that gets this far makes its own.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    auto closed = CompletionSource.Task();
    if (!introduction_.Open(*_popupManager, *_endlessTreasureSystemController,
                            *_endlessTreasureDataModel, [this] { SequenceElementCompleted(); }))
        co_return;
    co_await std::move(closed);
}

void EndlessTreasureSequenceControllerBaseNew::SequenceElementCompleted() {
    // Dropping the wait first keeps a later close of the popup from calling back into this
    // element.
    introduction_.Stop();
    CompletionSource.TrySetResult();
}

void EndlessTreasureSequenceControllerBaseNew::Dispose() {
    // A wait left open when the map scene goes would keep its task and this element alive.
    SequenceElementCompleted();
}

}  // namespace pev
