#pragma once

#include <memory>
#include <string>

#include "platform/di/injection.h"
#include "sequence/elements/reward_flight_sequence_element.h"

namespace pev {

// Flies whatever else the level earned (the level-reach chest): every item of the carrier
// still above 0 once the stars and coins have landed. Its landing empties the carrier.
class LevelReachRewardSequenceController : public RewardFlightSequenceElement {
  public:
    static constexpr const char* kName = "LevelReachRewards";

    PEV_INJECT(LevelReachRewardSequenceController,
               engine::Ref<InOutController<ConsumableData>> gameWinDefaultInOutController,
               std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
               di::WithId<"GameWinRewards", std::shared_ptr<GameWinRewardsDataCarrier>>
                   gameWinRewardsCarrier);

    std::string Name() const override { return kName; }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;

  protected:
    void CommitKilledPart() override;

  private:
    std::shared_ptr<ConsumableData> _rewards;
};

}  // namespace pev
