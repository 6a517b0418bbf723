#pragma once

#include <memory>

#include "platform/engine/ref.h"
#include "tutorial/definitions/tutorial_step_abstract.h"
#include "ui/popup/popup.h"

namespace pev {

// Waits until the player finishes inspecting a decoration quest; only an inspection that
// completes after the step started counts.
class TutorialStepWaitDecorationOnInspectFinished : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepWaitDecorationOnInspectFinished";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// The same wait with its own flag: the decoration tutorial waits here while the player
// places the quest the lotus paid for.
class TutorialStepListenDecorationQuestCompletedEvent : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepListenDecorationQuestCompletedEvent";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    bool _isCanContinue = false;
};

// Opens `tutorialPopup`, waits for a tap on its tap-to-continue part, then closes it by name
// and waits for the close. A popup without that part is logged and closed, and the tutorial
// goes on with its next step.
class TutorialStepPressMetaQuestsButtonAndOpenPopup : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepPressMetaQuestsButtonAndOpenPopup";
    static constexpr const char* kNoTapToContinueLog =
        "Error : Can't find TapToContinueTutorialStepPopupUI script on ActivePopupObjectInScene. "
        "Aborting tutorial!";

    engine::Ref<Popup> tutorialPopup;
    bool openBackground = false;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override { isTutorialStepFinished = true; }
};

}  // namespace pev
