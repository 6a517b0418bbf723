/*
 * Declares the service between the level's rules and the top bar view. It keeps the level number
 * and time limit, the services it was given and a switch that blocks the timer from starting,
 * while the remaining time itself lives in GameTopBarUI. Constructor has to come first, then
 * SetUIData, and Dispose ends the service by cutting its links to the bus, the state manager and
 * the view.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/game_state.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "startup/signals/match3d_signals.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// The level's top bar as a service: it takes the level's number and time limit, hands the
// freeze, added-time and daily-event signals to its view, runs the timer only in the play
// states, and marks the level-end record when the time runs out.
class GameTopBar : public di::IDisposable {
  public:
    using LevelEndCarrier = GameTopBarUI::LevelEndCarrier;
    // The first level that shows the daily event item: level 10 does not, level 11 does.
    static constexpr std::int32_t kDailyEventFirstLevel = 11;

    // Injection; also called by tests that build the top bar by hand.
    void Constructor(std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider,
                     engine::Ref<GameTopBarUI> gameTopBarUI, di::Optional<di::SignalBus> signalBus,
                     di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                     engine::Ref<GameLooperManager> gameLooperManager,
                     di::Optional<AudioController> audioController,
                     engine::Ref<GameStateManager> gameStateManager);

    void SetUIData();
    void StartTimeCounting();
    void StopTimeCounting();
    // Sets a flag that StartTimeCounting reads. It does not stop a countdown that is already
    // running; StopTimeCounting does that.
    void DisableTimer() { _isTimerDisabled = true; }
    // Only lifts the block; the clock starts with the next StartTimeCounting.
    void EnableTimer() { _isTimerDisabled = false; }
    void ControlTime(GameState state);
    void FreezePlayTime(float seconds);
    // The four overloads differ only in the signal field they read; all of them go through
    // IncreaseBy for the range limit.
    void IncreasePlayTime(const IPevSignalCrownItemsEvents::HourglassMoveDone& signal);
    void IncreasePlayTime(const PevSignalPlayOnSuccessTimeout& signal);
    void IncreasePlayTime(const PevSignalPlayOnSuccessTimeoutRewarded& signal);
    void IncreasePlayTime(const PevSignalPlayOnBannerPurchaseSuccessTimeout& signal);
    void UpdateItemCollectedCount(std::int32_t count);
    void InvokeOnGameTimeEnded();
    // The comparison is inclusive. Before Constructor has supplied a level number it is 0, so the
    // answer is false.
    bool IsDailyEventAvailable() const { return _levelNumber >= _dailyEventnumber; }
    void Dispose() override;

    // Outsiders get a sink to subscribe to, while raising the event stays with this class.
    EventSink<std::int32_t> OnItemCollected() { return onItemCollected_.AsSink(); }
    EventSink<> OnGameTimeEnded() { return onGameTimeEnded_.AsSink(); }

    std::int32_t LevelNumber() const { return _levelNumber; }
    // The level's full time limit as given by the provider, not the time left.
    std::int32_t LevelTime() const { return _levelTime; }
    bool IsTimerDisabled() const { return _isTimerDisabled; }
    // Null when no view was given, so callers have to test it.
    GameTopBarUI* UI() const { return _gameTopBarUI.Get(); }

  private:
    // Takes 64 bits so that an amount can be limited before it is narrowed for the view.
    void IncreaseBy(std::int64_t seconds);

    std::int32_t _levelNumber = 0;
    std::int32_t _levelTime = 0;
    std::int32_t _dailyEventnumber = kDailyEventFirstLevel;
    engine::Ref<GameTopBarUI> _gameTopBarUI;
    std::shared_ptr<di::SignalBus> _signalBus;
    // Shared with other holders of the carrier; its Data may be empty and is tested before each
    // write.
    std::shared_ptr<LevelEndCarrier> _levelEndDataVared3A;
    engine::Ref<GameLooperManager> _gameLooperManager;
    engine::Ref<GameStateManager> _gameStateManager;
    std::shared_ptr<AudioController> AudioController_;
    bool _isTimerDisabled = false;
    Event<std::int32_t> onItemCollected_;
    Event<> onGameTimeEnded_;
    // Holds the bus and state subscriptions together, so one Clear drops them all, both on a
    // repeated Constructor call and in Dispose.
    SubscriptionBag _subscriptions;
};

}  // namespace pev
