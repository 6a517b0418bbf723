/*
 * Runs the level shortcuts of the test panel: set the current level, end a running level as won or
 * lost, switch the right clicker and go back to the map. The services come in as optional and may
 * be null, so the actions test the ones they use and log a missing one through PanelNumbers. Many
 * actions also depend on the name of the active scene. Setting a level ends in the way back to the
 * map, which either reloads the map here or fires a signal that asks for the scene change.
 */
#include "qa/panel/actions/level_test_actions.h"

#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "qa/panel/actions/panel_numbers.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/ui_signals.h"

namespace pev {

// A service that is absent becomes a null member, so no action may use one untested. The loading
// screen is kept as an engine::Ref made from the raw pointer, unlike the shared pointers beside
// it.
LevelTestActions::LevelTestActions(di::Optional<CoreDataModel> coreDataModel,
                                   di::Optional<LevelNumberValidator> levelNumberValidator,
                                   di::Optional<SceneLoader> sceneLoader,
                                   di::Optional<LoadingScreenController> loadingScreenController,
                                   di::Optional<di::SignalBus> signalBus,
                                   di::Optional<GameLooperManager> gameLooperManager,
                                   di::Optional<GameInputManager> gameInputManager)
    : _coreDataModel(std::move(coreDataModel).Get()),
      _levelNumberValidator(std::move(levelNumberValidator).Get()),
      _sceneLoader(std::move(sceneLoader).Get()),
      _loadingScreenController(loadingScreenController.Get().get()),
      _signalBus(std::move(signalBus).Get()),
      _gameLooperManager(std::move(gameLooperManager).Get()),
      _gameInputManager(std::move(gameInputManager).Get()) {}

// Compares whole names, so a scene called "Map" or one that merely contains "Game" is not a level
// scene here.
bool LevelTestActions::InLevelScene() {
    const std::string& scene = SceneListener::ActiveSceneName();
    return scene == "Game" || scene == "GameLite";
}

std::optional<std::string> LevelTestActions::CompleteXLevels(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) {
        engine::Debug::Log(kLevelNotANumber);
        return std::nullopt;
    }
    if (!_coreDataModel || !_levelNumberValidator) {
        PanelNumbers::LogMissing("CompleteXLevels", "level catalogue");
        return std::nullopt;
    }
    // The level is stored before the way back starts, so the map that loads next can already read
    // it.
    _coreDataModel->SetCurrentLevel(_levelNumberValidator->GetClampedLevel(*number));
    BackToMap();
    return kDone;
}

bool LevelTestActions::GameWin() {
    // A wrong scene gives a quiet false, while a missing level loop in the right scene is logged.
    if (!InLevelScene()) return false;
    if (!_gameLooperManager) {
        PanelNumbers::LogMissing("GameWin", "level loop");
        return false;
    }
    _gameLooperManager->StartWinActions();
    return true;
}

bool LevelTestActions::GameLose() {
    if (!InLevelScene()) return false;
    if (!_gameLooperManager) {
        PanelNumbers::LogMissing("GameLose", "level loop");
        return false;
    }
    _gameLooperManager->StartLoseActions();
    return true;
}

bool LevelTestActions::NoPossibleMoves() const {
    return SceneListener::ActiveSceneName().find("Game") != std::string::npos;
}

bool LevelTestActions::SetRightClicker(bool isOn) {
    // Narrower than InLevelScene: "GameLite" is refused as well.
    if (SceneListener::ActiveSceneName() != "Game") return false;
    if (!_gameInputManager) {
        PanelNumbers::LogMissing("ToggleRightClicker", "game input manager");
        return false;
    }
    _gameInputManager->OnToggleRightClicker(isOn);
    // Fired after the input manager has switched, so listeners hear of a change already made.
    // Without a bus the switch still counts as done.
    if (_signalBus) _signalBus->Fire(ITestPopupEvents::OnToggleRightClicker{isOn});
    return true;
}

std::optional<std::string> LevelTestActions::SetRemainingMoves(const std::string& text) const {
    if (!InLevelScene() || !PanelNumbers::WholeNumber(text)) return std::nullopt;
    return kDone;
}

std::optional<std::string> LevelTestActions::SetObjectPoolingLoggerMinCount(
    const std::string& text) const {
    if (!PanelNumbers::WholeNumber(text)) return std::nullopt;
    return kDone;
}

void LevelTestActions::ReloadMap() {
    if (!_sceneLoader) return PanelNumbers::LogMissing("ReloadMap", "scene loader");
    // The callbacks capture this local copy and not `this`, because they run during a load that
    // this method does not wait for.
    engine::Ref<LoadingScreenController> screen = _loadingScreenController;
    _sceneLoader->AppendBeforeLoad([screen] {
        // The screen is tested when the callback runs; without one, a finished task lets the load
        // go on at once.
        return screen ? screen->CloseAnimationAsync() : tasks::FrameTasks::CompletedTask();
    });
    _sceneLoader->AppendAfterLoad([screen] {
        return screen ? screen->OpenAnimationAsync() : tasks::FrameTasks::CompletedTask();
    });
    // Both callbacks have to be appended before this call starts the load.
    TaskExtensions::FireAndForget(_sceneLoader->LoadSceneAsync(kMapScene));
}

void LevelTestActions::BackToMap() {
    // Looks for "Map" anywhere in the name, so variants of the map scene are reloaded too; from
    // "Game" the signal is fired instead.
    if (SceneListener::ActiveSceneName().find(kMapScene) != std::string::npos) return ReloadMap();
    if (!_signalBus) return PanelNumbers::LogMissing("BackToMap", "signal bus");
    _signalBus->Fire(PevSignalLoadScene{});
}

}  // namespace pev
