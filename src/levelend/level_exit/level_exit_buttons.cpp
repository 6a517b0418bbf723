/*
 * Runs the buttons that leave or restart a level. Quit and close both end by firing
 * PevSignalLoadScene without naming a scene, while retry calls the scene loader itself so that it
 * can hang the loading screen's animations around the load. Optional services are kept as pointers
 * that may be null and are tested where they are used.
 */
#include "levelend/level_exit/level_exit_buttons.h"

#include <utility>

#include "economy/life/life_controller.h"
#include "foundation/async/task_extensions.h"
#include "foundation/models/player_data.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/i_first_input_received_getter.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "levelend/level_play/play_life_check.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/ui_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// --- Quit

void LevelQuitPopupQuitButtonListener::Construct(
    std::shared_ptr<di::SignalBus> signalBus, di::Optional<GameStateManager> gameStateManager,
    di::Optional<IFirstInputReceivedGetter> firstInputReceivedGetter,
    di::Optional<IMenuPlayBoosterController> menuPlayBoosterController) {
    _signalBus = std::move(signalBus);
    _gameStateManager = std::move(gameStateManager);
    _firstInputReceivedGetter = std::move(firstInputReceivedGetter);
    _menuPlayBoosterController = std::move(menuPlayBoosterController);
}

void LevelQuitPopupQuitButtonListener::OnClickListener() {
    SignalLevelQuit quit;
    // A missing service reads as false. With neither the getter nor the game state present, the
    // quit is reported as made before any input in a level not won, the one combination for which
    // OnLevelExitTrySpendLife tries to spend a life.
    quit.isFirstInputReceived =
        _firstInputReceivedGetter && _firstInputReceivedGetter->IsFirstInputReceived();
    quit.isGameWin = _gameStateManager && _gameStateManager->GetGameState() == GameState::Win;
    // Fired before the power-up reset and the scene load, so the quit is announced while the
    // level's own data is still in place.
    _signalBus->Fire(quit);
    if (_menuPlayBoosterController) _menuPlayBoosterController->ResetData();
    _signalBus->Fire(PevSignalLoadScene{});
}

// --- Retry popup: close

void RetryLevelPopupCloseButtonListener::OnClickListener() {
    // The flag is not cleared again in this class, so once a return has begun, further clicks on
    // this button do nothing.
    if (_loadingFire) return;
    // Set before the coroutine starts, so the guard also covers the wait inside ReturnMap().
    _loadingFire = true;
    _fadeLoadCor = StartCoroutine(ReturnMap());
}

engine::Routine RetryLevelPopupCloseButtonListener::ReturnMap() {
    _signalBus->Fire<ILoadingEffectEvent::OnReturnMap>();
    // Leaves 0.2 seconds between the effect's cue and the load request; without the wait both
    // would go out together.
    co_yield engine::WaitForSeconds(kReturnDelay);
    _signalBus->Fire(PevSignalLoadScene{});
}

// --- Retry popup: retry

void RetryLevelPopupRetryButtonListener::Construct(
    std::shared_ptr<SceneLoader> sceneLoader,
    di::Optional<LoadingScreenController> loadingScreenController,
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<PopupManager> popupManager) {
    _sceneLoader = std::move(sceneLoader);
    // Kept as an engine::Ref, which the load callbacks copy and test when they run.
    _loadingScreenController =
        engine::Ref<LoadingScreenController>(loadingScreenController.Get().get());
    _playerData = std::move(playerData);
    _popupManager = std::move(popupManager);
}

void RetryLevelPopupRetryButtonListener::OnClickListener() {
    // Missing player data is treated like having no life: the shop opens and the scene stays.
    if (!_playerData || !PlayLifeCheck::CanPlay(*_playerData)) {
        _popupManager->OpenPopupAdditively(PlayLifeCheck::kLifeShopPopup, true);
        return;
    }
    // A local copy lets the lambdas capture the reference by value instead of this, so they do not
    // depend on the button still existing when the loader runs them.
    engine::Ref<LoadingScreenController> screen = _loadingScreenController;
    // Both hooks are appended before LoadSceneAsync() is called, so that this load finds them.
    // Without a screen each returns a completed task, and the load goes on with no animation.
    _sceneLoader->AppendBeforeLoad([screen] {
        return screen ? screen->CloseAnimationAsync() : tasks::FrameTasks::CompletedTask();
    });
    _sceneLoader->AppendAfterLoad([screen] {
        return screen ? screen->OpenAnimationAsync() : tasks::FrameTasks::CompletedTask();
    });
    // The task is not awaited, so the click handler returns while the load is still going on.
    TaskExtensions::FireAndForget(_sceneLoader->LoadSceneAsync(kRetryScene));
}

// --- App quit

void GameQuitController::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                   di::Optional<GameStateManager> gameStateManager,
                                   di::Optional<IFirstInputReceivedGetter> firstInputReceivedGetter,
                                   di::Optional<LifeController> lifeController) {
    _signalBus = std::move(signalBus);
    _gameStateManager = std::move(gameStateManager);
    _firstInputReceivedGetter = std::move(firstInputReceivedGetter);
    _lifeController = std::move(lifeController);
}

}  // namespace pev
