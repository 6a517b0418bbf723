#pragma once

#include <memory>
#include <string>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "purchases/store/iap_controller.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// Puts what the store delivered into the player's consumables. A purchase commits the
// product's package to the model only (the display copy follows when the player confirms the
// purchase-complete popup); a restore commits it too and, when the store delivered it on its
// own, brings the display copy along at once. A refused commit is reported to the store
// controller, so the delivery stays pending and comes back at the next start.
class IAPSuccessEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;
    using Rewards = DataCarrier<std::shared_ptr<ConsumableData>>;

    static constexpr const char* kSource = "InApp";
    static constexpr const char* kAdded = "Added data package successfully.";
    static constexpr const char* kRestored = "Added data package from store automatically";
    static constexpr const char* kRefused =
        "IAPSuccessEventHandler | The package of {0} could not be committed; the purchase stays "
        "pending.";

    PEV_INJECT(IAPSuccessEventHandler, std::shared_ptr<PlayerData> playerData,
               di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
               std::shared_ptr<IAPController<PlayerData>> iapController,
               di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>> currentInAppDataCarrier,
               di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
                   attributionAnalytics,
               std::shared_ptr<di::SignalBus> signalBus);
    ~IAPSuccessEventHandler() override;

    void Dispose() override;

    void IapControllerOnOnPurchaseSucceededAction(const IAPControllerBase::ProductPtr& product,
                                                  double price, const std::string& currencyCode);
    void OnRestoreSucceededAction(const ConsumableData& consumableData,
                                  const std::string& productId, bool autoRestore);

  private:
    // A product whose feature pays it (the piggy bank's steps): no commit and no earn here.
    bool IsPaidByItsFeature(const IAPControllerBase::Product* product) const;
    bool Commit(const ConsumableData& package);
    void FireEarn(const ConsumableData& package);
    void SendUniqueBuyer();

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<Rewards> _currentInAppDataCarrier;
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalytics;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription _purchaseSubscription;
    Subscription _restoreSubscription;
};

}  // namespace pev
