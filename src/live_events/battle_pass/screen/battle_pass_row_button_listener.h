#pragma once

#include <memory>

#include "foundation/player_data/consumable_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/claim_flight_watch.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

class BattlePassController;
class BattlePassRow;
class Popup;
class PopupManager;

// The claim button of one cell: grants the cell's reward and flies it to the bars. Closing
// the screen stops those flights; the display copy then takes the saved amounts, so no
// reward waits for a later synchronisation. The screen's window, and this button with it,
// is gone when the closing is reported, so the watch on the closing outlives the button.
class BattlePassRowButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "BattlePassRowButtonListener";
    static constexpr float kClaimScaleDuration = 0.5f;
    static constexpr int kFlightLayerOrder = 20;

    bool _isForTutorial = false;
    engine::Ref<InOutController<ConsumableData>> _floatInOutController;
    engine::Ref<engine::GameObject> _tickObject;

    void SetButton(int rowIndex, bool paidReward);
    // The cell whose popover claims share the display copy with this button's flights.
    void SetOwner(BattlePassRow* row);
    void KillInoutSequence(Popup* popup);

    int RowIndex() const { return _rowIndex; }
    bool PaidReward() const { return _paidReward; }

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PopupManager> popupManager,
                   engine::Ref<CoroutineRunner> coroutineRunner);

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    engine::Ref<BattlePassRow> _owner;
    int _rowIndex = 0;
    bool _paidReward = false;
    std::weak_ptr<ClaimFlightWatch> watch_;
};

}  // namespace pev
