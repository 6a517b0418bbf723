#pragma once

#include <memory>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/in_out_controller.h"

namespace pev {

class Popup;
class PopupManager;

// One claim's reward flight, stopped when the popup it flies over closes. The claim button
// lives in that popup's window, which is gone when the closing is reported, so the watch
// keeps itself alive through its own "popup closed" handler instead. A stopped flight never
// reaches the display copy, so the copy then takes the saved amounts.
class ClaimFlightWatch {
  public:
    // Subscribes at once; the watch ends at the popup's closing.
    static std::shared_ptr<ClaimFlightWatch> Watch(
        PopupManager* popupManager, std::string popupName,
        engine::Ref<InOutController<ConsumableData>> flight, engine::Ref<CoroutineRunner> runner,
        std::shared_ptr<InOutControllerReferences> references);

    // A flight of another controller that shares the display copy and adds its share when it
    // lands; while it is in the air a stop adds `reward` alone instead of taking the saved
    // amounts, which would count that share twice.
    void ShareDisplayCopyWith(engine::Ref<InOutController<ConsumableData>> otherFlight,
                              ConsumableData reward);

    // Marks the flight as in the air; the returned action, given to the flight as its end,
    // marks it landed.
    InOutController<ConsumableData>::EndAction Launch();

    void OnPopupClosed(Popup* popup);

  private:
    void CatchUpDisplayCopy() const;

    std::string popupName_;
    engine::Ref<InOutController<ConsumableData>> flight_;
    engine::Ref<InOutController<ConsumableData>> otherFlight_;
    engine::Ref<CoroutineRunner> runner_;
    std::shared_ptr<InOutControllerReferences> references_;
    ConsumableData reward_;
    bool flying_ = false;
    Subscription popupClosed_;
    std::weak_ptr<ClaimFlightWatch> self_;
};

}  // namespace pev
