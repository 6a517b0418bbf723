/*
 * Four level-start ticks that turn earlier rewards into board content. Injection calls Construct
 * first, which stores the services, and Tick then reads them when it runs. Menu boosters and
 * rockets are handed to their controllers, while the crown tick walks its item list itself and
 * suspends on each spawn. The last tick just checks stage and level and writes a log line.
 */
#include "ticks/start/power_up_start_ticks.h"

#include "foundation/models/crown_data_model.h"
#include "gameplay/board/i_item_spawner.h"
#include "gameplay/board/item_base.h"
#include "gameplay/crown/crown_manager.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "gameplay/powerups/i_rocket_controller.h"
#include "platform/engine/routine.h"
#include "ticks/common/tick_started_log.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"

namespace pev {

void TickSpawnMenuPlayPowerUps::Construct(
    std::shared_ptr<IMenuPlayBoosterController> menuPlayBoosterController) {
    _menuPlayBoosterController = std::move(menuPlayBoosterController);
}

engine::Routine TickSpawnMenuPlayPowerUps::Tick() {
    co_yield _menuPlayBoosterController->CreateMenuPlayUI();
}

void TickSpawnRewardedVideoPowerUps::Construct(
    std::shared_ptr<IRewardedAdPrePlay> rewardedAdPrePlay,
    std::shared_ptr<IRocketController> rocketController) {
    _rewardedAdPrePlay = std::move(rewardedAdPrePlay);
    _rocketController = std::move(rocketController);
}

engine::Routine TickSpawnRewardedVideoPowerUps::Tick() {
    // With LocalRewardedAdPrePlay bound this is false, so the tick ends without a rocket.
    if (!_rewardedAdPrePlay->CanSpawnRocket()) co_return;
    for (int volley = 0; volley < 2; ++volley) {
        _rocketController
            ->CreateRockets(kRocketsPerVolley, engine::Vector3{0, 0, 0}, kLaunchGapMilliseconds)
            .Forget();
        // Yields after the second volley too, so the tick ends one frame after its six rockets
        // were requested.
        co_yield nullptr;
    }
}

void TickSpawnCrownBoostersVared3A::Construct(std::shared_ptr<CrownDataModel> crownDataModel,
                                              std::shared_ptr<IItemSpawner> gameItemSpawner) {
    _crownDataModel = std::move(crownDataModel);
    _gameItemSpawner = std::move(gameItemSpawner);
}

engine::Routine TickSpawnCrownBoostersVared3A::Tick() {
    // Read once, so a stage change during the spawns does not alter the number of sets. Stage 2
    // with three crownObjects gives six spawns, list order repeated twice; stage 0 gives none.
    const int stage = _crownDataModel->GetStage();
    for (int set = 0; set < stage; ++set) {
        for (const auto& entry : crownObjects) {
            tasks::FrameTask<> spawn = _gameItemSpawner->SpawnItem(entry.Get());
            co_yield engine::WaitUntil([&spawn] { return spawn.IsCompleted(); });
            // Hands a failed spawn to the task log; the next set still comes.
            spawn.Forget();
        }
    }
}

void TickSpawnCrownBoosters::Construct(
    std::shared_ptr<CrownDataModel> crownDataModel, std::shared_ptr<CrownManager> crownManager,
    di::WithId<"ScriptableLevel", std::shared_ptr<LevelCarrier>> levelDataCarrier) {
    _crownDataModel = std::move(crownDataModel);
    _crownManager = std::move(crownManager);
    _levelDataCarrier = std::move(levelDataCarrier).Get();
}

engine::Routine TickSpawnCrownBoosters::Tick() {
    // A missing carrier and an empty one both end up as null here, which skips the log.
    const ScriptableLevelVared3A* level =
        _levelDataCarrier ? _levelDataCarrier->Data.get() : nullptr;
    // The opening level itself counts: with MinOpeningLevel 10, level 10 logs and level 9 does
    // not.
    if (_crownDataModel->GetStage() != 0 && level != nullptr &&
        level->LevelNumber() >= _crownManager->MinOpeningLevel) {
        LogTickStarted(this);
    }
    co_return;
}

}  // namespace pev
