#pragma once

#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "purchases/store/iap_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// What follows a premium purchase started from a given place: the lost level's continue, or
// every popup closed and a pass screen opened. The buy button arms it just before it starts
// the purchase; it acts on one outcome and is idle again. Only the pass product's success
// has a follow-up: another product's success disarms it, as a failure does.
class BattlePassIAPSuccessPopupHandler : public di::IDisposable {
  public:
    using ProductPtr = IAPControllerBase::ProductPtr;

    static constexpr const char* kPlayOnSource = "playon";
    static constexpr const char* kFinishedReminderSource = "finished_reminder";
    static constexpr const char* kOtherProduct =
        "BattlePassIAPSuccessPopupHandler | {0} is not the pass product; no follow-up.";
    static constexpr const char* kNotWired =
        "BattlePassIAPSuccessPopupHandler | No routine runner or popup manager; the purchase "
        "from {0} has no follow-up.";

    PEV_INJECT(BattlePassIAPSuccessPopupHandler,
               std::shared_ptr<IAPController<PlayerData>> iapController,
               std::shared_ptr<PopupManager> popupManager,
               engine::Ref<CoroutineRunner> coroutineRunner,
               std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<BattlePassController> battlePassController);
    ~BattlePassIAPSuccessPopupHandler() override;
    BattlePassIAPSuccessPopupHandler(const BattlePassIAPSuccessPopupHandler&) = delete;
    BattlePassIAPSuccessPopupHandler& operator=(const BattlePassIAPSuccessPopupHandler&) = delete;

    // Arms for the next purchase outcome; a second call before it overwrites the source.
    void SetSource(const std::string& source);
    const std::string& Source() const { return _source; }
    bool IsArmed() const { return _succeeded.Active(); }

    void Dispose() override;

  private:
    void OnPurchaseSucceeded(const ProductPtr& product);
    void Disarm();
    engine::Routine FollowUp(std::string source);

    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<BattlePassController> _battlePassController;
    std::string _source;
    Subscription _succeeded;
    Subscription _failed;
    engine::Coroutine _followUp;
};

}  // namespace pev
