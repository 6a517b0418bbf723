#pragma once

#include "platform/base/event.h"

namespace pev {

// What the economy hears of the battle pass. The live-events subsystem comes later in the
// include order, so its controller implements this; until it exists the stand-in below is
// bound.
class IBattlePassController {
  public:
    virtual ~IBattlePassController() = default;
    // After the premium pass was bought.
    virtual EventSink<> OnBattlePassPurchased() = 0;
    // When a finished pass's end actions run.
    virtual EventSink<> OnBattlePassFinish() = 0;
};

// A battle pass that is never bought and never ends.
class BattlePassControllerStandIn : public IBattlePassController {
  public:
    EventSink<> OnBattlePassPurchased() override { return onBattlePassPurchased_.AsSink(); }
    EventSink<> OnBattlePassFinish() override { return onBattlePassFinish_.AsSink(); }

  private:
    Event<> onBattlePassPurchased_;
    Event<> onBattlePassFinish_;
};

}  // namespace pev
