/*
 * Offers the player a way to play on after a loss and holds the lose chain until the offer is
 * answered. Every step hands OfferBar its own subscriptions and bar name; OfferBar opens the bar
 * and polls canPass. A decline signal raises canPass and lets the chain go on, while a success
 * signal goes to Continue, which clears the loss flag and starts the play-on actions without
 * raising canPass. The first bar may run a second step inside itself after a decline. SetServices
 * has to come before any Tick.
 */
#include "ticks/lose/play_on_ticks.h"

#include <exception>
#include <functional>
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

// Gives a non-owning pointer that is good only while the carrier holds that record, so callers
// fetch it anew instead of keeping it across a wait. Null when there is no carrier or the carrier
// is empty.
LevelEndDataVared3A* PlayOnTickBase::Record() const {
    return _levelEndDataVared3A ? _levelEndDataVared3A->Data.get() : nullptr;
}

// Subscribes one answer to every listed signal type and ignores what the signals carry. The fold
// adds each subscription to _subscriptions, so the whole set can be dropped together once one of
// them has answered.
template <class... Signals>
void PlayOnTickBase::AnswerWith(std::function<void()> answer) {
    auto& bus = *_signalBus;
    ((_subscriptions += bus.Subscribe<Signals>([answer](const Signals&) { answer(); })), ...);
}

// The callbacks are taken by value and so live in the coroutine frame across every wait. The
// decline signal is subscribed here for all bars; subscribe adds only what is particular to the
// step.
engine::Routine PlayOnTickBase::OfferBar(const char* errorPrefix, std::function<void()> subscribe,
                                         std::function<std::string()> barName,
                                         std::function<engine::Routine()> afterDecline) {
    // Clears what an earlier run left behind: a canPass still true would skip the wait, and old
    // subscriptions would answer twice. Subscribing comes before the bar opens, so an early answer
    // is not lost.
    canPass = false;
    UnsubscribeAll();
    AnswerWith<PevSignalPlayOnFail>([this] { Decline(); });
    subscribe();
    // Declared outside the try because ClosePopup needs it after the wait.
    std::string name;
    try {
        name = barName();
        Popup* bar = _popupManager->GetPopupWithGiveName(name);
        if (bar == nullptr) throw std::runtime_error(kNoPopup + name);
        _popupManager->OpenPopup(bar, true);
    } catch (...) {
        // A bar that fails to open gets no answer, so the step ends here instead of waiting;
        // afterDecline is not run either.
        engine::Debug::LogError(errorPrefix + ExceptionText(std::current_exception()), this);
        UnsubscribeAll();
        co_return;
    }
    while (!canPass) co_yield nullptr;
    // Runs while the first bar has not yet been closed. An empty routine is skipped and the bar
    // closes straight away.
    if (afterDecline) {
        if (engine::Routine after = afterDecline()) co_yield after;
    }
    // Closes only when the bar is the top popup; the step ends either way.
    engine::Coroutine closing = _popupManager->ClosePopup(name);
    if (closing) co_yield closing;
    UnsubscribeAll();
}

void PlayOnTickBase::SubscribeOutOfSpaceContinues(const char* errorPrefix) {
    AnswerWith<PevSignalPlayOnSuccessOutOfMoves, PevSignalPlayOnSuccessOutOfMovesRewarded,
               PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(
        [this, errorPrefix] { Continue(&LevelEndDataVared3A::IsOutOfSpace, errorPrefix); });
}

void PlayOnTickBase::SubscribeTimeoutContinues(const char* errorPrefix) {
    AnswerWith<PevSignalPlayOnSuccessTimeout, PevSignalPlayOnSuccessTimeoutRewarded,
               PevSignalPlayOnBannerPurchaseSuccessTimeout>(
        [this, errorPrefix] { Continue(&LevelEndDataVared3A::IsLevelTimeEnded, errorPrefix); });
}

