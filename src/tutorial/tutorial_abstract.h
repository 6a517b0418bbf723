#pragma once

#include <string>

#include "gameplay/board/i_tutorial_controller.h"
#include "platform/base/event.h"
#include "platform/engine/data_asset.h"
#include "platform/tasks/frame_task.h"

namespace pev {

class TutorialReferences;

// A tutorial definition. Its name is what the shown-tutorials list keeps.
class TutorialAbstract : public engine::DataAsset, public ITutorialDefinition {
  public:
    std::string tutorialName;

    const std::string& TutorialName() const override { return tutorialName; }
    virtual TutorialKind Kind() const = 0;

    // Raises started, runs the tutorial's own steps, then raises finished.
    tasks::FrameTask<> StartTutorial(TutorialReferences& references);

    EventSink<TutorialAbstract&> OnTutorialStarted() { return onStarted_.AsSink(); }
    EventSink<TutorialAbstract&> OnTutorialFinished() { return onFinished_.AsSink(); }

  protected:
    // The steps; a definition without steps ends at once.
    virtual tasks::FrameTask<> RunSteps(TutorialReferences& references);

  private:
    Event<TutorialAbstract&> onStarted_;
    Event<TutorialAbstract&> onFinished_;
};

// Takes control of the level in several steps.
class TutorialMultiStepsHard : public TutorialAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialMultiStepsHard";
    TutorialKind Kind() const override { return TutorialKind::MultiStepsHard; }
};

// Shows a title and a description in the tutorial popup.
class TutorialMultiStepsSoft : public TutorialAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialMultiStepsSoft";

    std::string title;
    std::string description;

    TutorialKind Kind() const override { return TutorialKind::MultiStepsSoft; }
};

// What the tutorials' steps are handed; its members come with the tutorial steps.
class TutorialReferences {
  public:
    virtual ~TutorialReferences() = default;
};

}  // namespace pev
