#pragma once

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "tutorial/controllers/tutorial_controller_base.h"

namespace pev {

// Deactivates its object (and all below it) each time the scene's tutorial finishes.
class OnTutorialFinishedCloseSelf : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "OnTutorialFinishedCloseSelf";

    engine::Ref<TutorialControllerBase> tutorialControllerBase;

    PEV_INJECT_FIELDS(di::Field(&OnTutorialFinishedCloseSelf::tutorialControllerBase).Optional())

  protected:
    void Awake() override { Listen(); }
    // Injected after its creation (added in code): listen from the first enable.
    void OnEnable() override { Listen(); }
    void OnDestroy() override { _finished.Reset(); }

  private:
    void Listen() {
        if (_finished.Active() || !tutorialControllerBase) return;
        _finished = tutorialControllerBase->OnTutorialFinished().Subscribe(
            [this] { gameObject()->SetActive(false); });
    }

    Subscription _finished;
};

}  // namespace pev