// lossFlag names the one record field to clear: after a space continue IsOutOfSpace is false and
// IsLevelTimeEnded keeps its value. canPass stays false, so OfferBar does not move on to the
// second bar or the closing by itself.
void PlayOnTickBase::Continue(bool LevelEndDataVared3A::*lossFlag, const char* errorPrefix) {
    // Comes first so that a second success or a decline from the same bar finds no handler.
    UnsubscribeAll();
    // A handler runs inside a button's click: its error is logged, never thrown at the bar.
    try {
        // Cleared before the play-on actions start, so they already find the loss answered. The
        // record is optional; without one the game still continues.
        if (auto* record = Record(); record != nullptr && lossFlag != nullptr)
            record->*lossFlag = false;
        if (_gameLooperManager) _gameLooperManager->StartPlayOnToGameActions();
    } catch (...) {
        engine::Debug::LogError(errorPrefix + ExceptionText(std::current_exception()), this);
    }
}

// Only raises the flag. The waiting routine acts on it when it is next resumed, so no popup is
// opened or closed inside the signal handler.
void PlayOnTickBase::Decline() {
    UnsubscribeAll();
    canPass = true;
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
    const LevelEndDataVared3A* record = Record();
    // No space loss to answer; a time loss takes precedence and is the time step's.
    if (record == nullptr || !record->IsOutOfSpace || record->IsLevelTimeEnded) co_return;
    co_yield OfferBar(
        kErrorPrefix, [this] { SubscribeOutOfSpaceContinues(kErrorPrefix); },
        [this] { return _playOnVariant->SetLevelString(); });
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
    const LevelEndDataVared3A* record = Record();
    // IsOutOfSpace is not looked at: with both flags set this step offers its bar and the space
    // step has already stepped aside.
    if (record == nullptr || !record->IsLevelTimeEnded) co_return;
    co_yield OfferBar(
        kErrorPrefix, [this] { SubscribeTimeoutContinues(kErrorPrefix); },
        [this] { return _hardLevelTimeOutPlayonVariant->SetLevelString(); });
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
    // Fixed once per run, so the first bar and the second step answer the same loss even if the
    // record changes meanwhile. A missing record counts as no timeout and gives the space bar. For
    // a time loss that is declined, the order is: time bar opens, _timeoutTick offers its rewarded
    // bar, that one is closed, then the first.
    isTimeout = CheckIfTimeout();
    co_yield OfferBar(
        kErrorPrefix,
        [this] {
            // Both sets are taken whichever bar opens; the signal that arrives, not isTimeout,
            // decides which flag is cleared.
            SubscribeOutOfSpaceContinues(kErrorPrefix);
            SubscribeTimeoutContinues(kErrorPrefix);
        },
        [this] {
            return isTimeout ? _timeoutVariant->SetLevelString()
                             : _outOfSpaceVariant->SetLevelString();
        },
        // The second, rewarded bar; inside this routine, so stopping the chain stops it too.
        [this] {
            // The casts give both branches a common type. Without a second tick an empty routine
            // is returned, and OfferBar goes straight to closing.
            PlayOnTickBase* second = isTimeout
                                         ? static_cast<PlayOnTickBase*>(_timeoutTick.Get())
                                         : static_cast<PlayOnTickBase*>(_outOfMovesTick.Get());
            return second != nullptr ? second->Tick() : engine::Routine();
        });
}

// --- The game-lite bar.

void TickShowGameLitePlayOn::Construct(std::shared_ptr<PopupManager> popupManager,
                                       std::shared_ptr<di::SignalBus> signalBus,
                                       engine::Ref<GameLooperManager> gameLooperManager,
                                       std::shared_ptr<IHardLevelPlayOnVariant> playOnVariant) {
    // No carrier is passed, so Record() is null and the continue below has no loss flag to clear.
    SetServices(std::move(popupManager), std::move(signalBus), gameLooperManager, nullptr);
    _playOnVariant = std::move(playOnVariant);
}

engine::Routine TickShowGameLitePlayOn::Tick() {
    co_yield OfferBar(
        kErrorPrefix,
        [this] {
            AnswerWith<SignalPlayOnSuccess, SignalPlayOnSuccessWithRewarded>(
                [this] { Continue(nullptr, kErrorPrefix); });
            // Added to the decline signal OfferBar has already subscribed; either of the two ends
            // the wait.
            AnswerWith<SignalPlayOnFail>([this] { Decline(); });
        },
        [this] { return _barName = _playOnVariant->SetLevelString(_barName); });
}

}  // namespace pev
