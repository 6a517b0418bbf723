#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"

namespace pev {

// The reward of each step, keyed "{room}.{step}". Stored as two parallel lists,
// "keyData" and "valueData"; after a read the pairs are rebuilt up to the shorter list, a
// repeated key keeping its first place and its last value.
class RewardDict {
  public:
    RewardDict() = default;
    RewardDict(RewardDict&&) = default;
    RewardDict& operator=(RewardDict&&) = default;

    bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
    // The reward of the key, or null.
    const ConsumableData* Find(const std::string& key) const;
    // In dictionary order.
    std::vector<std::string> Keys() const;
    std::size_t Count() const { return _pairs.size(); }

    // Adds or replaces a pair (the lists follow at the next write).
    void Set(const std::string& key, ConsumableData value);

    void OnBeforeSerialize();
    void OnAfterDeserialize();

  private:
    // Key and position of its value in valueData.
    std::vector<std::pair<std::string, std::size_t>> _pairs;
    std::vector<std::string> keyData;
    std::vector<ConsumableData> valueData;

  public:
    PEV_JSON_FIELDS(RewardDict, keyData, valueData)
};

// The "MetaReward" service data: the rewards paid part-way through a room.
class MetaRewardData : public IHasVersion {
  public:
    int Version() const override { return _version; }

    std::int32_t _version = 0;
    pev::RewardDict RewardDict;

    PEV_JSON_FIELDS(MetaRewardData, _version, RewardDict)
};

}  // namespace pev
