/*
 * Answers a scene-load signal by queueing steps on the scene loader and then starting the load.
 * OnLoadScene passes the signal's scene name to OnLoadSceneFromGame, which can also be called
 * directly. The steps before the load close the curtain and synchronise the lives between the two
 * player data objects; a step after it opens the curtain for scenes that are not levels.
 */
#include "startup/loading/game_scene_and_scene_loader_middle_man.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "platform/di/signal_bus.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

namespace {

using Screen = engine::Ref<LoadingScreenController>;

// Hands the error over inside a failed task, so it surfaces where the step is awaited and not as a
// throw from the step's callable.
tasks::FrameTask<> ScreenGone() {
    return tasks::FrameTasks::FromException<>(std::make_exception_ptr(
        std::runtime_error(GameSceneAndSceneLoaderMiddleMan::kNoLoadingScreen)));
}

}  // namespace

GameSceneAndSceneLoaderMiddleMan::GameSceneAndSceneLoaderMiddleMan(
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
    std::shared_ptr<SceneLoader> sceneLoader,
    engine::Ref<LoadingScreenController> loadingScreenController)
    : _signalBus(std::move(signalBus)),
      _playerData(std::move(playerData)),
      _uiPlayerData(std::move(uiPlayerData).Get()),
      _playerDataSynchronizer(std::move(playerDataSynchronizer)),
      _sceneLoader(std::move(sceneLoader)),
      _loadingScreenController(std::move(loadingScreenController)) {
    if (_signalBus) {
        loadSceneSubscription_ = _signalBus->Subscribe<PevSignalLoadScene>(
            [this](const PevSignalLoadScene& signal) { OnLoadScene(signal); });
    }
}

GameSceneAndSceneLoaderMiddleMan::~GameSceneAndSceneLoaderMiddleMan() {
    // The signal callback captures `this`, so the subscription must end before the members go.
    Dispose();
}

void GameSceneAndSceneLoaderMiddleMan::Dispose() {
    loadSceneSubscription_.Reset();
}

void GameSceneAndSceneLoaderMiddleMan::OnLoadScene(const PevSignalLoadScene& signal) {
    OnLoadSceneFromGame(signal.sceneName);
}

void GameSceneAndSceneLoaderMiddleMan::OnLoadSceneFromGame(std::string sceneName) {
    if (sceneName.empty()) sceneName = kDefaultScene;

    // The steps run after this object may be gone (its scene unloads during the load), so
    // they hold what they use themselves.
    Screen screen = _loadingScreenController;
    // The screen is tested when the step runs, not here, since it may disappear in between.
    _sceneLoader->AppendBeforeLoad(
        [screen] { return screen ? screen->CloseAnimationAsync() : ScreenGone(); });

    std::shared_ptr<PlayerDataSynchronizer> synchronizer = _playerDataSynchronizer;
    std::shared_ptr<PlayerData> display = _uiPlayerData;
    std::shared_ptr<PlayerData> model = _playerData;
    _sceneLoader->AppendBeforeLoad([synchronizer, display, model] {
        return tasks::AsFrameTask(synchronizer->SynchronizeLifeAsTask(*display, *model));
    });

    // Matches the marker anywhere in the name, case-sensitively: "Map" gets the opening step, a
    // name such as "Game1" does not.
    if (sceneName.find(kLevelSceneMarker) == std::string::npos) {
        _sceneLoader->AppendAfterLoad(
            [screen] { return screen ? screen->OpenAnimationAsync() : ScreenGone(); });
    }

    // Started last, so that all the steps are queued before the load begins.
    TaskExtensions::FireAndForget(_sceneLoader->LoadSceneAsync(sceneName));
}

}  // namespace pev
