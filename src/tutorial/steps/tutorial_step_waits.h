#pragma once

#include <memory>

#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// Waits `waitForSeconds` of scaled game time; nothing positive waits one frame.
class TutorialStepDelay : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepDelay";

    float waitForSeconds = 0.0f;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Ends in the first frame, from the one it starts in, in which the primary pointer went down.
class TutorialStepWaitForTapAnywhere : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepWaitForTapAnywhere";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

}  // namespace pev
