#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/models/core_data_model.h"
#include "gameplay/loop/game_input_manager.h"
#include "gameplay/loop/game_looper_manager.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "startup/bundles/level_number_validator.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

// The panel's level actions and its two ways back to the map.
class LevelTestActions {
  public:
    static constexpr const char* kLevelNotANumber = "Level value couldn't parse check value";
    static constexpr const char* kDone = "Done";
    static constexpr const char* kMapScene = "Map";

    PEV_INJECT(LevelTestActions, di::Optional<CoreDataModel> coreDataModel,
               di::Optional<LevelNumberValidator> levelNumberValidator,
               di::Optional<SceneLoader> sceneLoader,
               di::Optional<LoadingScreenController> loadingScreenController,
               di::Optional<di::SignalBus> signalBus,
               di::Optional<GameLooperManager> gameLooperManager,
               di::Optional<GameInputManager> gameInputManager);

    // The level clamped to the levels there are; answers the field's new text.
    std::optional<std::string> CompleteXLevels(const std::string& text);
    // In a level scene only; true when the panel should close.
    bool GameWin();
    bool GameLose();
    bool NoPossibleMoves() const;
    // In the level scene only: the input manager's debug click follows `isOn`; false
    // elsewhere (nothing changes).
    bool SetRightClicker(bool isOn);
    std::optional<std::string> SetRemainingMoves(const std::string& text) const;
    std::optional<std::string> SetObjectPoolingLoggerMinCount(const std::string& text) const;

    // The loading screen closes before and opens after a load of "Map".
    void ReloadMap();
    // On the map: reload it; in a level: the signal that leaves the level for the map.
    void BackToMap();

    static bool InLevelScene();

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<LevelNumberValidator> _levelNumberValidator;
    std::shared_ptr<SceneLoader> _sceneLoader;
    engine::Ref<LoadingScreenController> _loadingScreenController;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<GameLooperManager> _gameLooperManager;
    std::shared_ptr<GameInputManager> _gameInputManager;
};

}  // namespace pev
