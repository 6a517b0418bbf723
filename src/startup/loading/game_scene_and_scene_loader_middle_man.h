#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"

namespace pev {

namespace di {
class SignalBus;
}
class PlayerData;
class PlayerDataSynchronizer;
class SceneLoader;
class LoadingScreenController;
struct PevSignalLoadScene;

// Turns the gameplay side's scene-load request into a scene-loader call with the standard
// steps: close the curtain, bring the lives shown up to date, load, and open the curtain
// again unless the target is a level scene, which opens it itself in its level start.
class GameSceneAndSceneLoaderMiddleMan : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kDefaultScene = "Map";
    // A target whose name holds this opens the curtain in its own level start.
    static constexpr const char* kLevelSceneMarker = "Game";
    static constexpr const char* kNoLoadingScreen =
        "GameSceneAndSceneLoaderMiddleMan | The loading screen is gone; no curtain to move.";

    PEV_INJECT(GameSceneAndSceneLoaderMiddleMan, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<PlayerData> playerData,
               di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
               std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
               std::shared_ptr<SceneLoader> sceneLoader,
               engine::Ref<LoadingScreenController> loadingScreenController);
    ~GameSceneAndSceneLoaderMiddleMan() override;

    void Dispose() override;

    // An empty name loads "Map". The load itself is not awaited.
    void OnLoadSceneFromGame(std::string sceneName);

  private:
    void OnLoadScene(const PevSignalLoadScene& signal);

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
    std::shared_ptr<SceneLoader> _sceneLoader;
    engine::Ref<LoadingScreenController> _loadingScreenController;
    Subscription loadSceneSubscription_;
};

}  // namespace pev
