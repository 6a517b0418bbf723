#pragma once

#include <memory>

#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// Steps that switch a part of the screen and end at once, in the frame the tutorial
// reaches them.

// The settings button and the level's pause button follow `enable`.
class TutorialStepEnableSettingsButton : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableSettingsButton";

    bool enable = false;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Darkens every element prepared for the tutorial focus.
class TutorialStepFireFocusEvent : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepFireFocusEvent";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Brings every focus element back to its normal colour and state.
class TutorialStepFireClearFocusEvent : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepFireClearFocusEvent";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

class TutorialStepDarkenSettingsButton : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepDarkenSettingsButton";

    bool darken = false;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Locks the board's touch input (`blockInput`) or unlocks it; nothing on a scene without a
// board.
class TutorialStepBlockGameInput : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepBlockGameInput";
    static constexpr const char* kNoBoardLog = "TutorialStepBlockGameInput | No board input here.";

    bool blockInput = false;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

}  // namespace pev
