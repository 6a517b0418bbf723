#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/base/json_fields.h"

namespace pev::json {

// The stored form of a dictionary: two parallel lists, {"keyData":[...],"valueData":[...]}.
// A dictionary type keeps one of these as its serialised state, refreshes it from its pairs in
// OnBeforeSerialize and rebuilds its pairs with ForEachPair in OnAfterDeserialize.
template <class K, class V>
struct KeyValueLists {
    std::vector<K> keyData;
    std::vector<V> valueData;

    // Fills both lists from a range of pairs (anything whose elements have first and second),
    // in the range's order.
    template <class PairRange>
    void Assign(const PairRange& pairs) {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : pairs) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // Calls fn(key, value) for index 0, 1, ... up to the shorter list, so keys without a value
    // (or values without a key) are ignored, as a hand-edited or older file may have them.
    template <class Fn>
    void ForEachPair(Fn&& fn) const {
        const std::size_t count =
            keyData.size() < valueData.size() ? keyData.size() : valueData.size();
        for (std::size_t i = 0; i < count; ++i) fn(keyData[i], valueData[i]);
    }

    bool operator==(const KeyValueLists&) const = default;

    PEV_JSON_FIELDS(KeyValueLists, keyData, valueData)
};

// A value pair stored as {"Item1":...,"Item2":...}. std::pair has the same form; this type is
// for code that reads better with the stored names.
template <class A, class B>
struct ValuePair {
    A Item1{};
    B Item2{};

    bool operator==(const ValuePair&) const = default;

    PEV_JSON_FIELDS(ValuePair, Item1, Item2)
};

}  // namespace pev::json
