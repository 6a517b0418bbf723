#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/extensions/standard_errors.h"
#include "platform/base/composite_format.h"
#include "platform/base/random.h"

namespace pev {

namespace detail {

// The list operations read and write through checked indices: an index outside the list is
// an error, never a silent read past the end.
inline void CheckListIndex(std::ptrdiff_t index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range("Index " + std::to_string(index) +
                                " was out of range. Must be non-negative and less than the size "
                                "of the collection (" +
                                std::to_string(count) + "). (Parameter 'index')");
    }
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The text form of one item: a null pointer or an empty optional is the empty text.
template <class T>
std::string ItemText(const T& item) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
        return std::string(item);
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return item ? std::string(item) : std::string();
    } else if constexpr (IsOptional<V>::value) {
        return item ? ItemText(*item) : std::string();
    } else if constexpr (requires {
                             item == nullptr;
                             *item;
                         }) {
        return item == nullptr ? std::string() : ItemText(*item);
    } else {
        return Format(Culture::Current(), "{0}", item);
    }
}

}  // namespace detail

// Operations on mutable lists (std::vector and alike: size, operator[], erase, push_back) and
// read-only lists (size and operator[]).
struct ListExtensions {
    // Appends the item and hands the same item back.
    template <class List, class T>
    static T AddWithReturn(List& list, T item) {
        list.push_back(item);
        return item;
    }

    // Index of the first item the predicate accepts, scanning up from 0; -1 when none does.
    template <class List, class Predicate>
    static int IndexOf(const List& list, Predicate&& predicate) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (predicate(list[i])) return static_cast<int>(i);
        }
        return -1;
    }

    // The same, handing `parameter` to every predicate call.
    template <class List, class Predicate, class P>
    static int IndexOf(const List& list, Predicate&& predicate, const P& parameter) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (predicate(list[i], parameter)) return static_cast<int>(i);
        }
        return -1;
    }

    template <class List>
    static bool IsEmpty(const List& list) {
        return list.size() == 0;
    }

    template <class List>
    static const List& UseIfEmpty(const List& list, const List& fallback) {
        return list.size() == 0 ? fallback : list;
    }

    // One element at an index drawn from the game's shared generator in [0, count). Each call
    // draws afresh (with replacement). An empty list fails with std::out_of_range.
    template <class List>
    static auto& Random(List& list) {
        const int index = ::pev::Random::Range(0, static_cast<int>(list.size()));
        detail::CheckListIndex(index, list.size());
        return list[static_cast<std::size_t>(index)];
    }

    template <class List>
    static const auto& RandomElement(const List& list) {
        const int index = ::pev::Random::Range(0, static_cast<int>(list.size()));
        detail::CheckListIndex(index, list.size());
        return list[static_cast<std::size_t>(index)];
    }

    // Removes the element at count - 1; an empty list fails with std::out_of_range.
    template <class List>
    static void RemoveLast(List& list) {
        const auto last = static_cast<std::ptrdiff_t>(list.size()) - 1;
        detail::CheckListIndex(last, list.size());
        list.erase(list.begin() + last);
    }

    // For each item, in order, removes the first element equal to it, if any.
    template <class List, class Sequence>
    static void RemoveRange(List& list, const Sequence& items) {
        for (const auto& item : items) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it == item) {
                    list.erase(it);
                    break;
                }
            }
        }
    }

    // A null sequence removes nothing.
    template <class List, class Sequence>
    static void RemoveRange(List& list, const Sequence* items) {
        if (items) RemoveRange(list, *items);
    }

    // Fisher-Yates from the end: while n > 1, k = rng(0, n) (upper bound excluded), n -= 1,
    // swap the elements at n and k. A list of c >= 2 elements calls rng c - 1 times with the
    // upper bounds c, c - 1, ..., 2, so a replayed generator gives the same permutation; a
    // shorter list never calls it. A null rng fails (parameter "rng") before anything moves.
    template <class List>
    static void Shuffle(List& list, const std::function<int(int, int)>& rng) {
        if (!rng) throw ArgumentNullException("rng");
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = rng(0, n);
            --n;
            detail::CheckListIndex(k, list.size());
            SwapElements(list, n, k);
        }
    }

    // The same, drawing with the generator's Next(min, max). A null generator fails
    // (parameter "random").
    template <class List>
    static void Shuffle(List& list, RandomGenerator* random) {
        if (!random) throw ArgumentNullException("random");
        Shuffle(list, [random](int min, int max) { return random->Next(min, max); });
    }

    template <class List>
    static void Shuffle(List& list, RandomGenerator& random) {
        Shuffle(list, &random);
    }

    template <class List>
    static void SwapElements(List& list, int i, int j) {
        detail::CheckListIndex(i, list.size());
        detail::CheckListIndex(j, list.size());
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }

    // With RemoveLast this takes any element out of a pool in constant time (the former last
    // element takes its place).
    template <class List>
    static void SwapWithLast(List& list, int i) {
        const auto last = static_cast<std::ptrdiff_t>(list.size()) - 1;
        detail::CheckListIndex(last, list.size());
        SwapElements(list, i, static_cast<int>(last));
    }

    // "[1, 2, 3]"; an empty sequence gives "[]"; a null item shows as the empty text.
    template <class Sequence>
    static std::string ToPrettyString(const Sequence& items) {
        std::string out = "[";
        bool first = true;
        for (const auto& item : items) {
            if (!first) out += ", ";
            out += detail::ItemText(item);
            first = false;
        }
        out += "]";
        return out;
    }

    // A null sequence is an argument error, as the joining step reports it.
    template <class Sequence>
    static std::string ToPrettyString(const Sequence* items) {
        if (!items) throw ArgumentNullException("values");
        return ToPrettyString(*items);
    }
};

}  // namespace pev
