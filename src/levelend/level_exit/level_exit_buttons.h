#pragma once

#include <memory>

#include "economy/life/life_controller.h"
#include "foundation/models/player_data.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/i_first_input_received_getter.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The quit-level popup's quit: tells the level it is left (the life rule and the crown
// listen), drops the chosen pre-level power-ups and goes back to the map.
class LevelQuitPopupQuitButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   di::Optional<GameStateManager> gameStateManager,
                   di::Optional<IFirstInputReceivedGetter> firstInputReceivedGetter,
                   di::Optional<IMenuPlayBoosterController> menuPlayBoosterController);

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<GameStateManager> _gameStateManager;
    std::shared_ptr<IFirstInputReceivedGetter> _firstInputReceivedGetter;
    std::shared_ptr<IMenuPlayBoosterController> _menuPlayBoosterController;
};

// The retry popup's way back to the map, after the loading effect's cue. One return only.
class RetryLevelPopupCloseButtonListener : public AbstractButtonListener {
  public:
    static constexpr float kReturnDelay = 0.2f;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus) { _signalBus = std::move(signalBus); }
    engine::Routine ReturnMap();

    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Coroutine _fadeLoadCor;
    bool _loadingFire = false;
};

// The retry popup's retry: the level scene again behind the curtain. Like the play button it
// needs a life or unlimited-life time, else the life shop opens on top and nothing loads;
// without that check a player at 0 lives could retry for ever.
class RetryLevelPopupRetryButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kRetryScene = "LevelCommon";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<SceneLoader> sceneLoader,
                   di::Optional<LoadingScreenController> loadingScreenController,
                   std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<SceneLoader> _sceneLoader;
    engine::Ref<LoadingScreenController> _loadingScreenController;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PopupManager> _popupManager;
};

// The level's hook for the app quitting: kept with its services for the design's sake; a
// quit charges nothing (the life was taken at the first move, or is not owed).
class GameQuitController : public engine::Behaviour {
  protected:
    void OnApplicationQuit() override {}

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   di::Optional<GameStateManager> gameStateManager,
                   di::Optional<IFirstInputReceivedGetter> firstInputReceivedGetter,
                   di::Optional<LifeController> lifeController);

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<GameStateManager> _gameStateManager;
    std::shared_ptr<IFirstInputReceivedGetter> _firstInputReceivedGetter;
    std::shared_ptr<LifeController> _lifeController;
};

}  // namespace pev
