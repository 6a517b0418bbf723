#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "sequence/engine/new_sequence_element.h"
#include "tutorial/controllers/tutorial_controller_base.h"

namespace pev {

// The last step of both lists: shows whatever tutorial of the current level is still due
// and waits for its end.
class MapTutorialSequenceController : public NewSequenceElement {
  public:
    static constexpr const char* kName = "MapTutorial";

    PEV_INJECT(MapTutorialSequenceController,
               di::Optional<TutorialControllerBase> tutorialControllerBase);

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;

  private:
    std::shared_ptr<TutorialControllerBase> _tutorialControllerBase;
    Subscription finishedSubscription_;
};

}  // namespace pev
