/*
 * Turns a won level into keys, one to five by difficulty, and books them in two places while the
 * pass is active and not completed. The data model's temporary count accumulates over wins, while
 * the carrier is set to the latest amount alone.
 */
#include "live_events/battle_pass/ticks/tick_battle_pass_reward.h"

#include <utility>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"

namespace pev {

std::int32_t TickBattlePassReward::KeysFor(const HardLevelsBaseSO* hardLevels, int level) {
    // Without a hard-level list both checks fall through and the level earns the plain single key.
    if (hardLevels && hardLevels->IsLevelHard(level)) return kHardLevelKeys;
    if (hardLevels && hardLevels->IsLevelSuperHard(level)) return kSuperHardLevelKeys;
    return kLevelKeys;
}

void TickBattlePassReward::Construct(
    std::shared_ptr<BattlePassController> battlePassController,
    std::shared_ptr<BattlePassDataModel> battlePassDataModel,
    di::WithId<"GameWinBattlePassReward", std::shared_ptr<KeysCarrier>> battlePassGameWinRewards,
    std::shared_ptr<HardLevelsBaseSO> hardLevels, std::shared_ptr<CoreDataModel> coreDataModel) {
    _battlePassController = std::move(battlePassController);
    _battlePassDataModel = std::move(battlePassDataModel);
    _battlePassGameWinRewards = std::move(battlePassGameWinRewards).Get();
    _hardLevels = std::move(hardLevels);
    _coreDataModel = std::move(coreDataModel);
}

engine::Routine TickBattlePassReward::Tick() {
    // The level just won: the list has raised the current level already.
    const int level = _coreDataModel->CurrentLevel() - 1;
    // With the current level already raised to 21, level 20 is rated; if it is only super hard, it
    // gives 5 keys.
    const std::int32_t keys = KeysFor(_hardLevels.get(), level);
    if (_battlePassController->IsBattlePassActive() &&
        !_battlePassController->IsBattlePassCompleted()) {
        // Two wins of 1 and 3 keys raise this count by 4 in total, while the carrier ends up
        // holding 3.
        _battlePassDataModel->SetTempKeyCount(_battlePassDataModel->TempKeyCount() + keys);
        // The fly-in shows the last win's keys only.
        _battlePassGameWinRewards->SetData(keys);
    }
    // Nothing is awaited, so the step finishes in the same run that booked the keys.
    co_return;
}

}  // namespace pev
