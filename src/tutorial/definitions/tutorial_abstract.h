#pragma once

#include <memory>
#include <string>

#include "foundation/localization/localized_behaviour.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "platform/base/event.h"
#include "platform/engine/routine.h"

namespace pev {

class TutorialReferences;

// A tutorial definition. Its name is its identity: the entry of the shown-tutorials list,
// the key of the map tutorials, the name in the remote schedule. Two tutorials with one name
// count as one.
class TutorialAbstract : public LocalizedDataAsset, public ITutorialDefinition {
  public:
    std::string tutorialName;
    // Map tutorials only: false lets the map offer it later to a player who passed its level.
    bool shouldOnlyBeShownOnItsLevel = true;

    const std::string& TutorialName() const override { return tutorialName; }

    // Whoever starts a run attaches its handlers here for that run.
    EventSink<> OnTutorialStarted() { return onStarted_.AsSink(); }
    EventSink<> OnTutorialFinished() { return onFinished_.AsSink(); }

    // A new routine for one run; nothing happens until a behaviour starts it.
    virtual engine::Routine ShowTutorial(std::shared_ptr<TutorialReferences> references) = 0;
    virtual void CloseTutorial() = 0;

  protected:
    void RaiseStarted() { onStarted_.Invoke(); }
    void RaiseFinished() { onFinished_.Invoke(); }

  private:
    Event<> onStarted_;
    Event<> onFinished_;
};

}  // namespace pev
