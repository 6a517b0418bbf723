#include "tutorial/steps/tutorial_step_waits.h"

#include <limits>

#include "foundation/routines/wait_for.h"
#include "platform/engine/input.h"

namespace pev {

engine::Routine TutorialStepDelay::ShowTutorialStep(std::shared_ptr<TutorialReferences>) {
    if (waitForSeconds < std::numeric_limits<float>::denorm_min()) {
        co_yield nullptr;
    } else {
        co_yield WaitFor::Seconds(waitForSeconds);
    }
}

engine::Routine TutorialStepWaitForTapAnywhere::ShowTutorialStep(
    std::shared_ptr<TutorialReferences>) {
    // The frame the step starts in counts: test before the first pause.
    while (!engine::Input::GetMouseButtonDown(0)) co_yield nullptr;
}

}  // namespace pev
