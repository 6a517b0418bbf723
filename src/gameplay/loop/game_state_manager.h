#pragma once

#include <memory>

#include "gameplay/loop/game_state.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The level's game state. Every accepted change is stored first, then told to each
// subscriber. `Win` is final; a pause request works from any state but `Pause` and `Win`,
// and the closing of all popups resumes only a paused game.
class GameStateManager : public engine::Behaviour {
  public:
    static constexpr const char* kSubscriberFailed =
        "GameStateManager | A subscriber of OnGameStateChange failed on the change to {0} : {1}";
    static constexpr const char* kContinueFailed =
        "GameStateManager | A handler of SignalContinueGameplay failed : {0}";

    GameState CurrentGameState = GameState::Blank;

    // Subscribes to the pause signal and to the popup manager's all-popups-closed event;
    // both are held until the component is destroyed.
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PopupManager> popupManager);

    void SetGameState(GameState state);
    GameState GetGameState() const { return CurrentGameState; }
    // Raised with the new state, after it is stored.
    EventSink<GameState> OnGameStateChange() { return onGameStateChange_.AsSink(); }

    // Handlers of the pause signal and of the popup manager's all-popups-closed event.
    void OnPauseGameplay();
    void OnAllPopupsClosed();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ChangeState(GameState state);

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PopupManager> _popupManager;
    Event<GameState> onGameStateChange_;
    Subscription pauseSubscription_;
    Subscription allPopupsClosedSubscription_;
};

}  // namespace pev
