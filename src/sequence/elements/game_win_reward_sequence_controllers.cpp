/*
 * Takes one currency out of the won rewards and flies it with the base class's Fly. StartTaskAsync
 * wraps the carrier's item in a one-item part, and either the landing callback or CommitKilledPart
 * later removes that part from the carrier. The derived classes choose the currency, and the one
 * for the meta currency also credits the display data on a kill.
 */
#include "sequence/elements/game_win_reward_sequence_controllers.h"

#include <utility>

#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {

// The name is kept as a bare pointer, so its text has to outlive the element; both subclasses pass
// one from ConsumableNames.
GameWinRewardCurrencySequenceController::GameWinRewardCurrencySequenceController(
    const char* consumableName, engine::Ref<InOutController<ConsumableData>> controller,
    std::shared_ptr<InOutControllerReferences> references,
    std::shared_ptr<GameWinRewardsDataCarrier> carrier)
    : RewardFlightSequenceElement(std::move(controller), std::move(references), std::move(carrier)),
      consumableName_(consumableName) {}

tasks::FrameTask<> GameWinRewardCurrencySequenceController::StartTaskAsync(
    tasks::CancellationToken) {
    ConsumableData* won = CarrierData();
    auto item = won ? won->Item(consumableName_) : nullptr;
    // On a first start without such an item no flight is begun, so a later kill has nothing to
    // commit.
    if (!item) return tasks::FrameTasks::CompletedTask();
    _gameWinRewards = std::make_shared<ConsumableData>();
    _gameWinRewards->ConsumableItems.push_back(item);
    // The callback holds the carrier and this very part, not the element, so a later start that
    // replaces _gameWinRewards does not change what this landing removes.
    auto carrier = _gameWinRewardsCarrier;
    auto part = _gameWinRewards;
    return Fly(*part, [carrier, part] {
        if (carrier && carrier->Data) carrier->Data->Remove(*part);
    });
}

void GameWinRewardCurrencySequenceController::RemovePartFromCarrier() {
    // _gameWinRewards stays null until a start has found an item.
    if (ConsumableData* won = CarrierData(); won && _gameWinRewards) won->Remove(*_gameWinRewards);
}

void GameWinRewardCurrencySequenceController::CommitKilledPart() {
    RemovePartFromCarrier();
}

GameWinRewardMetaCurrencySequenceController::GameWinRewardMetaCurrencySequenceController(
    engine::Ref<InOutController<ConsumableData>> gameWinDefaultInOutController,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    di::WithId<"GameWinRewards", std::shared_ptr<GameWinRewardsDataCarrier>> gameWinRewardsCarrier,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uIPlayerData)
    : GameWinRewardCurrencySequenceController(
          ConsumableNames::MetaCurrency, std::move(gameWinDefaultInOutController),
          std::move(inOutControllerReferences), std::move(gameWinRewardsCarrier).Get()),
      _uIPlayerData(std::move(uIPlayerData).Get()) {}

void GameWinRewardMetaCurrencySequenceController::CommitKilledPart() {
    // Read before the removal: the part shares the carrier's item, which the removal empties.
    const auto item =
        _gameWinRewards ? _gameWinRewards->Item(ConsumableNames::MetaCurrency) : nullptr;
    const std::int64_t amount = item ? item->Amount() : 0;
    // With 3 won, the display data gains 3 here and the carrier loses them below. The added item
    // is a new one, so the removal cannot reach it.
    if (_uIPlayerData && amount > 0) {
        _uIPlayerData->ConsumableData().Add(
            ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, amount)});
    }
    RemovePartFromCarrier();
}

GameWinRewardVirtualCurrencySequenceController::GameWinRewardVirtualCurrencySequenceController(
    engine::Ref<InOutController<ConsumableData>> gameWinDefaultInOutController,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    di::WithId<"GameWinRewards", std::shared_ptr<GameWinRewardsDataCarrier>> gameWinRewardsCarrier)
    : GameWinRewardCurrencySequenceController(
          ConsumableNames::VirtualCurrency, std::move(gameWinDefaultInOutController),
          std::move(inOutControllerReferences), std::move(gameWinRewardsCarrier).Get()) {}

}  // namespace pev
