/*
 * Builds, parses, walks and serialises closed level ranges. Parsing, the grouping of levels into
 * runs and JSON reading all make their ranges through the validating constructors, so the rules on
 * the ends are kept in one place. Bundle arithmetic is done in 64 bits and wrapped to 32, and a
 * wrapped end below 1 is then refused by the same validation.
 */
#include "foundation/level_range/level_range.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "foundation/extensions/int_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/base/number_text.h"

namespace pev {

namespace {

// 32-bit two's complement wrap-around, as the level arithmetic is defined on 32-bit ints.
int Wrap(std::int64_t value) {
    // Keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

void RequireAtLeastOne(const char* paramName, int value) {
    if (value >= 1) return;
    throw ArgumentOutOfRangeError(paramName, std::to_string(value),
                                  Format(LevelRange::kLessThanOneFormat, paramName, value));
}

int ParsePart(std::string_view part) {
    const std::optional<std::int32_t> value = ParseInt32(part);
    if (!value) throw FormatError(Format(LevelRange::kNotANumberFormat, part));
    return *value;
}

}  // namespace

LevelRange::MaxLevelLessThanMinLevelException::MaxLevelLessThanMinLevelException(int minLevel,
                                                                                 int maxLevel)
    : ArgumentOutOfRangeError("maxLevel", std::to_string(maxLevel),
                              Format(ExceptionMessageFormat, minLevel, maxLevel)) {}

LevelRange::Enumerator::Enumerator(const LevelRange& range) : _range(range) {}

// The index starts at -1, so the first call moves to the minimum. After the last level it returns
// false and leaves Current on that level.
bool LevelRange::Enumerator::MoveNext() {
    if (_index + 1 >= _range.Count()) return false;
    ++_index;
    _current = _range[_index];
    return true;
}

// Current reads 0, which is no valid level, until MoveNext is called again.
void LevelRange::Enumerator::Reset() {
    _index = -1;
    _current = 0;
}

LevelRange::LevelRange(int minLevel, int maxLevel) : minLevel(minLevel), maxLevel(maxLevel) {
    Validate();
}

LevelRange::LevelRange(int level, int bundleSize, int offset) {
    if (level < 1) {
        throw ArgumentOutOfRangeError("level", std::to_string(level),
                                      Format(kLevelLessThanOneFormat, level));
    }
    // A size of 0 or less has no bundles to count; refuse it rather than build a range
    // from a meaningless multiple.
    RequireAtLeastOne("bundleSize", bundleSize);
    // With level 7, size 5 and offset 3, the distance 4 is rounded up to 5, so the maximum is 8
    // and the minimum 4.
    if (offset < level) {
        const int k =
            IntExtensions::ToNextMultipleOf(Wrap(std::int64_t{level} - offset), bundleSize);
        maxLevel = Wrap(std::int64_t{offset} + k);
        minLevel = Wrap(std::int64_t{maxLevel} - bundleSize + 1);
    } else {
        // Level 2 with offset 3 gives 1 to 3, whatever the bundle size.
        minLevel = 1;
        maxLevel = offset;
    }
    // Still needed after the checks above: level 1, size 5 and offset -3 give -2 to 2, which is
    // refused here.
    Validate();
}

void LevelRange::Validate() const {
    RequireAtLeastOne("minLevel", minLevel);
    RequireAtLeastOne("maxLevel", maxLevel);
    if (maxLevel < minLevel) throw MaxLevelLessThanMinLevelException(minLevel, maxLevel);
}

int LevelRange::operator[](int index) const {
    // Both ends are at least 1, so this difference cannot overflow.
    const int last = maxLevel - minLevel;
    if (index < 0 || index > last) {
        throw ArgumentOutOfRangeError("index", std::to_string(index),
                                      Format(kIndexOutOfRangeFormat, index, last));
    }
    return minLevel + index;
}

int LevelRange::GetHashCode() const {
    // For 2_3 this is 794 ^ 3, which is 793. The product is widened first because a signed
    // overflow would be undefined.
    return Wrap(std::int64_t{minLevel} * 397) ^ maxLevel;
}

std::string LevelRange::ToString(char delimiter) const {
    return std::to_string(minLevel) + delimiter + std::to_string(maxLevel);
}

LevelRange LevelRange::Parse(std::string_view input) {
    // "12-15" yields '-'. "5 - 7" yields the space, which occurs twice, so the other overload
    // refuses it.
    const auto delimiter =
        std::find_if(input.begin(), input.end(), [](char c) { return c < '0' || c > '9'; });
    if (delimiter == input.end()) throw ArgumentError(kNoDelimiter, "input");
    return Parse(input, *delimiter);
}

LevelRange LevelRange::Parse(std::string_view input, char delimiter) {
    const auto count = std::count(input.begin(), input.end(), delimiter);
    if (count == 0) throw ArgumentError(kNoDelimiter, "input");
    if (count > 1) throw ArgumentError(kMultipleDelimiters, "input");
    // With exactly one delimiter, both substrings are in bounds; either may be empty when the
    // delimiter stands at an end.
    const std::size_t at = input.find(delimiter);
    return LevelRange(ParsePart(input.substr(0, at)), ParsePart(input.substr(at + 1)));
}

std::vector<LevelRange> LevelRange::CreateFrom(std::span<const int> levels) {
    std::vector<LevelRange> runs;
    if (levels.empty()) return runs;
    if (levels.size() == 1) {
        runs.emplace_back(levels.front(), levels.front());
        return runs;
    }
    // Sorts a copy, so the caller's levels keep their order.
    std::vector<int> sorted(levels.begin(), levels.end());
    std::sort(sorted.begin(), sorted.end());
    int runStart = sorted.front();
    // Levels 5, 1, 2 are sorted to 1, 2, 5. The step of 3 before 5 closes 1_2, and the last pass
    // closes 5_5. A level below 1 makes the range constructor throw.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // Widened so that far-apart levels cannot overflow the difference.
        if (std::int64_t{sorted[i]} - sorted[i - 1] != 1) {
            runs.emplace_back(runStart, sorted[i - 1]);
            runStart = sorted[i];
        }
        // Must follow the gap check: when the last level stands alone, the run before it is closed
        // first and runStart already points at the last level.
        if (i == sorted.size() - 1) runs.emplace_back(runStart, sorted[i]);
    }
    return runs;
}

}  // namespace pev

