#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "sequence/engine/new_sequence_element.h"
#include "tutorial/controllers/tutorial_controller_base.h"
#include "tutorial/definitions/tutorial_abstract.h"

namespace pev {

// The second step of the "Session" list: shows the decoration tutorial when it is the one
// due now and waits for its end. Reports an action for any due tutorial, so the map stays
// locked for a run that has one; another due tutorial is left to the map tutorial step.
class DecorationTutorialSequenceController : public NewSequenceElement {
  public:
    static constexpr const char* kName = "DecorationTutorial";

    PEV_INJECT(DecorationTutorialSequenceController,
               engine::Ref<TutorialAbstract> decorationTutorial,
               di::Optional<TutorialControllerBase> tutorialController);

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;

  private:
    engine::Ref<TutorialAbstract> _decorationTutorial;
    std::shared_ptr<TutorialControllerBase> _tutorialController;
    Subscription finishedSubscription_;
};

}  // namespace pev
