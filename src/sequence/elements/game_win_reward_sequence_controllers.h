#pragma once

#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "sequence/elements/reward_flight_sequence_element.h"

namespace pev {

// Flies the won amount of one currency; its landing, or a kill, takes that amount out of
// the carrier. The part shares the carrier's item, so once removed both read 0.
class GameWinRewardCurrencySequenceController : public RewardFlightSequenceElement {
  public:
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;

  protected:
    GameWinRewardCurrencySequenceController(const char* consumableName,
                                            engine::Ref<InOutController<ConsumableData>> controller,
                                            std::shared_ptr<InOutControllerReferences> references,
                                            std::shared_ptr<GameWinRewardsDataCarrier> carrier);

    void CommitKilledPart() override;
    void RemovePartFromCarrier();

    // The part being flown: the carrier's item of this currency.
    std::shared_ptr<ConsumableData> _gameWinRewards;

  private:
    const char* consumableName_;
};

// The won stars. A kill also shows them on the display copy at once, so the star bar is
// right for a decoration opened during the flight.
class GameWinRewardMetaCurrencySequenceController : public GameWinRewardCurrencySequenceController {
  public:
    static constexpr const char* kName = "GameWinRewardsMetaCurrency";

    PEV_INJECT(GameWinRewardMetaCurrencySequenceController,
               engine::Ref<InOutController<ConsumableData>> gameWinDefaultInOutController,
               std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
               di::WithId<"GameWinRewards", std::shared_ptr<GameWinRewardsDataCarrier>>
                   gameWinRewardsCarrier,
               di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uIPlayerData);

    std::string Name() const override { return kName; }

  protected:
    void CommitKilledPart() override;

  private:
    std::shared_ptr<PlayerData> _uIPlayerData;
};

// The won coins.
class GameWinRewardVirtualCurrencySequenceController
    : public GameWinRewardCurrencySequenceController {
  public:
    static constexpr const char* kName = "GameWinRewardsVirtualCurrency";

    PEV_INJECT(GameWinRewardVirtualCurrencySequenceController,
               engine::Ref<InOutController<ConsumableData>> gameWinDefaultInOutController,
               std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
               di::WithId<"GameWinRewards", std::shared_ptr<GameWinRewardsDataCarrier>>
                   gameWinRewardsCarrier);

    std::string Name() const override { return kName; }
};

}  // namespace pev
