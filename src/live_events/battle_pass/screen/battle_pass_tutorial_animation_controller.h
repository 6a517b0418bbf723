#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

class BattlePassScreenUI;

// Answers the pass tutorial on the screen: jumps the list to the top, and plays the slow
// scroll from the bottom to the top with the list blocked, reporting its end by signal. Hears
// the tutorial only while the screen is shown.
class BattlePassTutorialAnimationController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassTutorialAnimationController";
    static constexpr float kScrollDuration = 5.0f;

    engine::Ref<BattlePassScreenUI> _battlePassScreenUI;

    void StartTutorialAnimationCor();
    engine::Routine TutorialAnimationSequence();
    void ScrollToTop();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus);
    void Subscribe();

    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription scrollStart_;
    Subscription openedForTutorial_;
};

}  // namespace pev
