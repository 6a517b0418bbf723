#include "ticks/lose/play_on_ticks.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "gameplay/loop/exception_text.h"
#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

// --- The shared part.

void PlayOnTickBase::SetServices(std::shared_ptr<PopupManager> popupManager,
                                 std::shared_ptr<di::SignalBus> signalBus,
                                 engine::Ref<GameLooperManager> gameLooperManager,
                                 std::shared_ptr<LevelEndCarrier> levelEndData) {
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus);
    _gameLooperManager = gameLooperManager;
    _levelEndDataVared3A = std::move(levelEndData);
}

LevelEndDataVared3A* PlayOnTickBase::Record() const {
    return _levelEndDataVared3A ? _levelEndDataVared3A->Data.get() : nullptr;
}

bool PlayOnTickBase::TryOpenBar(const std::string& barName, const char* errorPrefix) {
    try {
        Popup* bar = _popupManager->GetPopupWithGiveName(barName);
        if (bar == nullptr) throw std::runtime_error(kNoPopup + barName);
        _popupManager->OpenPopup(bar, true);
        return true;
    } catch (...) {
        engine::Debug::LogError(errorPrefix + ExceptionText(std::current_exception()), this);
        UnsubscribeAll();
        return false;
    }
}

engine::Routine PlayOnTickBase::WaitUntilCanPass() {
    while (!canPass) co_yield nullptr;
}

engine::Routine PlayOnTickBase::CloseBar(std::string barName) {
    // Closes only when the bar is the top popup; the step ends either way.
    engine::Coroutine closing = _popupManager->ClosePopup(barName);
    if (closing) co_yield closing;
}

void PlayOnTickBase::ReturnToPlay() {
    if (_gameLooperManager) _gameLooperManager->StartPlayOnToGameActions();
}

template <class F>
void PlayOnTickBase::Guarded(const char* errorPrefix, F&& body) {
    try {
        body();
    } catch (...) {
        engine::Debug::LogError(errorPrefix + ExceptionText(std::current_exception()), this);
    }
}

// --- The space step.

void TickOutOfMovesPlayOn::Construct(
    std::shared_ptr<PopupManager> popupManager, std::shared_ptr<di::SignalBus> signalBus,
    engine::Ref<GameLooperManager> gameLooperManager,
    std::shared_ptr<IHardLevelOutOfMovesPlayonVariant> playOnVariant,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    SetServices(std::move(popupManager), std::move(signalBus), gameLooperManager,
                levelEndData.Get());
    _playOnVariant = std::move(playOnVariant);
}

engine::Routine TickOutOfMovesPlayOn::Tick() {
    canPass = false;
    const LevelEndDataVared3A* record = Record();
    // No space loss to answer; a time loss takes precedence and is the time step's.
    if (record == nullptr || !record->IsOutOfSpace || record->IsLevelTimeEnded) co_return;
    SubscribeNoPossibleMovesEvents();
    std::string barName;
    try {
        barName = _playOnVariant->SetLevelString();
    } catch (...) {
        engine::Debug::LogError(kErrorPrefix + ExceptionText(std::current_exception()), this);
        UnsubscribeAll();
        co_return;
    }
    if (!TryOpenBar(barName, kErrorPrefix)) co_return;
    co_yield WaitUntilCanPass();
    co_yield CloseBar(barName);
    UnsubscribeNoPossibleMovesEvents();
}

