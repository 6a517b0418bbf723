/*
 * Waits for the result of one pass purchase and then shows what follows it. SetSource arms the
 * wait with the place the purchase came from; a success or a failure disarms it again. A success
 * of the pass product starts a coroutine that picks the follow-up by that source: continue the
 * level, or close all popups and open the next one. At most one such coroutine is kept, in
 * _followUp.
 */
#include "live_events/battle_pass/purchase/battle_pass_iap_success_popup_handler.h"

#include <utility>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

BattlePassIAPSuccessPopupHandler::BattlePassIAPSuccessPopupHandler(
    std::shared_ptr<IAPController<PlayerData>> iapController,
    std::shared_ptr<PopupManager> popupManager, engine::Ref<CoroutineRunner> coroutineRunner,
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<BattlePassController> battlePassController)
    : _iapController(std::move(iapController)),
      _popupManager(std::move(popupManager)),
      _coroutineRunner(std::move(coroutineRunner)),
      _signalBus(std::move(signalBus)),
      _battlePassController(std::move(battlePassController)) {}

BattlePassIAPSuccessPopupHandler::~BattlePassIAPSuccessPopupHandler() {
    Dispose();
}

void BattlePassIAPSuccessPopupHandler::Dispose() {
    // The store callbacks capture this, so they go first. A second call, such as the destructor's
    // after an explicit Dispose, finds the subscriptions reset and the handle empty.
    Disarm();
    if (auto* runner = _coroutineRunner.Get(); runner && _followUp)
        runner->StopCoroutine(_followUp);
    _followUp = engine::Coroutine();
}

void BattlePassIAPSuccessPopupHandler::SetSource(const std::string& source) {
    // Must come before the assignment, since Disarm clears _source. It also ends a wait left from
    // an earlier call, so the latest source wins.
    Disarm();
    _source = source;
    if (!_iapController) return;
    _succeeded = _iapController->OnPurchaseSucceededAction().Subscribe(
        [this](const ProductPtr& product, double, const std::string&) {
            OnPurchaseSucceeded(product);
        });
    _failed = _iapController->OnPurchaseFailedAction().Subscribe(
        [this](const ProductPtr&, const std::string&, const std::string&) { Disarm(); });
}

void BattlePassIAPSuccessPopupHandler::Disarm() {
    _source.clear();
    _succeeded.Reset();
    _failed.Reset();
}

void BattlePassIAPSuccessPopupHandler::OnPurchaseSucceeded(const ProductPtr& product) {
    // Moved out before Disarm clears the member; the follow-up needs it afterwards.
    std::string source = std::move(_source);
    Disarm();
    // A null product gives an empty id, which is refused below before it is compared with the
    // pass's product.
    const std::string id = product ? product->ProductID() : std::string();
    // Any other product bought meanwhile must neither continue the level nor open the pass.
    if (id.empty() || !_battlePassController ||
        id != _battlePassController->BattlePassProductId()) {
        engine::Debug::Log(Format(kOtherProduct, id));
        return;
    }
    auto* runner = _coroutineRunner.Get();
    if (!runner || !_popupManager || !_signalBus) {
        engine::Debug::LogError(Format(kNotWired, source));
        return;
    }
    // A follow-up still running from an earlier purchase is stopped, so two of them do not open
    // and close popups against each other.
    if (_followUp) runner->StopCoroutine(_followUp);
    // A routine that cannot start is logged by the runner and leaves an empty handle.
    _followUp = runner->TryStartCoroutine(FollowUp(std::move(source)));
}

engine::Routine BattlePassIAPSuccessPopupHandler::FollowUp(std::string source) {
    // Held here: the routine owns what it uses while it runs.
    auto popups = _popupManager;
    auto bus = _signalBus;
    if (source == kPlayOnSource) {
        // The level continues as after a paid continue, without coins.
        bus->Fire(SignalPlayOnSuccess{});
        // Leaves before the popup steps, so this source closes and opens nothing here.
        co_return;
    }
    const bool finishedReminder = source == kFinishedReminderSource;
    // The close is yielded before the open is requested, so the new popup is not among those being
    // closed.
    co_yield popups->CloseAllPopups();
    co_yield popups->OpenPopup(finishedReminder
                                   ? BattlePassPopupNames::FinishedUnclaimedRewardsPopup
                                   : BattlePassPopupNames::PurchaseCompleteScreen,
                               true);
}

}  // namespace pev
