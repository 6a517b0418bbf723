/*
 * Looks up step rewards in a read-only data set and pays them into the player's consumables. The
 * overloads taking a room and a step build the text key and forward to the string versions.
 * GiveReward commits a transaction first and tells subscribers only after it succeeds, while the
 * two per-room queries scan all keys for the room's prefix.
 */
#include "meta/rewards/meta_reward_controller.h"

#include <charconv>

#include "foundation/player_data/transaction.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

// The static object lives until program end, so the constructor can point to it through a
// shared_ptr that owns nothing and deletes nothing.
const MetaRewardData& EmptyData() {
    static const MetaRewardData empty;
    return empty;
}

}  // namespace

MetaRewardController::MetaRewardController(
    std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<MetaRewardInitializer> metaRewardInitializer)
    : _playerData(std::move(playerData)), _metaRewardInitializer(std::move(metaRewardInitializer)) {
    if (_metaRewardInitializer) _metaRewardData = _metaRewardInitializer->CurrentData();
    // Without a data set there is no reward, rather than a crash at the first question.
    if (!_metaRewardData)
        _metaRewardData =
            std::shared_ptr<const MetaRewardData>(std::shared_ptr<void>(), &EmptyData());
}

std::string MetaRewardController::Key(std::int32_t conceptIndex, std::int32_t questIndex) {
    return Format(kKeyFormat, conceptIndex, questIndex);
}

bool MetaRewardController::IsRewardExist(const std::string& key) const {
    return _metaRewardData->RewardDict.ContainsKey(key);
}

bool MetaRewardController::IsRewardExist(std::int32_t conceptIndex, std::int32_t questIndex) const {
    return IsRewardExist(Key(conceptIndex, questIndex));
}

std::pair<bool, ConsumableData> MetaRewardController::GetRewardIfExist(
    const std::string& key) const {
    const ConsumableData* reward = _metaRewardData->RewardDict.Find(key);
    if (!reward) return {false, ConsumableData()};
    // A copy, so the caller can change the result without touching the shared data set.
    return {true, reward->Copy()};
}

std::pair<bool, ConsumableData> MetaRewardController::GetRewardIfExist(
    std::int32_t conceptIndex, std::int32_t questIndex) const {
    return GetRewardIfExist(Key(conceptIndex, questIndex));
}

bool MetaRewardController::GiveReward(const std::string& key) {
    const ConsumableData* reward = _metaRewardData->RewardDict.Find(key);
    if (!reward) return false;
    // The commit comes before the event, so handlers see the reward already added; a failed commit
    // returns false and raises no event.
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(*reward)) {
        engine::Debug::Log(kTransactionFailed);
        return false;
    }
    if (!onGiveReward_.Empty()) onGiveReward_.Invoke(kSource, *reward, EventListsData{});
    engine::Debug::Log(kTransactionSuccessful);
    return true;
}

bool MetaRewardController::GiveReward(std::int32_t conceptIndex, std::int32_t questIndex) {
    return GiveReward(Key(conceptIndex, questIndex));
}

// The prefix includes the dot, so room 1 matches 1.3 but not 12.3. Keys with a non-numeric step
// count too, so the result can exceed the length of GetRewardIndexListForConcept.
int MetaRewardController::GetRewardCountForConcept(std::int32_t conceptIndex) const {
    const std::string prefix = Format(kPrefixFormat, conceptIndex);
    int count = 0;
    for (const std::string& key : _metaRewardData->RewardDict.Keys())
        if (key.rfind(prefix, 0) == 0) ++count;
    return count;
}

std::vector<int> MetaRewardController::GetRewardIndexListForConcept(
    std::int32_t conceptIndex) const {
    const std::string prefix = Format(kPrefixFormat, conceptIndex);
    std::vector<int> steps;
    for (const std::string& key : _metaRewardData->RewardDict.Keys()) {
        if (key.rfind(prefix, 0) != 0) continue;
        const char* begin = key.data() + prefix.size();
        const char* end = key.data() + key.size();
        int step = 0;
        const auto [ptr, error] = std::from_chars(begin, end, step);
        // The whole rest of the key must be a number that fits an int: for room 1, 1.3 gives 3,
        // while 1.3a and 1. are skipped.
        if (error != std::errc() || ptr != end || begin == end) continue;
        steps.push_back(step);
    }
    return steps;
}

}  // namespace pev
