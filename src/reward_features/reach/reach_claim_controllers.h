#pragma once

#include <memory>

#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "reward_features/level_reach/level_reach_controller.h"
#include "reward_features/reach/reach_chest_claim.h"
#include "reward_features/star_reach/star_reach_controller.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {

// The level chest's screen: shows what the win step granted, or closes at once (also where
// the track is not composed).
class LevelReachChestClaimController : public ReachChestClaimScreen {
  public:
    static constexpr const char* kTypeName = "LevelReachChestClaimController";

    void FireChestClose() override;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<LevelReachController> levelReachController,
                   engine::Ref<CoroutineRunner> coroutineRunner,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<di::IInstantiator> instantiator);

    std::shared_ptr<LevelReachController> _levelReachController;
    bool closed_ = false;
};

// The star chest's screen: shows what the win step granted; a chest that fell due only on the
// win screen (stars added by the rewarded ad) is granted here, once, as the win step grants;
// a refused or replayed one closes at once.
class StarReachChestClaimController : public ReachChestClaimScreen {
  public:
    static constexpr const char* kTypeName = "StarReachChestClaimController";

    void FireChestClose() override;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<StarReachController> starReachController,
                   engine::Ref<CoroutineRunner> coroutineRunner,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<di::IInstantiator> instantiator,
                   std::shared_ptr<PlayerData> playerData,
                   di::WithId<"GameWinRewards", di::Optional<ConsumableData>> gameWinRewards,
                   di::WithId<"LevelEndData", di::Optional<LevelEndCarrier>> levelEndData);
    // The late grant; true when the chest is now granted.
    bool GrantLateChest();

    std::shared_ptr<StarReachController> _starReachController;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<ConsumableData> _gameWinRewards;
    std::shared_ptr<LevelEndCarrier> _levelEndData;
    bool closed_ = false;
};

}  // namespace pev
