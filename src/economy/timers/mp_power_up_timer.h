#pragma once

#include <string>

#include "economy/timers/consumable_timer_base.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"

namespace pev {

// The countdown of a pre-level power-up with timed unlimited use; never "Full". Each
// concrete timer names its power-up, its unlimited item and its own state event.
class MPPowerUpTimer : public ConsumableTimerBase<PlayerData> {
  public:
    // True when the display copy holds at least one of the power-up.
    bool CheckCount() const;

  protected:
    MPPowerUpTimer(std::string countName, std::string unlimitedName)
        : countName_(std::move(countName)), unlimitedName_(std::move(unlimitedName)) {}

    void Start() override;
    void OnDestroy() override;
    void GetValues() override;
    void SwitchState() { stateEvent_.Invoke(CheckCount()); }
    EventSink<bool> StateSink() { return stateEvent_.AsSink(); }

  private:
    std::string countName_;
    std::string unlimitedName_;
    Event<bool> stateEvent_;
    Subscription switchStateSubscription_;
};

class MPPowerUp1Timer : public MPPowerUpTimer {
  public:
    MPPowerUp1Timer();
    EventSink<bool> UpdateRocket() { return StateSink(); }
};

class MPPowerUp2Timer : public MPPowerUpTimer {
  public:
    MPPowerUp2Timer();
    EventSink<bool> UpdateCrossRocket() { return StateSink(); }
};

class MPPowerUp3Timer : public MPPowerUpTimer {
  public:
    MPPowerUp3Timer();
    EventSink<bool> UpdateBomb() { return StateSink(); }
};

}  // namespace pev
