/*
 * Turns the win and lose signals of a level into analytics events. The base constructor subscribes
 * to both signals and routes them to the virtual LevelWinEvent and LevelFailEvent. The derived
 * class fills the event from its models when the signal fires, so the numbers are those of that
 * moment. The level-end carrier must therefore hold its record before either signal is fired.
 */
#include "ads_analytics/level_design_event_sender.h"

#include <utility>

#include "platform/engine/preferences.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

LevelDesignEventSender::LevelDesignEventSender(std::shared_ptr<di::SignalBus> signalBus)
    : _signalBus(std::move(signalBus)) {
    // Without a bus both subscriptions stay empty, and no report is sent.
    if (!_signalBus) return;
    // The handler makes a virtual call that only the derived class implements, so neither signal
    // may fire until the derived constructor has finished.
    win_ = _signalBus->Subscribe<ISendLevelDesignEvents::SendLevelDesignWinEvents>(
        [this] { LevelWinEvent(); });
    fail_ = _signalBus->Subscribe<ISendLevelDesignEvents::SendLevelDesignLoseEvents>(
        [this] { LevelFailEvent(); });
}

// The derived destructor calls this too, so it can run a second time after an explicit Dispose.
void LevelDesignEventSender::Dispose() {
    win_.Reset();
    fail_.Reset();
}

Vared3ALevelDesignEventSender::Vared3ALevelDesignEventSender(
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<GamePlaySessionTimeSpentCounter> timeSpentCounter,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndDataCarrier,
    std::shared_ptr<IAnalyticsEvent> primaryAnalytics, std::shared_ptr<CrownManager> crownManager,
    di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
        attributionAnalytics,
    std::shared_ptr<di::SignalBus> signalBus,
    di::Optional<IDailyEventGameplayData> dailyEventGameplayProvider)
    : LevelDesignEventSender(std::move(signalBus)),
      _primaryAnalytics(std::move(primaryAnalytics)),
      _attributionAnalytics(attributionAnalytics.Get()),
      _coreDataModel(std::move(coreDataModel)),
      _timeSpentCounter(std::move(timeSpentCounter)),
      _levelEndDataCarrier(levelEndDataCarrier.Get()),
      _crownManager(std::move(crownManager)),
      _dailyEventGameplayProvider(dailyEventGameplayProvider.Get()) {}

// The handlers call into members of this class: stop listening before they go.
Vared3ALevelDesignEventSender::~Vared3ALevelDesignEventSender() {
    Dispose();
}

EventData::LongList Vared3ALevelDesignEventSender::LevelDesignLongParameters() const {
    const auto& record = *_levelEndDataCarrier->Data;
    EventData::LongList list;
    list.emplace_back(AnalyticsNames::kLevelNameParameter, 0);
    list.emplace_back(AnalyticsNames::kLevelParameter, _coreDataModel->CurrentLevel());
    // The casts fit the times to the 64-bit list; a fractional time is cut toward zero, 12.9 to
    // 12.
    list.emplace_back("LevelPlayTime",
                      static_cast<std::int64_t>(_timeSpentCounter->TimeSpentInLevel()));
    list.emplace_back("TotalTime", static_cast<std::int64_t>(record.MaxLevelTime));
    list.emplace_back("RemainingTime", static_cast<std::int64_t>(record.LevelTime));
    list.emplace_back("RevisionNumber", _coreDataModel->CurrentLevelRevision());
    list.emplace_back("Crown", _crownManager->CachedCrownStage());
    // The daily event is optional. Without it the parameter is still sent, as 0, so the reports
    // keep the same set of names.
    list.emplace_back(
        "DailyEventItemCollected",
        _dailyEventGameplayProvider ? _dailyEventGameplayProvider->EventItemCollectCount() : 0);
    return list;
}

void Vared3ALevelDesignEventSender::LevelWinEvent() {
    auto longs = LevelDesignLongParameters();
    // The fail count must still hold the earlier losses here: 0 gives 1, while 2 gives 0.
    longs.emplace_back("FirstTryWin", _coreDataModel->LevelFailCount() < 1 ? 1 : 0);
    EventData event(kEventName, {{"LevelSuccess", "Win"}}, std::move(longs), {});
    // A missing key reads as 0, so the first win stores 1.
    engine::Preferences::SetInt(kWonLevelsKey, engine::Preferences::GetInt(kWonLevelsKey, 0) + 1);
    _primaryAnalytics->SendEvent(event);
    _attributionAnalytics->SendEvent(
        EventData(_attributionAnalytics->TokenCollection().LevelCount));
}

void Vared3ALevelDesignEventSender::LevelFailEvent() {
    // Only this flag marks a loss by time; a loss without it is reported as "NoMoreMoves".
    const bool timeEnded = _levelEndDataCarrier->Data->IsLevelTimeEnded;
    auto longs = LevelDesignLongParameters();
    longs.emplace_back("FailCount", _coreDataModel->LevelFailCount());
    EventData event(
        kEventName,
        {{"LevelSuccess", "Fail"}, {"FailCause", timeEnded ? "OutOfTime" : "NoMoreMoves"}},
        std::move(longs), {});
    _primaryAnalytics->SendEvent(event);
}

}  // namespace pev
