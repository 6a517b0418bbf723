/*
 * Starts or restarts a level from the play buttons. A click on the full button passes the life
 * check, reports the power-ups and then runs one of two coroutines, chosen by the active scene.
 * Both fire an effect cue and wait 0.25 seconds; the start then drives the scene loader directly,
 * while the restart hands the scene name to PevSignalLoadScene. The lite button fires that signal
 * at once.
 */
#include "levelend/level_play/level_play_buttons.h"

#include <utility>

#include "foundation/async/task_extensions.h"
#include "levelend/level_play/play_life_check.h"
#include "platform/base/file_system.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/ui_signals.h"

namespace pev {

void LevelPlayButtonListener::Construct(
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<PopupManager> popupManager,
    di::Optional<LoadingScreenController> loadingScreenController,
    di::WithId<"MenuPlayPowerUps", di::Optional<MenuPlayPowerUpsCarrier>> menuPlayPowerUps,
    std::shared_ptr<di::SignalBus> signalBus) {
    _playerData = std::move(playerData);
    _popupManager = std::move(popupManager);
    _loadingScreenController =
        engine::Ref<LoadingScreenController>(loadingScreenController.Get().get());
    _menuPlayPowerUps = std::move(menuPlayPowerUps).Get();
    _signalBus = std::move(signalBus);
}

void LevelPlayButtonListener::OnClickListener() {
    // Missing player data counts as having no life, so nothing is reported or loaded.
    if (!_playerData || !PlayLifeCheck::CanPlay(*_playerData)) {
        if (_popupManager) _popupManager->OpenPopupAdditively(PlayLifeCheck::kLifeShopPopup, true);
        return;
    }
    SendPowerUpUsageEvents();
    // Strips folder and extension: "Scenes/Game.scene" becomes "Game".
    std::string sceneName = Path::GetFileNameWithoutExtension(_gameScene);
    if (_loadingFire) return;
    // Set before the coroutine starts and not cleared in this class, so a second click during the
    // delay cannot start another load.
    _loadingFire = true;
    // Inside the level scene, under either of its names, the button restarts the level.
    _gameLoad = SceneListener::IsActiveSceneGame() ? StartCoroutine(RetryGameLoad(sceneName))
                                                   : StartCoroutine(StartGameLoad(sceneName));
}

void LevelPlayButtonListener::SendPowerUpUsageEvents() {
    // Reporting is optional: without the carrier, its data or the bus, the click still goes on to
    // the load.
    if (!_menuPlayPowerUps || !_menuPlayPowerUps->Data || !_signalBus) return;
    for (const MPPowerUpData& powerUp : *_menuPlayPowerUps->Data) {
        // Unlimited power-ups are not reported. With three chosen and one of them unlimited, two
        // events are fired.
        if (powerUp.isUnlimited) continue;
        _signalBus->Fire(
            ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed{powerUp.ballType.first});
    }
}

// sceneName is taken by value because the coroutine outlives the click handler whose local string
// it comes from; a reference would dangle after the wait.
engine::Routine LevelPlayButtonListener::StartGameLoad(std::string sceneName) {
    _signalBus->Fire<ILoadingEffectEvent::OnStartGame>();
    co_yield engine::WaitForSeconds(kLoadDelay);
    engine::Ref<LoadingScreenController> screen = _loadingScreenController;
    // The hook captures a copy of the screen reference, not this, so it does not need the button
    // to exist when the loader runs it. A missing screen gives a completed task.
    _sceneLoader->AppendBeforeLoad([screen] {
        return screen ? screen->CloseAnimationAsync() : tasks::FrameTasks::CompletedTask();
    });
    TaskExtensions::FireAndForget(_sceneLoader->LoadSceneAsync(sceneName));
}

engine::Routine LevelPlayButtonListener::RetryGameLoad(std::string sceneName) {
    _signalBus->Fire<ILoadingEffectEvent::OnRetryGame>();
    co_yield engine::WaitForSeconds(kLoadDelay);
    // The name can be moved out, as this is its last use in the coroutine.
    _signalBus->Fire(PevSignalLoadScene{std::move(sceneName)});
}

void GameLiteLevelPlayButtonListener::OnClickListener() {
    _signalBus->Fire(PevSignalLoadScene{_gameScene});
}

}  // namespace pev
