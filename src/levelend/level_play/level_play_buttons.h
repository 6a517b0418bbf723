#pragma once

#include <memory>
#include <string>

#include "boosters/pre_level/mp_power_up_data.h"
#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The level-play popup's play: needs a life or unlimited-life time (else the life shop opens
// on top), reports the chosen power-ups and loads the level scene; inside the level scene it
// restarts the level instead. One button starts at most one load.
class LevelPlayButtonListener : public AbstractButtonListener {
  public:
    static constexpr float kLoadDelay = 0.25f;

    // The level scene's asset path; only its file name counts.
    std::string _gameScene = "Scenes/Game.scene";

    void SendPowerUpUsageEvents();

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&LevelPlayButtonListener::_sceneLoader))
    void Construct(
        std::shared_ptr<PlayerData> playerData, std::shared_ptr<PopupManager> popupManager,
        di::Optional<LoadingScreenController> loadingScreenController,
        di::WithId<"MenuPlayPowerUps", di::Optional<MenuPlayPowerUpsCarrier>> menuPlayPowerUps,
        std::shared_ptr<di::SignalBus> signalBus);
    engine::Routine StartGameLoad(std::string sceneName);
    engine::Routine RetryGameLoad(std::string sceneName);

    std::shared_ptr<SceneLoader> _sceneLoader;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<LoadingScreenController> _loadingScreenController;
    std::shared_ptr<MenuPlayPowerUpsCarrier> _menuPlayPowerUps;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Coroutine _gameLoad;
    bool _loadingFire = false;
};

// The short build's play: straight into the lite level scene, no life, no report, no effect.
class GameLiteLevelPlayButtonListener : public AbstractButtonListener {
  public:
    std::string _gameScene = "Scenes/GameLite.scene";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus) { _signalBus = std::move(signalBus); }
    std::shared_ptr<di::SignalBus> _signalBus;
};

}  // namespace pev