void TickOutOfMovesPlayOn::SubscribeNoPossibleMovesEvents() {
    UnsubscribeAll();
    auto& bus = *_signalBus;
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
        [this](const PevSignalPlayOnSuccessOutOfMoves&) { OnPlayOnSuccessOutOfMoves(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessOutOfMovesRewarded>(
        [this](const PevSignalPlayOnSuccessOutOfMovesRewarded&) { OnPlayOnSuccessOutOfMoves(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(
        [this](const PevSignalPlayOnBannerPurchaseSuccessOutOfMoves&) {
            OnPlayOnSuccessOutOfMoves();
        });
    _subscriptions +=
        bus.Subscribe<PevSignalPlayOnFail>([this](const PevSignalPlayOnFail&) { OnPlayOnFail(); });
}

void TickOutOfMovesPlayOn::OnPlayOnSuccessOutOfMoves() {
    UnsubscribeAll();
    Guarded(kErrorPrefix, [this] {
        if (auto* record = Record()) record->IsOutOfSpace = false;
        ReturnToPlay();
    });
}

void TickOutOfMovesPlayOn::OnPlayOnFail() {
    UnsubscribeAll();
    canPass = true;
}

// --- The time step.

void TickTimeoutMovesPlayOn::Construct(
    std::shared_ptr<PopupManager> popupManager, std::shared_ptr<di::SignalBus> signalBus,
    engine::Ref<GameLooperManager> gameLooperManager,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    std::shared_ptr<IHardLevelTimeOutPlayonVariant> hardLevelTimeOutPlayonVariant) {
    SetServices(std::move(popupManager), std::move(signalBus), gameLooperManager,
                levelEndData.Get());
    _hardLevelTimeOutPlayonVariant = std::move(hardLevelTimeOutPlayonVariant);
}

engine::Routine TickTimeoutMovesPlayOn::Tick() {
    canPass = false;
    const LevelEndDataVared3A* record = Record();
    if (record == nullptr || !record->IsLevelTimeEnded) co_return;
    SubscribeTimeoutEvents();
    std::string barName;
    try {
        barName = _hardLevelTimeOutPlayonVariant->SetLevelString();
    } catch (...) {
        engine::Debug::LogError(kErrorPrefix + ExceptionText(std::current_exception()), this);
        UnsubscribeAll();
        co_return;
    }
    if (!TryOpenBar(barName, kErrorPrefix)) co_return;
    co_yield WaitUntilCanPass();
    co_yield CloseBar(barName);
    UnsubscribeTimeoutEvents();
}

void TickTimeoutMovesPlayOn::SubscribeTimeoutEvents() {
    UnsubscribeAll();
    auto& bus = *_signalBus;
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessTimeout>(
        [this](const PevSignalPlayOnSuccessTimeout&) { OnPlayOnSuccessTimeout(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessTimeoutRewarded>(
        [this](const PevSignalPlayOnSuccessTimeoutRewarded&) { OnPlayOnSuccessTimeout(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnBannerPurchaseSuccessTimeout>(
        [this](const PevSignalPlayOnBannerPurchaseSuccessTimeout&) { OnPlayOnSuccessTimeout(); });
    _subscriptions +=
        bus.Subscribe<PevSignalPlayOnFail>([this](const PevSignalPlayOnFail&) { OnPlayOnFail(); });
}

void TickTimeoutMovesPlayOn::OnPlayOnSuccessTimeout() {
    UnsubscribeAll();
    Guarded(kErrorPrefix, [this] {
        if (auto* record = Record()) record->IsLevelTimeEnded = false;
        ReturnToPlay();
    });
}

void TickTimeoutMovesPlayOn::OnPlayOnFail() {
    UnsubscribeAll();
    canPass = true;
}

// --- The first bar.

void TickShowPlayOnBar::Construct(
    std::shared_ptr<PopupManager> popupManager, std::shared_ptr<di::SignalBus> signalBus,
    engine::Ref<GameLooperManager> gameLooperManager,
    std::shared_ptr<IHardLevelPlayOnOutOfSpaceVariant> outOfSpaceVariant,
    std::shared_ptr<IHardLevelPlayOnTimeOutVariant> timeoutVariant,
    engine::Ref<TickOutOfMovesPlayOn> outOfMovesTick,
    engine::Ref<TickTimeoutMovesPlayOn> timeoutTick,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    SetServices(std::move(popupManager), std::move(signalBus), gameLooperManager,
                levelEndData.Get());
    _outOfSpaceVariant = std::move(outOfSpaceVariant);
    _timeoutVariant = std::move(timeoutVariant);
    _outOfMovesTick = outOfMovesTick;
    _timeoutTick = timeoutTick;
}

bool TickShowPlayOnBar::CheckIfTimeout() const {
    const LevelEndDataVared3A* record = Record();
    return record != nullptr && record->IsLevelTimeEnded;
}

engine::Routine TickShowPlayOnBar::Tick() {
    canPass = false;
    isTimeout = CheckIfTimeout();
    SubscribePlayOnEvents();
    std::string barName;
    try {
        barName =
            isTimeout ? _timeoutVariant->SetLevelString() : _outOfSpaceVariant->SetLevelString();
    } catch (...) {
        engine::Debug::LogError(kErrorPrefix + ExceptionText(std::current_exception()), this);
        UnsubscribeAll();
        co_return;
    }
    if (!TryOpenBar(barName, kErrorPrefix)) co_return;
    co_yield WaitUntilCanPass();
    // The second, rewarded bar; inside this routine, so stopping the chain stops it too.
    PlayOnTickBase* second = isTimeout ? static_cast<PlayOnTickBase*>(_timeoutTick.Get())
                                       : static_cast<PlayOnTickBase*>(_outOfMovesTick.Get());
    if (second != nullptr) co_yield second->Tick();
    co_yield CloseBar(barName);
    UnsubscribePlayOnEvents();
}

void TickShowPlayOnBar::SubscribePlayOnEvents() {
    UnsubscribeAll();
    auto& bus = *_signalBus;
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
        [this](const PevSignalPlayOnSuccessOutOfMoves&) { OnPlayOnSuccessOutOfMoves(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessOutOfMovesRewarded>(
        [this](const PevSignalPlayOnSuccessOutOfMovesRewarded&) { OnPlayOnSuccessOutOfMoves(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(
        [this](const PevSignalPlayOnBannerPurchaseSuccessOutOfMoves&) {
            OnPlayOnSuccessOutOfMoves();
        });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessTimeout>(
        [this](const PevSignalPlayOnSuccessTimeout&) { OnPlayOnSuccessTimeout(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessTimeoutRewarded>(
        [this](const PevSignalPlayOnSuccessTimeoutRewarded&) { OnPlayOnSuccessTimeout(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnBannerPurchaseSuccessTimeout>(
        [this](const PevSignalPlayOnBannerPurchaseSuccessTimeout&) { OnPlayOnSuccessTimeout(); });
    _subscriptions +=
        bus.Subscribe<PevSignalPlayOnFail>([this](const PevSignalPlayOnFail&) { OnPlayOnFail(); });
}

void TickShowPlayOnBar::OnPlayOnSuccessOutOfMoves() {
    UnsubscribeAll();
    Guarded(kErrorPrefix, [this] {
        if (auto* record = Record()) record->IsOutOfSpace = false;
        ReturnToPlay();
    });
}

void TickShowPlayOnBar::OnPlayOnSuccessTimeout() {
    UnsubscribeAll();
    Guarded(kErrorPrefix, [this] {
        if (auto* record = Record()) record->IsLevelTimeEnded = false;
        ReturnToPlay();
    });
}

void TickShowPlayOnBar::OnPlayOnFail() {
    UnsubscribeAll();
    canPass = true;
}

// --- The game-lite bar.

void TickShowGameLitePlayOn::Construct(std::shared_ptr<PopupManager> popupManager,
                                       std::shared_ptr<di::SignalBus> signalBus,
                                       engine::Ref<GameLooperManager> gameLooperManager,
                                       std::shared_ptr<IHardLevelPlayOnVariant> playOnVariant) {
    SetServices(std::move(popupManager), std::move(signalBus), gameLooperManager, nullptr);
    _playOnVariant = std::move(playOnVariant);
}

engine::Routine TickShowGameLitePlayOn::Tick() {
    canPass = false;
    SubscribePlayOnEvents();
    try {
        _barName = _playOnVariant->SetLevelString(_barName);
    } catch (...) {
        engine::Debug::LogError(kErrorPrefix + ExceptionText(std::current_exception()), this);
        UnsubscribeAll();
        co_return;
    }
    if (!TryOpenBar(_barName, kErrorPrefix)) co_return;
    co_yield WaitUntilCanPass();
    co_yield CloseBar(_barName);
    UnsubscribePlayOnEvents();
}

void TickShowGameLitePlayOn::SubscribePlayOnEvents() {
    UnsubscribeAll();
    auto& bus = *_signalBus;
    _subscriptions += bus.Subscribe<SignalPlayOnSuccess>(
        [this](const SignalPlayOnSuccess&) { OnPlayOnSuccess(); });
    _subscriptions += bus.Subscribe<SignalPlayOnSuccessWithRewarded>(
        [this](const SignalPlayOnSuccessWithRewarded&) { OnPlayOnSuccess(); });
    _subscriptions +=
        bus.Subscribe<SignalPlayOnFail>([this](const SignalPlayOnFail&) { OnPlayOnFail(); });
    _subscriptions +=
        bus.Subscribe<PevSignalPlayOnFail>([this](const PevSignalPlayOnFail&) { OnPlayOnFail(); });
}

void TickShowGameLitePlayOn::OnPlayOnSuccess() {
    UnsubscribeAll();
    Guarded(kErrorPrefix, [this] { ReturnToPlay(); });
}

void TickShowGameLitePlayOn::OnPlayOnFail() {
    UnsubscribeAll();
    canPass = true;
}

}  // namespace pev
