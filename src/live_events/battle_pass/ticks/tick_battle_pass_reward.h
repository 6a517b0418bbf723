#pragma once

#include <cstdint>
#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/loop/tick_base.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// The win list's step that adds the won level's keys to a running pass and leaves them in the
// carrier for the map button's fly-in. It reads the level just won, so it runs after the
// current level was raised.
class TickBattlePassReward : public TickBase {
  public:
    using KeysCarrier = DataCarrier<std::int32_t>;
    static constexpr std::int32_t kHardLevelKeys = 3;
    static constexpr std::int32_t kSuperHardLevelKeys = 5;
    static constexpr std::int32_t kLevelKeys = 1;

    // Hard is asked first: a level in both lists counts as hard.
    static std::int32_t KeysFor(const HardLevelsBaseSO* hardLevels, int level);

    engine::Routine Tick() override;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<BattlePassDataModel> battlePassDataModel,
                   di::WithId<"GameWinBattlePassReward", std::shared_ptr<KeysCarrier>>
                       battlePassGameWinRewards,
                   std::shared_ptr<HardLevelsBaseSO> hardLevels,
                   std::shared_ptr<CoreDataModel> coreDataModel);

  private:
    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<BattlePassDataModel> _battlePassDataModel;
    std::shared_ptr<KeysCarrier> _battlePassGameWinRewards;
    std::shared_ptr<HardLevelsBaseSO> _hardLevels;
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
