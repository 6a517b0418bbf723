#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "startup/ads/i_ads_controller.h"
#include "ticks/level_end/i_level_end_services.h"
#include "ticks/lose/i_hard_level_variants.h"
#include "ticks/rules/tick_check_level_win.h"
#include "ticks/start/level_end_carrier.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The lose chain's steps that report and record a loss. Each ends in its first step except
// the interstitial and the no-possible-moves bar, which wait for their answer.

// Announces the wait the next steps give running flights and merges.
class TickLogGameLose : public TickBase {
  public:
    static constexpr const char* kLog =
        "Game Lose, but still can be win, will wait for existing actions (board not stable, "
        "mission in outs, exploding powerups etc.)";

    engine::Routine Tick() override;
};

// The last chance: goals finished by items that were still flying turn the loss into a win
// and end the lose chain here.
class TickCheckIfLoseToWin : public TickCheckLevelWin {
  public:
    static constexpr const char* kLog =
        "Game was lose, but now it is win after we have waited for existing actions such as "
        "board not stable, flying mission inouts, exploding powerups or powerup mixes, etc... "
        "Starting win actions now!";

    engine::Routine Tick() override;
};

// Tells the level the game is lost, then sets the Lose state (ignored after Win).
class TickOnGameLoseTrigger : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<GameStateManager> gameStateManager);

    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<GameStateManager> _gameStateManager;
};

// Appends a Lose of the current level to the saved result history.
class TickOnGameLoseLevelResultSet : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<ILevelResultRecorder> levelResultDataModel,
                   std::shared_ptr<CoreDataModel> coreDataModel);

    std::shared_ptr<ILevelResultRecorder> _levelResultDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

// Asks the level-design sender for its fail event.
class TickTriggerLevelLoseEvent : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus);

    std::shared_ptr<di::SignalBus> _signalBus;
};

// Counts the loss in the saved game fail count and the level scene's count, but only once
// the player has had the free play-on.
class TickIncreaseFailCount : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<IPlayOnCommonState> playOnDataModel,
                   engine::Ref<Vared3AGameplayDataController> gameplayDataController);

    std::shared_ptr<IPlayOnCommonState> _playOnDataModel;
    engine::Ref<Vared3AGameplayDataController> _gameplayDataController;
};

// The saved level fail count + 1 on every run.
class TickInreaseLevelFailCount : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel);

    std::shared_ptr<CoreDataModel> _coreDataModel;
};

// Keeps the stage the level was played at for the retry popup, then drops the crown streak.
class TickResetCrownStage : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CrownManager> crownManager,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

    std::shared_ptr<CrownManager> _crownManager;
    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
};

// A lost level keeps none of the daily event's progress it collected.
class TickDailyEventResetTempProgress : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<IDailyEventManager> dailyEventManager);

    std::shared_ptr<IDailyEventManager> _dailyEventManager;
};

// Asks for the fail interstitial and holds the chain while it is on screen.
class TickShowFailInterstitial : public TickBase {
  public:
    static constexpr const char* kTrying = "Trying to show fail interstitial ad.";
    static constexpr const char* kFailed = "Showing  interstitial ad is failed!";
    static constexpr const char* kTag = "GameLose";

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<IAdsController> adsController);

    std::shared_ptr<IAdsController> _adsController;
    // One flag per run: an answer that comes late for an earlier run releases only that run.
    std::shared_ptr<bool> _canContinue = std::make_shared<bool>(false);
};

// Opens the retry popup of the level's difficulty and does not wait for it.
class TickShowRetryLevelPopup : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<IHardLevelRetryVariant> retryVariant);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<IHardLevelRetryVariant> _retryVariant;
};

// The game-lite flow's retry popup, with its own name as the fallback.
class GameLiteTickReturnToMap : public TickBase {
  public:
    std::string _popupName = "Popup_GameLiteRetryLevel";

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<IHardLevelRetryVariant> retryVariant);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<IHardLevelRetryVariant> _retryVariant;
};

// Opens the no-possible-moves bar and ends when that bar has closed.
class TickShowNoPossibleMovesPopup : public TickBase {
  public:
    static constexpr const char* NoPossibleMovesPopupName = "Bar_PlayOn_NoPossibleMoves";
    static constexpr const char* kNoBar = "Vared3AGameplayTicks | No popup named ";

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<PopupManager> _popupManager;
    bool _canContinue = false;
    Subscription _popupClosed;
};

}  // namespace pev
