#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/extensions/standard_errors.h"
#include "platform/base/json_fields.h"

namespace pev {

// A closed interval of 1-based level numbers, validated whenever one is made: no range with
// an end below 1 or a maximum below its minimum can exist. A value type, never changed in
// place; `WithMinLevel` and `WithMaxLevel` make new ones.
class LevelRange {
  public:
    // The maximum lies below the minimum. An out-of-range error for "maxLevel".
    class MaxLevelLessThanMinLevelException : public ArgumentOutOfRangeError {
      public:
        static constexpr const char* ExceptionMessageFormat =
            "maxLevel ({1}) cannot be less than minLevel ({0}).";
        MaxLevelLessThanMinLevelException(int minLevel, int maxLevel);
    };

    // Walks a range level by level: MoveNext before the first Current, as a C# enumerator.
    class Enumerator;

    // A forward iterator for range-for over the levels in ascending order.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        Iterator() = default;
        explicit Iterator(long long level) : level_(level) {}
        int operator*() const { return static_cast<int>(level_); }
        Iterator& operator++() {
            ++level_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++level_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.level_ == b.level_;
        }

      private:
        // Wide, so the end of a range that ends at the largest int is still one past it.
        long long level_ = 0;
    };

    static constexpr const char* kLessThanOneFormat = "{0} ({1}) cannot be less than 1.";
    static constexpr const char* kLevelLessThanOneFormat = "level ({0}) cannot be less than 1.";
    static constexpr const char* kNoDelimiter =
        "The given input contains no instances of the specified delimiter.";
    static constexpr const char* kMultipleDelimiters =
        "The given input contains multiple instances of the specified delimiter.";
    static constexpr const char* kIndexOutOfRangeFormat = "Index ({0}) out of range [0, {1}]";
    static constexpr const char* kNotANumberFormat =
        "The input string '{0}' was not in a correct format.";

    // The single level 1: the smallest valid range, so containers and serialised models
    // that need a starting value never hold an invalid one.
    LevelRange() = default;
    // Throws ArgumentOutOfRangeError for an end below 1 (minimum first) and then
    // MaxLevelLessThanMinLevelException.
    LevelRange(int minLevel, int maxLevel);
    // The bundle of `bundleSize` levels that holds `level`, bundles counted from just after
    // `offset`; a level at or before the offset gets the range 1 to offset. Throws
    // ArgumentOutOfRangeError for a level below 1 and for a bundle size below 1, then
    // validates the result as the constructor above does.
    LevelRange(int level, int bundleSize, int offset);

    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    int Count() const { return maxLevel - minLevel + 1; }

    LevelRange WithMinLevel(int level) const { return LevelRange(level, maxLevel); }
    LevelRange WithMaxLevel(int level) const { return LevelRange(minLevel, level); }

    bool Contains(int n) const { return minLevel <= n && n <= maxLevel; }
    // Whether this range's minimum or its maximum lies within `other`. Not symmetric: a
    // range that holds `other` inside it, with both ends outside, does not intersect it.
    bool Intersects(const LevelRange& other) const {
        return other.Contains(minLevel) || other.Contains(maxLevel);
    }
    void Deconstruct(int& outMinLevel, int& outMaxLevel) const {
        outMinLevel = minLevel;
        outMaxLevel = maxLevel;
    }
    // minLevel + index; throws ArgumentOutOfRangeError outside 0 to Count - 1.
    int operator[](int index) const;

    Enumerator GetEnumerator() const;
    Iterator begin() const { return Iterator(minLevel); }
    Iterator end() const { return Iterator(static_cast<long long>(maxLevel) + 1); }

    bool Equals(const LevelRange& other) const {
        return minLevel == other.minLevel && maxLevel == other.maxLevel;
    }
    friend bool operator==(const LevelRange& a, const LevelRange& b) { return a.Equals(b); }
    // (minLevel * 397) ^ maxLevel, wrapping as 32-bit integers.
    int GetHashCode() const;

    // "5_5".
    std::string ToString() const { return ToString('_'); }
    // The minimum, the delimiter and the maximum, with no spaces.
    std::string ToString(char delimiter) const;

    // The delimiter is the first character that is not an ASCII digit (so a leading minus
    // sign is taken as the delimiter).
    static LevelRange Parse(std::string_view input);
    // Exactly one delimiter, else ArgumentError; each side a decimal integer, else
    // FormatError; then validated.
    static LevelRange Parse(std::string_view input, char delimiter);
    static LevelRange ParseUnderscoreDelimited(std::string_view input) { return Parse(input, '_'); }
    static LevelRange ParseHyphenDelimited(std::string_view input) { return Parse(input, '-'); }

    // The runs of consecutive levels among `levels`, in ascending order. A repeated level
    // ends a run: 3, 3, 4 gives 3_3 and 3_4.
    static std::vector<LevelRange> CreateFrom(std::span<const int> levels);

  private:
    friend struct json::Codec<LevelRange>;
    void Validate() const;

    int minLevel = 1;
    int maxLevel = 1;
};

class LevelRange::Enumerator {
  public:
    explicit Enumerator(const LevelRange& range);
    bool MoveNext();
    int Current() const { return _current; }
    void Reset();

  private:
    LevelRange _range;
    int _current = 0;
    int _index = -1;
};

inline LevelRange::Enumerator LevelRange::GetEnumerator() const {
    return Enumerator(*this);
}

}  // namespace pev

// Saved as {"minLevel": n, "maxLevel": m}. A stored range that does not validate is
// reported as a read warning and the field keeps its value.
template <>
struct pev::json::Codec<pev::LevelRange> {
    static void Write(Json& out, const LevelRange& value);
    static bool Read(const Json& in, LevelRange& value, ReadContext& ctx);
};

template <>
struct std::hash<pev::LevelRange> {
    std::size_t operator()(const pev::LevelRange& range) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(range.GetHashCode()));
    }
};
