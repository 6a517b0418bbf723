#pragma once

#include <memory>
#include <vector>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/board/i_item_spawner.h"
#include "gameplay/board/item_base.h"
#include "gameplay/crown/crown_manager.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/loop/tick_base.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "gameplay/powerups/i_rocket_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"

namespace pev {

// Shows the pre-level power-ups chosen before the level; the list does not wait for it.
class TickSpawnMenuPlayPowerUps : public TickBase {
  public:
    bool willWait() const override { return false; }
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<IMenuPlayBoosterController> menuPlayBoosterController);

  private:
    std::shared_ptr<IMenuPlayBoosterController> _menuPlayBoosterController;
};

// The pre-play rewarded ad's reward: two volleys of three rockets, one frame apart; the
// rocket tasks run on unawaited and the list does not wait for the tick.
class TickSpawnRewardedVideoPowerUps : public TickBase {
  public:
    static constexpr int kRocketsPerVolley = 3;
    static constexpr int kLaunchGapMilliseconds = 100;

    bool willWait() const override { return false; }
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<IRewardedAdPrePlay> rewardedAdPrePlay,
                   std::shared_ptr<IRocketController> rocketController);

  private:
    std::shared_ptr<IRewardedAdPrePlay> _rewardedAdPrePlay;
    std::shared_ptr<IRocketController> _rocketController;
};

// One set of crown items per reached stage, each spawn awaited before the next.
class TickSpawnCrownBoostersVared3A : public TickBase {
  public:
    std::vector<engine::Ref<ItemBase>> crownObjects;

    engine::Routine Tick() override;
    void Construct(std::shared_ptr<CrownDataModel> crownDataModel,
                   std::shared_ptr<IItemSpawner> gameItemSpawner);

  private:
    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<IItemSpawner> _gameItemSpawner;
};

// Logs its start when the level has a crown stage and is past the streak's opening level;
// places nothing itself.
class TickSpawnCrownBoosters : public TickBase {
  public:
    using LevelCarrier = DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>;

    bool willWait() const override { return false; }
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<CrownDataModel> crownDataModel,
                   std::shared_ptr<CrownManager> crownManager,
                   di::WithId<"ScriptableLevel", std::shared_ptr<LevelCarrier>> levelDataCarrier);

  private:
    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<CrownManager> _crownManager;
    std::shared_ptr<LevelCarrier> _levelDataCarrier;
};

}  // namespace pev
