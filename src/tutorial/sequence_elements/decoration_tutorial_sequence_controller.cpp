/*
 * Runs the decoration tutorial as one element of a sequence and completes its task when the
 * controller reports a finished tutorial. HasAction and StartTaskAsync each ask the controller
 * anew what is due, and the start also compares names. On a match it makes a new completion
 * source, subscribes, and only then starts the tutorial.
 */
#include "tutorial/sequence_elements/decoration_tutorial_sequence_controller.h"

#include <utility>

#include "platform/tasks/frame_tasks.h"

namespace pev {

DecorationTutorialSequenceController::DecorationTutorialSequenceController(
    engine::Ref<TutorialAbstract> decorationTutorial,
    di::Optional<TutorialControllerBase> tutorialController)
    : _decorationTutorial(std::move(decorationTutorial)),
      _tutorialController(std::move(tutorialController).Get()) {}

bool DecorationTutorialSequenceController::HasAction() {
    TutorialAbstract* due = nullptr;
    return _tutorialController && _tutorialController->WillShowTutorial<TutorialAbstract>(due);
}

tasks::FrameTask<> DecorationTutorialSequenceController::StartTaskAsync(tasks::CancellationToken) {
    TutorialAbstract* due = nullptr;
    // The order matters: due starts as null and is read only once WillShowTutorial has returned
    // true.
    if (!_tutorialController || !_decorationTutorial ||
        !_tutorialController->WillShowTutorial<TutorialAbstract>(due) ||
        due->tutorialName != _decorationTutorial->tutorialName)
        return tasks::FrameTasks::CompletedTask();
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    // Subscribed before the start: a tutorial whose steps never pause ends inside it.
    finishedSubscription_ = _tutorialController->OnTutorialFinished().Subscribe([this] {
        finishedSubscription_.Reset();
        CompletionSource.TrySetResult();
    });
    if (!_tutorialController->TryShowCurrentLevelTutorial()) {
        // Nothing started, so the handler is dropped and the sequence moves on at once.
        finishedSubscription_.Reset();
        return tasks::FrameTasks::CompletedTask();
    }
    // Already complete when the tutorial ended inside its start.
    return CompletionSource.Task();
}

}  // namespace pev
