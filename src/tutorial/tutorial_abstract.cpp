/*
 * Runs a tutorial's own steps between its started and finished events; the base version's steps
 * are complete at once.
 */
#include "tutorial/tutorial_abstract.h"

#include "platform/tasks/frame_tasks.h"

namespace pev {

tasks::FrameTask<> TutorialAbstract::StartTutorial(TutorialReferences& references) {
    onStarted_.Invoke(*this);
    co_await RunSteps(references);
    onFinished_.Invoke(*this);
}

tasks::FrameTask<> TutorialAbstract::RunSteps(TutorialReferences&) {
    return tasks::FrameTasks::CompletedTask();
}

}  // namespace pev
