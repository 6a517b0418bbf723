#pragma once

#include <string>

#include "economy/contracts/battle_pass_popup_event_provider.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/base/event.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// What the economy, analytics and tutorial hear of and ask of the battle pass. The
// live-events subsystem comes later in the include order; its controller implements this
// and the composition root binds it.
class IBattlePassController {
  public:
    virtual ~IBattlePassController() = default;
    // After the premium pass was bought or restored.
    virtual EventSink<> OnBattlePassPurchased() = 0;
    // Once per pass end, when its end is handled.
    virtual EventSink<> OnBattlePassFinish() = 0;
    // After a reward was committed: its source, change set and extra parameters.
    virtual EventSink<const std::string&, const ConsumableData&, const EventListsData&>
    OnBattlePassGiveReward() = 0;
    virtual BattlePassPopupEventProvider& battlePassPopupEventProvider() = 0;

    // A new pass starts now for the player (old unclaimed rewards are paid first).
    virtual void StartBattlePass() = 0;
    // The analytics source of the pass popups becomes `source`.
    virtual void StartEventSequence(const std::string& source) = 0;
    // The open event of the current source.
    virtual void SendOpenEvent() = 0;

    // The steps the earned keys have reached (0-31): the "step" of the popup events.
    virtual int GetCurrentStepTemp() const = 0;
    // The premium product's store id on this platform: the "item_id" of the popup events.
    virtual std::string BattlePassProductId() const = 0;
};

}  // namespace pev
