#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "tutorial/definitions/tutorial_abstract.h"
#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// A tutorial made of an ordered list of steps. A run raises started, runs each step to its
// end in list order (steps that do not pause run one after another in the same frame), then
// adds the name to the shown-tutorials list and raises finished. A run does not look at the
// shown list. A step that fails is logged and skipped, so the tutorial still ends; a run
// stopped from outside leaves the tutorial unmarked.
class TutorialMultiSteps : public TutorialAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialMultiSteps";
    static constexpr const char* kStepFailedLog =
        "Tutorial {0} | Step {1} ({2}) failed and is skipped: {3}";
    static constexpr const char* kEmptyStepLog = "Tutorial {0} | Step {1} is not set; skipped.";
    static constexpr const char* kNotRecordedLog =
        "Tutorial {0} | No shown-tutorials list to record it in.";

    std::vector<engine::Ref<TutorialStepAbstract>> tutorialSteps;

    engine::Routine ShowTutorial(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorial() override {}

  private:
    engine::Routine Run(std::shared_ptr<TutorialReferences> references);
    void LogStepFailure(std::size_t index, const TutorialStepAbstract& step,
                        std::exception_ptr error) const;
};

// An in-level tutorial that takes the level's start over.
class TutorialMultiStepsHard : public TutorialMultiSteps {
  public:
    static constexpr const char* kTypeName = "TutorialMultiStepsHard";
};

// An in-level tutorial whose popup shows a localised title and description.
class TutorialMultiStepsSoft : public TutorialMultiSteps {
  public:
    static constexpr const char* kTypeName = "TutorialMultiStepsSoft";

    std::string titleKey;
    std::string descriptionKey;
};

}  // namespace pev
