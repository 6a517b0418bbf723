#include "tutorial/sequence_elements/map_tutorial_sequence_controller.h"

#include <utility>

#include "platform/tasks/frame_tasks.h"

namespace pev {

MapTutorialSequenceController::MapTutorialSequenceController(
    di::Optional<TutorialControllerBase> tutorialControllerBase)
    : _tutorialControllerBase(std::move(tutorialControllerBase).Get()) {}

bool MapTutorialSequenceController::HasAction() {
    TutorialAbstract* due = nullptr;
    return _tutorialControllerBase &&
           _tutorialControllerBase->WillShowTutorial<TutorialAbstract>(due);
}

tasks::FrameTask<> MapTutorialSequenceController::StartTaskAsync(tasks::CancellationToken) {
    if (!_tutorialControllerBase) return tasks::FrameTasks::CompletedTask();
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    // Subscribed first: the tutorial may end inside its start. When nothing starts the
    // handler stays until a later tutorial finishes; completing then changes nothing.
    finishedSubscription_ = _tutorialControllerBase->OnTutorialFinished().Subscribe([this] {
        finishedSubscription_.Reset();
        CompletionSource.TrySetResult();
    });
    if (!_tutorialControllerBase->TryShowCurrentLevelTutorial())
        return tasks::FrameTasks::CompletedTask();
    return CompletionSource.Task();
}

}  // namespace pev
