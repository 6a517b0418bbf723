#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/event_data.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

// "booster_usage" with the booster's analytics name and the player's level; a name without
// a mapping is sent empty.
class BoosterUsageEventSenderBase : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kEventName = "booster_usage";
    static constexpr const char* kBoosterName = "BoosterName";

    BoosterUsageEventSenderBase(std::shared_ptr<CoreDataModel> coreDataModel,
                                std::shared_ptr<IAnalyticsEvent> primaryAnalytics);
    ~BoosterUsageEventSenderBase() override = default;
    BoosterUsageEventSenderBase(const BoosterUsageEventSenderBase&) = delete;
    BoosterUsageEventSenderBase& operator=(const BoosterUsageEventSenderBase&) = delete;

    void Dispose() override {}

    // "GPBooster1" to "GPBooster4" give their analytics names, anything else "".
    static std::string GetGPBoosterNameByGamePlayPowerUpType(const std::string& boosterType);

  protected:
    virtual void SubscribeToEvent() = 0;
    virtual void UnsubscribeFromEvent() = 0;
    void OnPowerUpUsed(const std::string& boosterType);

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IAnalyticsEvent> _primaryAnalytics;
};

// Shared by both senders: the one "booster_usage" event for a mapped name.
void SendBoosterUsageEvent(IAnalyticsEvent& analytics, const CoreDataModel& coreDataModel,
                           const std::string& boosterName);

// The level scene's in-level boosters, one report each time a booster starts its action.
class BoosterUsageEventSenderVared3A : public BoosterUsageEventSenderBase {
  public:
    PEV_INJECT(BoosterUsageEventSenderVared3A, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
               std::shared_ptr<di::SignalBus> signalBus);
    ~BoosterUsageEventSenderVared3A() override;

    void Dispose() override;

  protected:
    void SubscribeToEvent() override;
    void UnsubscribeFromEvent() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription subscription_;
};

// The map scene's pre-level power-ups, one report per power-up the play button takes in.
class MenuPlayPowerUpUsageEventSender : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(MenuPlayPowerUpUsageEventSender, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<IAnalyticsEvent> primaryAnalytics);
    ~MenuPlayPowerUpUsageEventSender() override;
    MenuPlayPowerUpUsageEventSender(const MenuPlayPowerUpUsageEventSender&) = delete;
    MenuPlayPowerUpUsageEventSender& operator=(const MenuPlayPowerUpUsageEventSender&) = delete;

    void Dispose() override;

    // "Rocket" and "Hourglass" give the analytics names of their power-ups, anything else "".
    static std::string GetMenuPlayPowerUpNameByGamePlayPowerUpType(const std::string& powerUpType);

  private:
    void OnPowerUpUsed(const ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed& signal);

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IAnalyticsEvent> _primaryAnalytics;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription subscription_;
};

}  // namespace pev
