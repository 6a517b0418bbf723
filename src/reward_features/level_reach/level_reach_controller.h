#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "levelend/win_screen/reach_controllers.h"
#include "platform/base/random.h"
#include "platform/di/injection.h"
#include "reward_features/level_reach/level_reach_data.h"
#include "reward_features/reach/reach_outcome.h"
#include "reward_features/reach/reach_table.h"

namespace pev {

// The level track: the current level (of CoreDataModel, read when asked) inside the current
// chest interval; a chest falls due on every `Range`-th level past a threshold. The table is
// taken once, when the controller is built.
class LevelReachController : public ILevelReachController {
  public:
    using Interfaces = di::TypeList<ILevelReachController>;
    PEV_INJECT(LevelReachController, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<LevelReachInitializer> levelReachInitializer);
    // Over a given table.
    LevelReachController(std::shared_ptr<const LevelReachData> levelReachData,
                         std::shared_ptr<CoreDataModel> coreDataModel);

    ReachStep GetCurrentStepData() const;
    // (p, R), p in 1 .. R (R: a chest level); (0, 0) without a step.
    ReachProgress GetProgress() const;
    bool IsSystemAvailable() const override;
    bool IsRewardAvailable() const override;
    // A fresh draw from the current step; empty without one.
    ConsumableData GetCurrentReward();
    // The last draw unchanged (empty before any).
    ConsumableData GetLastRewardForUI() const { return _lastGivenReward.Copy(); }

    ReachChestOutcome WinOutcome() const { return _winOutcome; }
    void SetWinOutcome(ReachChestOutcome outcome) { _winOutcome = outcome; }

    void SetRandomForTests(std::shared_ptr<RandomGenerator> random) { _random = std::move(random); }

  private:
    std::int32_t Level() const;

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<LevelReachInitializer> _levelReachInitializer;
    std::shared_ptr<const LevelReachData> _levelReachData;
    ConsumableData _lastGivenReward;
    ReachChestOutcome _winOutcome = ReachChestOutcome::NotDue;
    std::shared_ptr<RandomGenerator> _random = std::make_shared<RandomGenerator>();
};

}  // namespace pev
