#pragma once

#include <cstdint>
#include <memory>

#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "levelend/win_screen/reach_controllers.h"
#include "platform/base/random.h"
#include "platform/di/injection.h"
#include "reward_features/reach/reach_outcome.h"
#include "reward_features/reach/reach_table.h"
#include "reward_features/star_reach/star_reach_data.h"

namespace pev {

// The star track: how far the player's stars ("CollectablePoint1" of the model) are inside
// the current chest interval, and whether this level has reached a chest. The level-start
// count and step are taken when the controller is built (one controller per level scene), and
// the table once, then.
class StarReachController : public IStarReachController {
  public:
    using Interfaces = di::TypeList<IStarReachController>;
    static constexpr const char* kMapButtonPopup = "Popup_StarReach";

    PEV_INJECT(StarReachController, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<StarReachInitializer> starReachInitializer);

    ReachStep GetCurrentStepData() const;
    ReachProgress GetProgress() const;
    // (S0 - T0, R0) from the level-start values, not reduced by the range; (0, 0) without a
    // level-start step.
    ReachProgress GetPlayerPreviousProgress() const;
    bool IsSystemAvailable() const override;
    bool CheckPlayerCanEarnReward() const;
    bool IsRewardAvailable() const override;
    // A fresh draw from the level-start step; empty (and nothing drawn) without one.
    ConsumableData GetCurrentReward();
    // The last draw, drawing first when none was made.
    ConsumableData GetLastRewardForUI();
    void SetStarReachValues();
    const char* GetMapButtonPopup() const { return kMapButtonPopup; }

    std::int32_t Stars() const;
    std::int32_t LevelStartStars() const { return _levelStarMetaCurrency; }
    const StarReachData& Data() const { return *_starReachData; }

    // The win step's outcome for this level, for the claim screen.
    ReachChestOutcome WinOutcome() const { return _winOutcome; }
    void SetWinOutcome(ReachChestOutcome outcome) { _winOutcome = outcome; }

    void SetRandomForTests(std::shared_ptr<RandomGenerator> random) { _random = std::move(random); }

  private:
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<StarReachInitializer> _starReachInitializer;
    std::shared_ptr<const StarReachData> _starReachData;
    ConsumableData _lastGivenReward;
    bool _hasDrawn = false;
    std::int32_t _levelStarMetaCurrency = 0;
    ReachStep _levelStartStepData;
    ReachChestOutcome _winOutcome = ReachChestOutcome::NotDue;
    std::shared_ptr<RandomGenerator> _random = std::make_shared<RandomGenerator>();
};

}  // namespace pev
