/*
 * Gathers a streak chest's contents and hands them to a chest flight that starts at the chest's
 * icon on the track. Enabling the component runs this, so Construct and SetPaidContents must come
 * before it. Without a flight or its references an error is logged and the chest screen is removed
 * instead.
 */
#include "reward_features/daily_reward/chest/daily_reward_big_reward_claim_controller.h"

#include <utility>

#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"

namespace pev {

void DailyRewardBigRewardClaimController::Construct(
    std::shared_ptr<DailyRewardBigPackageController> bigPackageController,
    di::Optional<InOutControllerReferences> references) {
    _bigPackageController = std::move(bigPackageController);
    _references = std::move(references).Get();
}

void DailyRewardBigRewardClaimController::SetConsumableData() {
    // Starts from empty, so enabling the component again does not add the same contents twice.
    _chestInOutData = ConsumableData{};
    // The flag decides, not the contents, so a chest paid out as empty stays empty instead of
    // falling back to the table.
    if (hasPaid_) {
        _chestInOutData.Add(paid_);
        return;
    }
    if (!_bigPackageController) return;
    for (const auto& set : _bigPackageController->GetAvailableBigDailyReward())
        _chestInOutData.Add(set);
}

void DailyRewardBigRewardClaimController::StartChestInOut() {
    SetConsumableData();
    const int index = _dailyRewardBigRewardUIManager
                          ? _dailyRewardBigRewardUIManager->GetCurrentBigRewardChestIndex()
                          : 0;
    engine::Transform* start = nullptr;
    if (_dailyRewardBigRewardUIManager) {
        const auto& chests = _dailyRewardBigRewardUIManager->GetDailyBigRewardList();
        // The cast turns a negative index into a huge one, so -1 fails this check just like an
        // index past the end, and start stays null.
        if (static_cast<std::size_t>(index) < chests.size() && chests[index].RewardImage)
            start = chests[index].RewardImage->transform();
    }
    if (_chestScreenReferenceHolder) {
        if (auto* canvas = _chestScreenReferenceHolder->GetComponent<engine::Canvas>())
            canvas->SetSortingLayerName(kSortingLayer);
    }
    auto* flight = _chestInOutControllerReferences.Get();
    if (!flight || !_references) {
        // Nothing to present it with: the paid chest still reaches the bars.
        engine::Debug::LogError(
            "DailyRewardBigRewardClaimController | no chest flight: the chest lands at once");
        if (_references && _references->UIPlayerData)
            Transaction<ConsumableData>(_references->UIPlayerData->ConsumableData())
                .AddThenCommit(_chestInOutData);
        if (_chestScreenReferenceHolder)
            engine::Object::Destroy(_chestScreenReferenceHolder->gameObject());
        return;
    }
    // The chest's start, end, screen and index are set before the sequence is started on the same
    // flight.
    flight->SetChestData(start, _chestEndPosition.Get(), _chestScreenReferenceHolder.Get(), index);
    InOutController<ConsumableData>::EndAction none;
    // Without an icon to start from, the flight begins at this component's own position.
    flight->StartInoutSequence(_chestInOutData, start ? start->position() : transform()->position(),
                               none, _references, "", kLayerOrder);
}

}  // namespace pev
