/*
 * Turns the store controller's purchase and restore events into a commit on the player's
 * consumables, an earn signal and the buyer flag. The constructor subscribes to both events, and
 * each handler first sets aside products paid by their own feature. Other packages go through
 * Commit, whose result decides between announcing the earning and reporting a refusal. Dispose
 * ends both subscriptions.
 */
#include "purchases/grant/iap_success_event_handler.h"

#include <exception>
#include <utility>

#include "foundation/player_data/transaction.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

IAPSuccessEventHandler::IAPSuccessEventHandler(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
    std::shared_ptr<IAPController<PlayerData>> iapController,
    di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>> currentInAppDataCarrier,
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
        attributionAnalytics,
    std::shared_ptr<di::SignalBus> signalBus)
    : _playerData(std::move(playerData)),
      _uiPlayerData(std::move(uiPlayerData).Get()),
      _coreDataModel(std::move(coreDataModel)),
      _playerDataSynchronizer(std::move(playerDataSynchronizer)),
      _iapController(std::move(iapController)),
      _currentInAppDataCarrier(std::move(currentInAppDataCarrier).Get()),
      _attributionAnalytics(std::move(attributionAnalytics).Get().Get()),
      _signalBus(std::move(signalBus)) {
    // Without a store controller nothing is subscribed, so the handlers run only if called
    // directly.
    if (!_iapController) return;
    _purchaseSubscription = _iapController->OnPurchaseSucceededAction().Subscribe(
        [this](const IAPControllerBase::ProductPtr& product, double price,
               const std::string& currencyCode) {
            IapControllerOnOnPurchaseSucceededAction(product, price, currencyCode);
        });
    _restoreSubscription = _iapController->OnPurchaseRestoredAction().Subscribe(
        [this](const ConsumableData& consumableData, const std::string& productId,
               bool autoRestore) {
            OnRestoreSucceededAction(consumableData, productId, autoRestore);
        });
}

IAPSuccessEventHandler::~IAPSuccessEventHandler() = default;

// Both subscriptions hold a raw `this`, so they must end before this object goes away.
void IAPSuccessEventHandler::Dispose() {
    _purchaseSubscription.Reset();
    _restoreSubscription.Reset();
}

// False covers both missing player data and a refused transaction; callers treat the two alike and
// report the grant as refused.
bool IAPSuccessEventHandler::Commit(const ConsumableData& package) {
    if (!_playerData) return false;
    Transaction<ConsumableData> transaction(_playerData->ConsumableData());
    return transaction.AddThenCommit(package);
}

void IAPSuccessEventHandler::FireEarn(const ConsumableData& package) {
    if (!_signalBus) return;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = kSource;
    earned.ConsumableData = package.Copy();
    _signalBus->Fire(earned);
}

// An exception from the token lookup or the send is logged and stops here, so the caller still
// reaches SetIsBuyer.
void IAPSuccessEventHandler::SendUniqueBuyer() {
    if (!_attributionAnalytics) return;
    try {
        _attributionAnalytics->SendEvent(
            EventData(_attributionAnalytics->TokenCollection().UniqueBuyer));
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

// A null product gives false, so it goes on to the ordinary grant path.
bool IAPSuccessEventHandler::IsPaidByItsFeature(const IAPControllerBase::Product* product) const {
    return product && dynamic_cast<const IAPPiggyBankProduct<ConsumableData>*>(product);
}

void IAPSuccessEventHandler::IapControllerOnOnPurchaseSucceededAction(
    const IAPControllerBase::ProductPtr& product, double, const std::string&) {
    // The bank pays its own steps (their coins are the step's, not the package's).
    if (IsPaidByItsFeature(product.get())) {
        // The flag is read before it is set: the first purchase finds it false and sends the
        // event, the second finds it true and sends nothing. Setting it first would suppress the
        // event for everyone.
        if (_coreDataModel && !_coreDataModel->IsBuyer()) SendUniqueBuyer();
        if (_coreDataModel) _coreDataModel->SetIsBuyer(true);
        return;
    }
    const ConsumableData package =
        product ? product->ConsumableDataPackage.Copy() : ConsumableData();
    // A null product skips the commit and takes the refusal branch, logged with an empty id.
    const bool committed = product && Commit(package);
    if (committed) {
        FireEarn(package);
        engine::Debug::Log(kAdded);
    } else {
        engine::Debug::LogError(Format(kRefused, product ? product->ProductID() : std::string()));
        if (_iapController) _iapController->ReportGrantRefused();
    }
    // Set on every purchase: the popups read it, and a refused grant must not show the
    // rewards of the purchase before.
    if (_currentInAppDataCarrier) {
        _currentInAppDataCarrier->SetData(
            std::make_shared<ConsumableData>(committed ? package.Copy() : ConsumableData()));
    }
    // Reached after a refused commit too, so the buyer flag does not depend on the grant.
    if (_coreDataModel && !_coreDataModel->IsBuyer()) SendUniqueBuyer();
    if (_coreDataModel) _coreDataModel->SetIsBuyer(true);
}

void IAPSuccessEventHandler::OnRestoreSucceededAction(const ConsumableData& consumableData,
                                                      const std::string& productId,
                                                      bool autoRestore) {
    // Set ahead of the early returns, so it holds for feature-paid and refused restores as well.
    // No unique-buyer event is sent here, and a later purchase will find the flag already set.
    if (_coreDataModel) _coreDataModel->SetIsBuyer(true);
    if (_iapController && IsPaidByItsFeature(_iapController->GetProductFromID(productId).get()))
        return;
    if (!Commit(consumableData)) {
        engine::Debug::LogError(Format(kRefused, productId));
        if (_iapController) _iapController->ReportGrantRefused();
        return;
    }
    FireEarn(consumableData);
    // Runs after the commit, so the synchronised data already includes the package.
    if (autoRestore && _playerDataSynchronizer && _uiPlayerData && _playerData)
        _playerDataSynchronizer->Synchronize(*_uiPlayerData, *_playerData);
    engine::Debug::Log(kRestored);
}

}  // namespace pev
