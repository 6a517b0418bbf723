/*
 * Connects the level's data, signals and game state to the top bar view, which does the actual
 * counting. Constructor stores the services and subscribes; SetUIData then passes the level's time
 * and number to the view together with a callback for the end of the countdown. From there the
 * game state starts and stops the timer, and signals freeze or extend it. When the view reports
 * that time is up, the level-end record is marked and the main game loop is started.
 */
#include "gameplay/topbar/game_top_bar.h"

#include <limits>
#include <utility>

#include "startup/signals/match3d_signals.h"

namespace pev {

// Can be called again: the old subscriptions are dropped first, so a signal is not handled twice.
// Without a level provider the number and time keep their earlier values, which are 0 at first.
void GameTopBar::Constructor(
    std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider,
    engine::Ref<GameTopBarUI> gameTopBarUI, di::Optional<di::SignalBus> signalBus,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    engine::Ref<GameLooperManager> gameLooperManager, di::Optional<AudioController> audioController,
    engine::Ref<GameStateManager> gameStateManager) {
    _subscriptions.Clear();
    if (levelDataProvider) {
        _levelNumber = levelDataProvider->LevelNumber();
        _levelTime = levelDataProvider->LevelTime();
    }
    _gameTopBarUI = std::move(gameTopBarUI);
    _signalBus = std::move(signalBus).Get();
    _levelEndDataVared3A = std::move(levelEndData).Get();
    _gameLooperManager = std::move(gameLooperManager);
    AudioController_ = std::move(audioController).Get();
    _gameStateManager = std::move(gameStateManager);
    // The bus is optional; without it the state subscription below still works. The handlers
    // capture this, so the subscriptions must not outlive the object, which is why it holds them
    // in its own bag.
    if (_signalBus) {
        auto& bus = *_signalBus;
        _subscriptions += bus.Subscribe<IPevSignalCrownItemsEvents::HourglassMoveDone>(
            [this](const IPevSignalCrownItemsEvents::HourglassMoveDone& s) {
                IncreasePlayTime(s);
            });
        _subscriptions += bus.Subscribe<IPevSignalBottomBoosterEvents::FreezeStart>(
            [this](const IPevSignalBottomBoosterEvents::FreezeStart& s) {
                FreezePlayTime(s.FreezeTime);
            });
        _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessTimeout>(
            [this](const PevSignalPlayOnSuccessTimeout& s) { IncreasePlayTime(s); });
        _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessTimeoutRewarded>(
            [this](const PevSignalPlayOnSuccessTimeoutRewarded& s) { IncreasePlayTime(s); });
        _subscriptions += bus.Subscribe<PevSignalPlayOnBannerPurchaseSuccessTimeout>(
            [this](const PevSignalPlayOnBannerPurchaseSuccessTimeout& s) { IncreasePlayTime(s); });
        _subscriptions +=
            bus.Subscribe<IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount>(
                [this](const IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount& s) {
                    UpdateItemCollectedCount(s.CollectCount);
                });
    }
    if (_gameStateManager) {
        _subscriptions += _gameStateManager->OnGameStateChange().Subscribe(
            [this](GameState state) { ControlTime(state); });
    }
}

// Needs Constructor to have run, since it passes on the number and time stored there. The callback
// given to the view captures this and stays there until Dispose clears it.
void GameTopBar::SetUIData() {
    if (!_gameTopBarUI) return;
    _gameTopBarUI->ShowDailyEventItem(IsDailyEventAvailable());
    _gameTopBarUI->SetUIData(_levelTime, _levelNumber, [this] { InvokeOnGameTimeEnded(); });
}

// A disabled timer blocks the start only; stopping has no such check.
void GameTopBar::StartTimeCounting() {
    if (_isTimerDisabled || !_gameTopBarUI) return;
    _gameTopBarUI->StartTimeCounting();
}

void GameTopBar::StopTimeCounting() {
    if (_gameTopBarUI) _gameTopBarUI->StopTimer();
}

// Only Play and Resume run the clock. Pause, Win, Tutorial, Booster and the others stop it, and
// the view keeps the time left for the next start.
void GameTopBar::ControlTime(GameState state) {
    if (state == GameState::Play || state == GameState::Resume) {
        StartTimeCounting();
    } else {
        StopTimeCounting();
    }
}

void GameTopBar::FreezePlayTime(float seconds) {
    if (_gameTopBarUI) _gameTopBarUI->FreezePlayTime(seconds);
}

void GameTopBar::IncreasePlayTime(const IPevSignalCrownItemsEvents::HourglassMoveDone& signal) {
    IncreaseBy(signal.IncreaseTimeCount);
}

void GameTopBar::IncreasePlayTime(const PevSignalPlayOnSuccessTimeout& signal) {
    IncreaseBy(signal.withTime);
}

void GameTopBar::IncreasePlayTime(const PevSignalPlayOnSuccessTimeoutRewarded& signal) {
    IncreaseBy(signal.withTime);
}

void GameTopBar::IncreasePlayTime(const PevSignalPlayOnBannerPurchaseSuccessTimeout& signal) {
    IncreaseBy(signal.withTime);
}

// Limits the 64-bit amount to what the view's 32-bit parameter can hold, because a plain cast
// would change the value: 3,000,000,000 becomes 2,147,483,647. Negative amounts are limited in the
// same way, at -2,147,483,647.
void GameTopBar::IncreaseBy(std::int64_t seconds) {
    if (!_gameTopBarUI) return;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    _gameTopBarUI->IncreaseLevelPlayTime(
        static_cast<std::int32_t>(seconds > kMax ? kMax : (seconds < -kMax ? -kMax : seconds)));
}

void GameTopBar::UpdateItemCollectedCount(std::int32_t count) {
    if (_gameTopBarUI) _gameTopBarUI->UpdateItemCollectedCount(count);
}

// Called by the view when its countdown ends. Listeners are told first, then the record is marked,
// and the loop starts last so that it can already find IsLevelTimeEnded set.
void GameTopBar::InvokeOnGameTimeEnded() {
    onGameTimeEnded_.Invoke();
    if (_levelEndDataVared3A && _levelEndDataVared3A->Data) {
        _levelEndDataVared3A->Data->LevelTime = 0.0f;
        _levelEndDataVared3A->Data->IsLevelTimeEnded = true;
    }
    if (_gameLooperManager) _gameLooperManager->StartMainGameLoop();
}

// The view may live longer than this object and holds a callback into it, so the callback is
// cleared along with the subscriptions.
void GameTopBar::Dispose() {
    _subscriptions.Clear();
    if (_gameTopBarUI) _gameTopBarUI->ClearGameTimeEndedAction();
}

}  // namespace pev