void pev::json::Codec<pev::LevelRange>::Write(Json& out, const LevelRange& value) {
    out = Json::object();
    out["minLevel"] = value.minLevel;
    out["maxLevel"] = value.maxLevel;
}

bool pev::json::Codec<pev::LevelRange>::Read(const Json& in, LevelRange& value, ReadContext& ctx) {
    if (!in.is_object()) return detail::WrongKind(in, "an object", ctx);
    // Works on copies, so a failed read leaves the value untouched. A missing key keeps the
    // present end: {"maxLevel": 9} read over 2_4 gives 2_9.
    int minLevel = value.minLevel;
    int maxLevel = value.maxLevel;
    for (auto [key, target] :
         {std::pair{"minLevel", &minLevel}, std::pair{"maxLevel", &maxLevel}}) {
        const auto it = in.find(key);
        if (it == in.end()) continue;
        ctx.PushKey(key);
        const bool read = detail::ReadInteger(*it, *target, ctx);
        // Popped before the result is tested, so a failed read does not leave the key on the
        // context.
        ctx.Pop();
        if (!read) return false;
    }
    // The handler also catches the maximum-below-minimum error, which derives from the caught
    // type.
    try {
        value = LevelRange(minLevel, maxLevel);
        return true;
    } catch (const ArgumentOutOfRangeError& e) {
        ctx.Warn(std::string("invalid level range: ") + e.what() + "; the field keeps its value");
        return false;
    }
}
