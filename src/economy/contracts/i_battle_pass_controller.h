#pragma once

#include <string>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/event.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// The battle pass's popup notices for analytics: its screen, purchase popup, reminder or
// start tutorial opened, and its buy button pressed, each with the pass's parameters.
class BattlePassPopupEventProvider {
  public:
    EventSink<const EventListsData&> OnPopupOpen() { return onPopupOpen_.AsSink(); }
    EventSink<const EventListsData&> OnPopupClick() { return onPopupClick_.AsSink(); }
    void PopupOpen(const EventListsData& lists) { onPopupOpen_.Invoke(lists); }
    void PopupClick(const EventListsData& lists) { onPopupClick_.Invoke(lists); }

  private:
    Event<const EventListsData&> onPopupOpen_;
    Event<const EventListsData&> onPopupClick_;
};

// What the economy and analytics hear of the battle pass. The live-events subsystem comes
// later in the include order, so its controller implements this; until it exists the
// stand-in below is bound.
class IBattlePassController {
  public:
    virtual ~IBattlePassController() = default;
    // After the premium pass was bought.
    virtual EventSink<> OnBattlePassPurchased() = 0;
    // When a finished pass's end actions run.
    virtual EventSink<> OnBattlePassFinish() = 0;
    // After a reward was committed: its source, change set and extra parameters.
    virtual EventSink<const std::string&, const ConsumableData&, const EventListsData&>
    OnBattlePassGiveReward() = 0;
    virtual BattlePassPopupEventProvider& battlePassPopupEventProvider() = 0;
};

// A battle pass that is never bought, never ends and never rewards or opens anything.
class BattlePassControllerStandIn : public IBattlePassController {
  public:
    EventSink<> OnBattlePassPurchased() override { return onBattlePassPurchased_.AsSink(); }
    EventSink<> OnBattlePassFinish() override { return onBattlePassFinish_.AsSink(); }
    EventSink<const std::string&, const ConsumableData&, const EventListsData&>
    OnBattlePassGiveReward() override {
        return onBattlePassGiveReward_.AsSink();
    }
    BattlePassPopupEventProvider& battlePassPopupEventProvider() override { return popups_; }

  private:
    Event<> onBattlePassPurchased_;
    Event<> onBattlePassFinish_;
    Event<const std::string&, const ConsumableData&, const EventListsData&> onBattlePassGiveReward_;
    BattlePassPopupEventProvider popups_;
};

}  // namespace pev
