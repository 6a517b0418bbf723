#pragma once

#include <cstdint>
#include <memory>

#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/views/level_view_sources.h"

namespace pev {

// The buttons of the play-on bars the lose chain opens, until the level-end subsystem brings
// the real bars with their offers and prices: a continue is granted at once.

// "ContinueButton": the success of its bar's kind, with the space or time it gives.
class StandInPlayOnContinueButtonListener : public AbstractButtonListener {
  public:
    // Editor-set: a time bar (else a space bar), and the rewarded edition of the signal.
    bool timeOut = false;
    bool rewarded = false;
    std::int32_t amount = 0;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&StandInPlayOnContinueButtonListener::_signalBus))
    std::shared_ptr<di::SignalBus> _signalBus;
};

// "CloseButton": the player declines the bar (PevSignalPlayOnFail).
class StandInPlayOnCloseButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&StandInPlayOnCloseButtonListener::_signalBus))
    std::shared_ptr<di::SignalBus> _signalBus;
};

// The retry popup's row of goal slots: shows as many of its (inactive) slot children as the
// level has goals, so each slot that wakes finds its goal.
class RetryLevelGoalSlotsUI : public engine::Behaviour {
  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&RetryLevelGoalSlotsUI::_levelGoals))
    std::shared_ptr<ILevelGoalsSource> _levelGoals;
};

}  // namespace pev
