#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "levelend/win_screen/reach_controllers.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/views/level_view_sources.h"

namespace pev {

// A win-screen button that leaves through the scene loader behind the loading screen: its
// click closes.
class WinScreenLoadButton : public engine::Behaviour {
  public:
    virtual void Close() = 0;

  protected:
    // Takes the button on this object (earlier click listeners are dropped).
    void Awake() override;
    void OnDestroy() override { clickSubscription_.Reset(); }

    std::shared_ptr<SceneLoader> _sceneLoader;
    engine::Ref<LoadingScreenController> _loadingScreenController;

  private:
    engine::Ref<engine::Button> _button;
    Subscription clickSubscription_;
};

// Back to the map behind the loading screen; the lives spent in the level reach the display
// copy before the map shows them.
class GameWinScreenLoadMapButton : public WinScreenLoadButton {
  public:
    static constexpr const char* kScene = "Map";
    void Close() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<SceneLoader> sceneLoader,
                   engine::Ref<LoadingScreenController> loadingScreenController,
                   std::shared_ptr<PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
};

// Straight on to the next level (the win chain has already raised the current one). Its
// curtain steps are hung on the loader when the button is created, so they serve the next
// load whoever starts it.
class GameWinScreenLoadNextLevelButton : public WinScreenLoadButton {
  public:
    static constexpr const char* kScene = "LevelCommon";
    void Close() override;

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<SceneLoader> sceneLoader,
                   engine::Ref<LoadingScreenController> loadingScreenController) {
        _sceneLoader = std::move(sceneLoader);
        _loadingScreenController = std::move(loadingScreenController);
    }
};

// The win screen's tap: offers a completed level-reach chest, else a completed star-reach
// chest, else leaves for `nextScene`; a closed chest leaves too, so one chest per visit.
class GameWinTapToContinueButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kDefaultScene = "Map";
    static constexpr const char* kNoBus =
        "GameWinTapToContinueButtonListener | no signal bus to load ";

    engine::Ref<engine::GameObject> defaultContent;
    engine::Ref<engine::GameObject> levelReachClaimContent;
    engine::Ref<engine::GameObject> starReachClaimContent;
    std::string nextScene = kDefaultScene;

    void LevelReachReward();
    void StarReachReward();
    void GoNextScene();
    void SetNextScene(const std::string& scene) { nextScene = scene; }

  protected:
    void OnClickListener() override { LevelReachReward(); }
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<ILevelReachController> levelReachController,
                   di::Optional<IStarReachController> starReachController,
                   std::shared_ptr<di::SignalBus> signalBus);

    std::shared_ptr<ILevelReachController> _levelReachController;
    std::shared_ptr<IStarReachController> _starReachController;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription levelReachClosed_;
    Subscription starReachClosed_;
};

// The win screen: the stars' animation and the scene the tap leads to.
class GameWinScreenUI : public engine::Behaviour {
  public:
    static constexpr const char* kNextScene = "Map";

    bool shouldLoadNextLevel = false;
    engine::Ref<GameWinTapToContinueButtonListener> tapToContinueButton;
    engine::Ref<engine::Animator> animator;

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<ILevelEndStarsSource> levelEndDataCarrier,
                   std::shared_ptr<CoreDataModel> coreDataModel) {
        _levelEndDataCarrier = std::move(levelEndDataCarrier);
        _coreDataModel = std::move(coreDataModel);
    }
    std::shared_ptr<ILevelEndStarsSource> _levelEndDataCarrier;
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
