#pragma once

#include <memory>

#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "tutorial/definitions/tutorial_step_abstract.h"
#include "ui/popup/popup.h"

namespace pev {

// Opens a tutorial popup and places the authored content in it; ends at once, while the
// popup still plays its opening animation.
class TutorialStepOpenPopup : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepOpenPopup";

    engine::Ref<Popup> popupToOpen;
    bool openAdditive = false;
    engine::Ref<const engine::ObjectTemplate> tutorialContentTemplate;
    bool openBackground = true;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override { isTutorialStepFinished = true; }

    // The game's copy plays the tutorial-show sound first; the package's does not.
    bool FiresTutorialShow() const { return firesTutorialShow_; }

  protected:
    void MarkPackageCopy() { firesTutorialShow_ = false; }

  private:
    bool firesTutorialShow_ = true;
};

// Binds the top popup's continue buttons to its close, waits for one (or for that popup to
// close on its own), then closes `popupToClose` by name and waits for its closing.
class TutorialStepWaitForButtonsPressedAndClosePopup : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepWaitForButtonsPressedAndClosePopup";
    static constexpr const char* kNoContinueButtonsLog =
        "Error : Can't find TapToContinueTutorialStepPopupUI script on ActivePopupObjectInScene. "
        "Aborting tutorial!";
    static constexpr const char* kClosedUnpressedLog =
        "TutorialStepWaitForButtonsPressedAndClosePopup | The popup closed before a continue "
        "button was pressed; the tutorial goes on.";

    engine::Ref<Popup> popupToClose;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override { isTutorialStepFinished = true; }
};

// Waits until the popup manager reports that `tutorialPopup` itself has closed; a close
// before the step started does not count.
class TutorialStepWaitForPopupClose : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepWaitForPopupClose";

    engine::Ref<Popup> tutorialPopup;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    bool _popupClosed = false;
};

// Closes `popup` when it is the top of the stack and waits for the closing; a refused
// request goes on after one frame.
class TutorialStepClosePopup : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepClosePopup";

    engine::Ref<Popup> popup;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

}  // namespace pev
