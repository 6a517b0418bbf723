#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/routine.h"

namespace pev {

class Popup;
class TapToContinueTutorialStepPopupUI;
class TutorialReferences;

// One authored step of a tutorial: it does one small thing as a frame routine. A step that
// waits for the player clears isTutorialStepFinished when it starts and waits until
// CloseTutorialStep sets it; one that finds nothing to wait for sets it itself. Steps are not
// re-entrant: one asset runs in one tutorial at a time.
class TutorialStepAbstract : public engine::DataAsset {
  public:
    // Raised by the step itself where its kind says so; the tutorial never raises them.
    EventSink<> OnTutorialStepStarted() { return onStepStarted_.AsSink(); }
    EventSink<> OnTutorialStepFinished() { return onStepFinished_.AsSink(); }

    bool isTutorialStepFinished = false;

    // Performs the step; the routine ends when the step is done.
    virtual engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) = 0;
    // Asks a waiting step to finish; steps that do not wait do nothing.
    virtual void CloseTutorialStep() = 0;

    // The tap-to-continue part of the popup's view; null without a popup, without a view or
    // when the view carries none.
    TapToContinueTutorialStepPopupUI* GetTutorialPopupUI(const Popup* popup) const;

  protected:
    // The waiting step's contract: clear the flag at the start, then wait on this.
    void BeginWaiting() { isTutorialStepFinished = false; }
    engine::WaitUntil UntilStepFinished() {
        return engine::WaitUntil([this] { return isTutorialStepFinished; });
    }

    void RaiseStepStarted() { onStepStarted_.Invoke(); }
    void RaiseStepFinished() { onStepFinished_.Invoke(); }

  private:
    Event<> onStepStarted_;
    Event<> onStepFinished_;
};

}  // namespace pev
