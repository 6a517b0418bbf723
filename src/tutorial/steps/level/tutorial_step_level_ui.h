#pragma once

#include <memory>

#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

namespace engine {
class GameObject;
}  // namespace engine

// The top bar's tutorial steps; each ends at once.

// Lifts the unfinished goals out of the tutorial darkness.
class TutorialStepHighlightMissions : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepHighlightMissions";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Lifts the timer out of the tutorial darkness.
class TutorialStepHighlightTimerGroup : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepHighlightTimerGroup";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Stops the countdown and keeps the level flow from starting it again.
class TutorialStepStopTimer : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepStopTimer";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Lets the countdown run again and starts it.
class TutorialStepStartTimer : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepStartTimer";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Brings the object and its active descendants back to their normal colours: the image
// modifiers first, then the text modifiers. Nothing for a null object.
void RestoreTutorialFocusColors(engine::GameObject* root);

}  // namespace pev
