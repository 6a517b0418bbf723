#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "gameplay/crown/crown_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ticks/level_end/i_level_end_services.h"
#include "ticks/start/level_end_carrier.h"
#include "ticks/win/i_win_chain_services.h"

namespace pev {

// The win chain's steps that settle the won level's result and carry it into the player's
// progress. Each ends in the frame the runner starts it.

using GameWinRewardsCarrier = DataCarrier<std::shared_ptr<ConsumableData>>;

// Stars from the time left: below a third of the limit 1, below two thirds 2, else 3; and
// the coins a win puts into the piggy bank before the level's difficulty multiplies them.
class TickPrepareLevelEndData : public TickBase {
  public:
    static constexpr std::int32_t kCoinFromGameWin = 20;

    engine::Routine Tick() override;
    // The count for a limit and the time left; a limit under 3 s (a third of 0) gives 3.
    static std::int32_t StarsFor(float maxLevelTime, float levelTime);

    void Construct(di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

  private:
    std::shared_ptr<LevelEndCarrier> _levelEndDataVared3A;
};

// Points the application-wide carrier at this scene's accumulator (the collection itself,
// so later grants show through the carrier too).
class TickSetGameWinRewards : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(
        di::WithId<"GameWinRewards", std::shared_ptr<GameWinRewardsCarrier>> gameWinRewardsCarrier,
        di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards);

  private:
    std::shared_ptr<GameWinRewardsCarrier> _gameWinRewardsCarrier;
    std::shared_ptr<ConsumableData> _gameWinRewards;
};

// A grant of the win chain: commits its change set to the player's model (not the display
// copy, which the map's reward flight fills) and adds it to the accumulator. A refused
// commit grants nothing.
class WinGrantTickBase : public TickBase {
  public:
    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards,
                   std::shared_ptr<di::SignalBus> signalBus,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

    static constexpr const char* kAlreadyPaidLog = "Win already paid, not granted again: ";

    // Grant's rule for a grant of level `level` made outside the win list (a chest that falls
    // due on the win screen): the commit, the paid-win note in the same write, the total.
    static bool GrantFor(PlayerData& playerData, ConsumableData& gameWinRewards, int level,
                         std::string_view grant, const ConsumableData& changeSet);

  protected:
    // True when the commit went through. `grant` names the step; a step that has already paid
    // the win of this level (the game was killed before the level advance) pays nothing.
    bool Grant(std::string_view grant, const ConsumableData& changeSet);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<ConsumableData> _gameWinRewards;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
};

// One star ("MetaCurrency"), reported as earned from "level_win".
class TickGiveMetaCurrency : public WinGrantTickBase {
  public:
    static constexpr const char* kSource = "level_win";
    engine::Routine Tick() override;
};

// As many "CollectablePoint1" as the level's stars; reports nothing.
class TickGiveCollectablePoints : public WinGrantTickBase {
  public:
    engine::Routine Tick() override;
};

// The next level becomes the current one; the model's change saves it. Then the paid-win note
// of the balances is cleared.
class TickIncreaseReachedLevel : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<PlayerData> playerData);

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PlayerData> _playerData;
};

// One life back on the model, capped at the limit, without the display copy or an event.
class TickIncreaseLife : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<ILifeAdder> lifeController);

  private:
    std::shared_ptr<ILifeAdder> _lifeController;
};

// A Win for the current level in the result history, once per win: the paid-win note of the
// balances records it too, so a win replayed after a kill does not record it again.
class TickOnGameWinLevelResultSet : public TickBase {
  public:
    static constexpr const char* kResultStep = "TickOnGameWinLevelResultSet";
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<ILevelResultRecorder> levelResultDataModel,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<PlayerData> playerData);

  private:
    std::shared_ptr<ILevelResultRecorder> _levelResultDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PlayerData> _playerData;
};

// The game fail count goes back to 0, once the free play-on has been had.
class TickResetFailCount : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<IPlayOnCommonState> playOnCommonDataModel);

  private:
    std::shared_ptr<IPlayOnCommonState> _playOnCommonDataModel;
};

class TickResetLevelFailCount : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel);

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

// Records the crown stage before and after one increase attempt. The handler is registered
// only around the attempt: an unchanged stage leaves `newCrownStage` as it was and nothing
// subscribed.
class TickIncreaseCrownStage : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                   std::shared_ptr<CrownDataModel> crownDataModel,
                   std::shared_ptr<CrownManager> crownManager);
    void OnCrownStageChanged(int newStage);

  private:
    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<CrownManager> _crownManager;
    Subscription stageChanged_;
};

// Hands the level's daily-event items to the running event; nothing without a provider.
class TickDailyEventIncreaseStage : public TickBase {
  public:
    engine::Routine Tick() override;
    void Constructor(di::Optional<IDailyEventGameplayData> dailyEventGameplayProvider);

  private:
    std::shared_ptr<IDailyEventGameplayData> _dailyEventGameplayProvider;
};

// Moves the event's temporary progress into its saved progress and saves.
class TickDailyEventSaveData : public TickBase {
  public:
    engine::Routine Tick() override;

    std::shared_ptr<IDailyEventManager> _dailyEventManager;
    PEV_INJECT_FIELDS(di::Field(&TickDailyEventSaveData::_dailyEventManager))
};

}  // namespace pev
