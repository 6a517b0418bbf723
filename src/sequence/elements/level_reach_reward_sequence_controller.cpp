/*
 * Flies the won items that still have an amount, all in one flight. A landing resets the whole
 * carrier, while a kill removes just the items gathered at the start.
 */
#include "sequence/elements/level_reach_reward_sequence_controller.h"

#include <utility>

#include "platform/tasks/frame_tasks.h"

namespace pev {

LevelReachRewardSequenceController::LevelReachRewardSequenceController(
    engine::Ref<InOutController<ConsumableData>> gameWinDefaultInOutController,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    di::WithId<"GameWinRewards", std::shared_ptr<GameWinRewardsDataCarrier>> gameWinRewardsCarrier)
    : RewardFlightSequenceElement(std::move(gameWinDefaultInOutController),
                                  std::move(inOutControllerReferences),
                                  std::move(gameWinRewardsCarrier).Get()) {}

tasks::FrameTask<> LevelReachRewardSequenceController::StartTaskAsync(tasks::CancellationToken) {
    ConsumableData* won = CarrierData();
    if (!won || won->ConsumableItems.empty()) return tasks::FrameTasks::CompletedTask();
    _rewards = std::make_shared<ConsumableData>();
    // Amounts of 5, 0 and 2 give a part of 5 and 2. If all read 0 the part is empty but Fly is
    // still called, because its end action is what resets the carrier.
    for (const auto& item : won->ConsumableItems)
        if (item && item->Amount() > 0) _rewards->ConsumableItems.push_back(item);
    auto carrier = _gameWinRewardsCarrier;
    return Fly(*_rewards, [carrier] {
        if (carrier) carrier->ResetData();
    });
}

void LevelReachRewardSequenceController::CommitKilledPart() {
    if (ConsumableData* won = CarrierData(); won && _rewards) won->Remove(*_rewards);
}

}  // namespace pev
