#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "foundation/models/i_concept_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/event_data.h"

namespace pev {

// Turns each earn or spend signal into one standard earn or spend event per consumable of
// its change set. Earn events carry the signal's level fields (only those set) and the
// current room as "MetaStep"; spend events carry the core model's level instead.
class VirtualCurrencyEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kMetaStep = "MetaStep";

    VirtualCurrencyEventHandler(std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
                                std::shared_ptr<CoreDataModel> coreDataModel,
                                std::shared_ptr<IConceptDataModel> conceptDataModel,
                                std::shared_ptr<di::SignalBus> signalBus);
    ~VirtualCurrencyEventHandler() override;
    VirtualCurrencyEventHandler(const VirtualCurrencyEventHandler&) = delete;
    VirtualCurrencyEventHandler& operator=(const VirtualCurrencyEventHandler&) = delete;

    void Dispose() override;

    void EarnVirtualCurrency(const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& signal);
    void SpendVirtualCurrency(const IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency& signal);

  private:
    std::shared_ptr<IAnalyticsEvent> _primaryAnalytics;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IConceptDataModel> _conceptDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription earn_;
    Subscription spend_;
};

// The map scene's handler.
class VirtualCurrencyMapSceneEventHandler : public VirtualCurrencyEventHandler {
  public:
    PEV_INJECT(VirtualCurrencyMapSceneEventHandler,
               std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
               std::shared_ptr<CoreDataModel> coreDataModel,
               di::Optional<IConceptDataModel> conceptDataModel,
               std::shared_ptr<di::SignalBus> signalBus);
};

// The level scene's handler.
class VirtualCurrencyGameSceneEventHandler : public VirtualCurrencyEventHandler {
  public:
    PEV_INJECT(VirtualCurrencyGameSceneEventHandler,
               std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
               std::shared_ptr<CoreDataModel> coreDataModel,
               di::Optional<IConceptDataModel> conceptDataModel,
               std::shared_ptr<di::SignalBus> signalBus);
};

}  // namespace pev
