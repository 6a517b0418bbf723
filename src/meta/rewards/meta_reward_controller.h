#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/models/player_data.h"
#include "meta/rewards/meta_reward_data.h"
#include "meta/rewards/meta_reward_initializer.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// The rewards paid part-way through a room, keyed "{room}.{step}" where the step is the
// number of the room's quests decorated so far. The data set is read once, at creation; a
// newer remote copy is used from the next start. GiveReward pays on every call: paying a
// step once is the callers' part.
class MetaRewardController : public di::IDisposable {
  public:
    static constexpr const char* kKeyFormat = "{0}.{1}";
    static constexpr const char* kPrefixFormat = "{0}.";
    static constexpr const char* kSource = "meta_reward";
    static constexpr const char* kTransactionFailed =
        "MetaRewardController (GiveReward) | Transaction failed.";
    static constexpr const char* kTransactionSuccessful =
        "MetaRewardController (GiveReward) | Transaction successful.";

    using GiveRewardHandler =
        std::function<void(const std::string&, const ConsumableData&, const EventListsData&)>;

    PEV_INJECT(MetaRewardController, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<MetaRewardInitializer> metaRewardInitializer);

    static std::string Key(std::int32_t conceptIndex, std::int32_t questIndex);

    bool IsRewardExist(const std::string& key) const;
    bool IsRewardExist(std::int32_t conceptIndex, std::int32_t questIndex) const;
    // (found, reward); the reward is a copy, empty when not found.
    std::pair<bool, ConsumableData> GetRewardIfExist(const std::string& key) const;
    std::pair<bool, ConsumableData> GetRewardIfExist(std::int32_t conceptIndex,
                                                     std::int32_t questIndex) const;
    bool GiveReward(const std::string& key);
    bool GiveReward(std::int32_t conceptIndex, std::int32_t questIndex);
    int GetRewardCountForConcept(std::int32_t conceptIndex) const;
    // The steps of the room's keys in dictionary order; a key whose step is not a whole
    // number is skipped.
    std::vector<int> GetRewardIndexListForConcept(std::int32_t conceptIndex) const;

    const MetaRewardData& Data() const { return *_metaRewardData; }
    [[nodiscard]] Subscription OnGiveReward(GiveRewardHandler handler) {
        return onGiveReward_.Subscribe(std::move(handler));
    }
    bool HasGiveRewardSubscribers() const { return !onGiveReward_.Empty(); }

    void Dispose() override {}

  private:
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<MetaRewardInitializer> _metaRewardInitializer;
    std::shared_ptr<const MetaRewardData> _metaRewardData;
    Event<const std::string&, const ConsumableData&, const EventListsData&> onGiveReward_;
};

}  // namespace pev
