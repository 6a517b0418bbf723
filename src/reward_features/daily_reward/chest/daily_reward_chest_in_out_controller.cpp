/*
 * Drops a streak chest onto its screen, then leaves the tap and the burst to the base class.
 * SetChestData has to run first, because Sequence reads the index, marks and holder it stores.
 * Sequence either updates the display at once when no chest can be shown, or has
 * StartChestSequence make the clone and DropChest tween it to the end mark. The flight number
 * taken at the start travels with the drop and comes back in OnChestLanded.
 */
#include "reward_features/daily_reward/chest/daily_reward_chest_in_out_controller.h"

#include <string>
#include <utility>

#include "foundation/extensions/string_extensions.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace pev {
namespace {

// Finishes at once: the drop runs on the tween and its completion callback, so the routine has
// nothing to wait for.
engine::Routine DailyChestKeyFramesDrive() {
    co_return;
}

}  // namespace

void DailyRewardChestInOutController::SetChestData(engine::Transform* start, engine::Transform* end,
                                                   ChestScreenReferenceHolder* holder,
                                                   std::int32_t chestIndex) {
    _chestStartTransform = engine::Ref<engine::Transform>(start);
    _chestEndTransform = engine::Ref<engine::Transform>(end);
    _chestScreenReferenceHolder = engine::Ref<ChestScreenReferenceHolder>(holder);
    _chestIndex = chestIndex;
}

engine::Routine DailyRewardChestInOutController::Sequence(ConsumableData data,
                                                          engine::Vector3 startPosition,
                                                          EndAction onEnded) {
    const std::uint64_t flight = NewFlight();
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With two
    // templates, indices 0 and 1 pass and 2 fails; the last test turns down an empty slot.
    const bool known = _chestIndex >= 0 &&
                       static_cast<std::size_t>(_chestIndex) < chestObjectPrefabs.size() &&
                       chestObjectPrefabs[static_cast<std::size_t>(_chestIndex)];
    if (!known || !_chestScreenReferenceHolder) {
        // Nothing could take the tap: the chest, already paid, reaches the bars at once.
        engine::Debug::LogError(StringExtensions::Format(kNoChest, _chestIndex));
        UpdateUIData(data, DisplayCopy());
        if (_chestScreenReferenceHolder)
            engine::Object::Destroy(_chestScreenReferenceHolder->gameObject());
        if (onEnded) onEnded();
        return DailyChestKeyFramesDrive();
    }
    // A start mark overrides the position the caller passed in.
    if (_chestStartTransform) startPosition = _chestStartTransform->position();
    StartChestSequence(std::move(data), std::move(onEnded), flight,
                       chestObjectPrefabs[static_cast<std::size_t>(_chestIndex)].Get(), false);
    if (_chestClone) {
        _chestClone->transform()->SetLocalScale(kStartScale);
        _chestClone->transform()->SetPosition(startPosition);
        DropChest(flight);
    }
    return DailyChestKeyFramesDrive();
}

void DailyRewardChestInOutController::DropChest(std::uint64_t flight) {
    engine::Transform* chest = _chestClone->transform();
    // The clone already stands at the start position, so without an end mark it jumps in place.
    const engine::Vector3 end =
        _chestEndTransform ? _chestEndTransform->position() : chest->position();
    drop_.Kill();
    drop_ = tween::CreateSequence();
    drop_.Append(tween::Scale(chest, kLandedScale, kGrowDuration));
    // Join runs the jump alongside the growth, so the sequence lasts as long as the longer of the
    // two: one second with the default durations.
    drop_.Join(tween::Jump(chest, end, chestJumpPower, 1, chestJumpDuration));
    // An empty curve would hold the chest at its start.
    if (_chestAnimationCurve.length() >= 2) drop_.SetEase(_chestAnimationCurve);
    drop_.OnComplete([this, flight] { OnChestLanded(flight); });
}

void DailyRewardChestInOutController::KillSequence(pev::CoroutineRunner* coroutineRunner) {
    // drop_ is private to this class, so the base call alone could not stop it.
    drop_.Kill();
    ChestInOutController::KillSequence(coroutineRunner);
}

}  // namespace pev
