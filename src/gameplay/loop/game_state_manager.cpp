/*
 * Holds one level state and passes each accepted change to subscribers through ChangeState.
 * SetGameState, the pause signal and the closing of all popups each check the current state first
 * and then end in that one method. Construct supplies the signal bus and popup manager; with
 * either missing, its subscription is left out. A pause and the later popup close form a pair, and
 * the second also fires SignalContinueGameplay.
 */
#include "gameplay/loop/game_state_manager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "gameplay/loop/exception_text.h"
#include "platform/base/composite_format.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

std::string ToString(GameState state) {
    switch (state) {
        case GameState::Blank:
            return "Blank";
        case GameState::Start:
            return "Start";
        case GameState::Play:
            return "Play";
        case GameState::Resume:
            return "Resume";
        case GameState::Pause:
            return "Pause";
        case GameState::Win:
            return "Win";
        case GameState::Lose:
            return "Lose";
        case GameState::Tutorial:
            return "Tutorial";
        case GameState::Booster:
            return "Booster";
    }
    return std::to_string(static_cast<int>(state));
}

void GameStateManager::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                 std::shared_ptr<PopupManager> popupManager) {
    _signalBus = std::move(signalBus);
    _popupManager = std::move(popupManager);
    // Dropped before the null checks, so a second Construct without a bus or popup manager does
    // not leave the old handlers attached.
    pauseSubscription_.Reset();
    allPopupsClosedSubscription_.Reset();
    if (_signalBus) {
        pauseSubscription_ =
            _signalBus->Subscribe<SignalPauseGameplay>([this] { OnPauseGameplay(); });
    }
    if (_popupManager) {
        allPopupsClosedSubscription_ =
            _popupManager->AllPopupClosed().Subscribe([this] { OnAllPopupsClosed(); });
    }
}

void GameStateManager::Start() {
    // Blank, or a state set early such as Play, becomes Start; a win set before this point is
    // kept.
    if (CurrentGameState == GameState::Start || CurrentGameState == GameState::Win) return;
    ChangeState(GameState::Start);
}

void GameStateManager::OnDestroy() {
    pauseSubscription_.Reset();
    allPopupsClosedSubscription_.Reset();
}

void GameStateManager::SetGameState(GameState state) {
    if (CurrentGameState == state || CurrentGameState == GameState::Win) return;
    ChangeState(state);
}

void GameStateManager::OnPauseGameplay() {
    if (CurrentGameState == GameState::Pause || CurrentGameState == GameState::Win) return;
    ChangeState(GameState::Pause);
}

void GameStateManager::OnAllPopupsClosed() {
    if (CurrentGameState != GameState::Pause) return;
    ChangeState(GameState::Resume);
    if (!_signalBus) return;
    // A faulty handler must not unwind into the popup close that asked for the resume.
    try {
        // Sent after the change, so handlers run once state subscribers have been told of Resume.
        _signalBus->Fire(SignalContinueGameplay{});
    } catch (...) {
        engine::Debug::LogError(Format(kContinueFailed, ExceptionText(std::current_exception())),
                                this);
    }
}

void GameStateManager::ChangeState(GameState state) {
    CurrentGameState = state;
    onGameStateChange_.InvokeGuarded(
        [this, state](const std::exception_ptr& error) {
            // Names the captured state, as a subscriber may have changed CurrentGameState again by
            // then.
            engine::Debug::LogError(
                Format(kSubscriberFailed, ToString(state), ExceptionText(error)), this);
        },
        state);
}

}  // namespace pev
