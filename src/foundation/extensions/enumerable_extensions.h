#pragma once

#include <type_traits>
#include <unordered_set>

namespace pev {

// Operations on sequences: anything a range-for can walk once, in order.
struct EnumerableExtensions {
    // True as soon as an item equal to an earlier one is met (the walk stops there); false
    // after a full pass without a repeat. Builds a temporary hash set of the items.
    template <class Sequence>
    static bool ContainsDuplicates(const Sequence& items) {
        using Item = std::remove_cvref_t<decltype(*std::begin(items))>;
        std::unordered_set<Item> seen;
        for (const auto& item : items) {
            if (!seen.insert(item).second) return true;
        }
        return false;
    }

    // The sequence itself, or an empty one for null.
    template <class Sequence>
    static const Sequence& EmptyIfNull(const Sequence* items) {
        static const Sequence empty{};
        return items ? *items : empty;
    }
};

}  // namespace pev
