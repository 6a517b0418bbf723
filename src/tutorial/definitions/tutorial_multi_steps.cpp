/*
 * Plays a tutorial's steps one after another as a single routine, between a started and a finished
 * event. Each step's body is yielded through GuardedRoutine, so a throw while creating it and a
 * throw while running it both lead to LogStepFailure and on to the next step. The name is handed
 * to the shown list before the finished event is raised, so handlers of that event run after the
 * recording.
 */
#include "tutorial/definitions/tutorial_multi_steps.h"

#include <utility>

#include "gameplay/loop/exception_text.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "tutorial/definitions/guarded_routine.h"
#include "tutorial/definitions/tutorial_references.h"

namespace pev {

engine::Routine TutorialMultiSteps::ShowTutorial(std::shared_ptr<TutorialReferences> references) {
    return Run(std::move(references));
}

engine::Routine TutorialMultiSteps::Run(std::shared_ptr<TutorialReferences> references) {
    RaiseStarted();
    for (std::size_t i = 0; i < tutorialSteps.size(); ++i) {
        // Held for the run: the step asset outlives its routine.
        engine::Ref<TutorialStepAbstract> step = tutorialSteps[i];
        if (!step) {
            engine::Debug::LogError(Format(kEmptyStepLog, tutorialName, i));
            continue;
        }
        engine::Routine body;
        try {
            // A step that is not itself a coroutine can throw right here, before there is a
            // routine to guard.
            body = step->ShowTutorialStep(references);
        } catch (...) {
            LogStepFailure(i, *step, std::current_exception());
            continue;
        }
        // The step runs nested; its failure must not end this routine.
        std::function<void(std::exception_ptr)> onFailure = [this, i, step](std::exception_ptr e) {
            if (step) LogStepFailure(i, *step, std::move(e));
        };
        co_yield GuardedRoutine(std::move(body), std::move(onFailure));
    }
    // Skipped steps do not prevent the recording: a tutorial whose steps all failed is still
    // added.
    if (references && references->TutorialDataModel) {
        references->TutorialDataModel->ShownTutorialsAdd(tutorialName);
    } else {
        engine::Debug::LogError(Format(kNotRecordedLog, tutorialName));
    }
    RaiseFinished();
}

void TutorialMultiSteps::LogStepFailure(std::size_t index, const TutorialStepAbstract& step,
                                        std::exception_ptr error) const {
    engine::Debug::LogError(
        Format(kStepFailedLog, tutorialName, index, step.name(), ExceptionText(error)));
}

}  // namespace pev
