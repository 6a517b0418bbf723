/*
 * Keeps rewards in a value list and finds them through pairs of key and position, searched one by
 * one in the order the keys were first added. Saving writes both lists anew in pair order; loading
 * goes the other way, so lookups after a read need OnAfterDeserialize to have run.
 */
#include "meta/rewards/meta_reward_data.h"

#include <algorithm>

namespace pev {

// The pointer leads into valueData, so it must not be held across a Set that appends or across a
// save.
const ConsumableData* RewardDict::Find(const std::string& key) const {
    for (const auto& [k, position] : _pairs) {
        if (k == key) return &valueData[position];
    }
    return nullptr;
}

std::vector<std::string> RewardDict::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_pairs.size());
    for (const auto& pair : _pairs) keys.push_back(pair.first);
    return keys;
}

void RewardDict::Set(const std::string& key, ConsumableData value) {
    for (auto& [k, position] : _pairs) {
        if (k == key) {
            valueData[position] = std::move(value);
            return;
        }
    }
    valueData.push_back(std::move(value));
    keyData.push_back(key);
    _pairs.emplace_back(key, valueData.size() - 1);
}

void RewardDict::OnBeforeSerialize() {
    std::vector<std::string> keys;
    std::vector<ConsumableData> values;
    for (const auto& [k, position] : _pairs) {
        keys.push_back(k);
        values.push_back(valueData[position].Copy());
    }
    keyData = std::move(keys);
    valueData = std::move(values);
    // Values have moved, so positions must follow: keys a, b, a load as a at 2 and b at 1, and
    // become 0 and 1 here.
    for (std::size_t i = 0; i < _pairs.size(); ++i) _pairs[i].second = i;
}

void RewardDict::OnAfterDeserialize() {
    _pairs.clear();
    const std::size_t count = std::min(keyData.size(), valueData.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto it = std::find_if(_pairs.begin(), _pairs.end(),
                               [&](const auto& pair) { return pair.first == keyData[i]; });
        if (it != _pairs.end()) {
            it->second = i;
        } else {
            _pairs.emplace_back(keyData[i], i);
        }
    }
}

}  // namespace pev
