/*
 * Reports booster use as one analytics event, for both in-level boosters and pre-level power-ups.
 * Each sender listens to its own signal on the bus, maps the booster type in it to an analytics
 * name, and passes that name to the shared SendBoosterUsageEvent, which adds the level data. The
 * two senders share that function but no base class, so each holds its own subscription and ends
 * it itself.
 */
#include "ads_analytics/handlers/booster_usage_event_senders.h"

#include <utility>

#include "boosters/gp_booster_type.h"
#include "foundation/player_data/consumable_event_name_getter.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/sdk/analytics.h"

namespace pev {

void SendBoosterUsageEvent(IAnalyticsEvent& analytics, const CoreDataModel& coreDataModel,
                           const std::string& boosterName) {
    using Names = sdk::IMainAnalytics;
    // The level values are read from the model at the moment of sending, so the event describes
    // the level as it stands when the signal arrives. The last argument is the list of doubles,
    // which this event does not have.
    analytics.SendEvent(
        EventData(BoosterUsageEventSenderBase::kEventName,
                  EventData::StringList{{BoosterUsageEventSenderBase::kBoosterName, boosterName}},
                  EventData::LongList{{Names::kParameterLevel, coreDataModel.CurrentLevel()},
                                      {Names::kParameterLevelName, 0},
                                      {"RevisionNumber", coreDataModel.CurrentLevelRevision()},
                                      {"SubLevel", coreDataModel.CurrentLevelSubLevels()}},
                  std::nullopt));
}

BoosterUsageEventSenderBase::BoosterUsageEventSenderBase(
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<IAnalyticsEvent> primaryAnalytics)
    : _coreDataModel(std::move(coreDataModel)), _primaryAnalytics(std::move(primaryAnalytics)) {}

std::string BoosterUsageEventSenderBase::GetGPBoosterNameByGamePlayPowerUpType(
    const std::string& boosterType) {
    for (const char* name : {ConsumableNames::GPBooster1, ConsumableNames::GPBooster2,
                             ConsumableNames::GPBooster3, ConsumableNames::GPBooster4}) {
        // This compares text, not pointers, since boosterType is a std::string. The third name,
        // for example, is reached after two failed comparisons and only then looked up for its
        // analytics name.
        if (boosterType == name) return ConsumableEventNameGetter::GetConsumableItemEventName(name);
    }
    return {};
}

void BoosterUsageEventSenderBase::OnPowerUpUsed(const std::string& boosterType) {
    // An unmapped type does not stop the report: the event still goes out, with an empty booster
    // name.
    SendBoosterUsageEvent(*_primaryAnalytics, *_coreDataModel,
                          GetGPBoosterNameByGamePlayPowerUpType(boosterType));
}

BoosterUsageEventSenderVared3A::BoosterUsageEventSenderVared3A(
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
    std::shared_ptr<di::SignalBus> signalBus)
    : BoosterUsageEventSenderBase(std::move(coreDataModel), std::move(primaryAnalytics)),
      _signalBus(std::move(signalBus)) {
    // The call belongs in this constructor because SubscribeToEvent is still pure virtual while
    // the base constructor runs, and _signalBus is not set until the initializer list is done.
    SubscribeToEvent();
}

BoosterUsageEventSenderVared3A::~BoosterUsageEventSenderVared3A() {
    // The base destructor ends no subscription, so it must happen here, while subscription_ still
    // exists.
    UnsubscribeFromEvent();
}

void BoosterUsageEventSenderVared3A::Dispose() {
    BoosterUsageEventSenderBase::Dispose();
    UnsubscribeFromEvent();
}

void BoosterUsageEventSenderVared3A::SubscribeToEvent() {
    if (!_signalBus) return;
    subscription_ = _signalBus->Subscribe<PevSignalBoosterSelected>(
        [this](const PevSignalBoosterSelected& signal) {
            // The signal's value is cast to the enum and turned into text, and that text must
            // equal one of the GPBooster names to be mapped.
            OnPowerUpUsed(ToString(static_cast<GPBoosterType>(signal.boosterType)));
        });
}

void BoosterUsageEventSenderVared3A::UnsubscribeFromEvent() {
    subscription_.Reset();
}

MenuPlayPowerUpUsageEventSender::MenuPlayPowerUpUsageEventSender(
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<IAnalyticsEvent> primaryAnalytics)
    : _coreDataModel(std::move(coreDataModel)),
      _primaryAnalytics(std::move(primaryAnalytics)),
      _signalBus(std::move(signalBus)) {
    if (!_signalBus) return;
    subscription_ = _signalBus->Subscribe<ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed>(
        [this](const ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed& signal) {
            OnPowerUpUsed(signal);
        });
}

MenuPlayPowerUpUsageEventSender::~MenuPlayPowerUpUsageEventSender() {
    // This may follow an earlier Dispose, so the reset has to work on a subscription that has
    // already ended.
    Dispose();
}

void MenuPlayPowerUpUsageEventSender::Dispose() {
    subscription_.Reset();
}

std::string MenuPlayPowerUpUsageEventSender::GetMenuPlayPowerUpNameByGamePlayPowerUpType(
    const std::string& powerUpType) {
    if (powerUpType == "Rocket")
        return ConsumableEventNameGetter::GetConsumableItemEventName(ConsumableNames::MPPowerUp1);
    if (powerUpType == "Hourglass")
        return ConsumableEventNameGetter::GetConsumableItemEventName(ConsumableNames::MPPowerUp2);
    return {};
}

void MenuPlayPowerUpUsageEventSender::OnPowerUpUsed(
    const ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed& signal) {
    SendBoosterUsageEvent(*_primaryAnalytics, *_coreDataModel,
                          GetMenuPlayPowerUpNameByGamePlayPowerUpType(signal.powerUpType));
}

}  // namespace pev
