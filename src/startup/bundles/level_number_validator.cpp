/*
 * Collects the level numbers found in the content catalogue and derives their range and a check
 * for gaps. Refresh runs the steps in a fixed order, because the count check compares the stored
 * set with the minimum and maximum taken from it. Problems are logged and do not stop the refresh.
 */
#include "startup/bundles/level_number_validator.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/base/composite_format.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/debug.h"

namespace pev {

void LevelNumberValidator::Refresh() {
    _levels = FindLevels();
    FindMinMax(_levels);
    ValidateLevelCount();
}

// Only the ends of the range matter: with levels 1 to 250, 0 becomes 1 and 300 becomes 250, while
// a number missing in between is returned unchanged.
int LevelNumberValidator::GetClampedLevel(int level) const {
    return std::max(Min(), std::min(level, Max()));
}

std::set<int> LevelNumberValidator::FindLevels() const {
    std::set<int> levels;
    auto system = content::IContentSystem::Instance();
    const auto locators = system ? system->ResourceLocators()
                                 : std::vector<std::shared_ptr<content::ResourceLocator>>{};
    if (locators.empty()) {
        engine::Debug::LogError(kNoLocator);
        return levels;
    }
    const std::string prefix = kLevelPrefix;
    for (const auto& locator : locators) {
        if (!locator) continue;
        for (const std::string& key : locator->Keys()) {
            if (key.rfind(prefix, 0) != 0) continue;
            const char* begin = key.data() + prefix.size();
            const char* end = key.data() + key.size();
            int value = 0;
            const auto [ptr, error] = std::from_chars(begin, end, value);
            // The whole rest of the key must be a number: "Level_12" gives 12, while "Level_12a"
            // stops early and "Level_" has no digits, so both are logged and skipped. A minus sign
            // is accepted, so "Level_-1" parses.
            if (error != std::errc() || ptr != end || begin == end) {
                engine::Debug::LogError(Format(kParseFailed, key));
                continue;
            }
            levels.insert(value);
        }
    }
    // Test levels must go before the range is taken, since 9999 would otherwise become the maximum
    // and upset the expected count.
    for (int test : TestLevels) levels.erase(test);
    return levels;
}

void LevelNumberValidator::FindMinMax(const std::set<int>& levels) {
    // For an empty set these values leave the minimum above the maximum, so IsLevelAvailable is
    // false for every level.
    _min = std::numeric_limits<int>::max();
    _max = std::numeric_limits<int>::min();
    if (levels.empty()) return;
    _min = *levels.begin();
    _max = *levels.rbegin();
}

// Detects gaps by comparing the width of the range with the size of the set: levels 1, 2 and 4
// give 4 expected against 3 actual.
void LevelNumberValidator::ValidateLevelCount() const {
    // 32-bit count as written, computed in 64 bits so that the empty set's start values
    // (Max - Min + 1 wraps to 2) never overflow a signed int.
    const auto wide = static_cast<std::int64_t>(_max) - static_cast<std::int64_t>(_min) + 1;
    const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
    const auto actual = static_cast<std::int64_t>(_levels.size());
    if (expected != actual) {
        engine::Debug::LogException(std::runtime_error(Format(kCountMismatch, expected, actual)));
    }
}

}  // namespace pev
