#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace pev {

// The range of level numbers the content catalogue holds ("Level_{n}" keys), test levels
// left out. Min and Max are 0 until Refresh runs.
class LevelNumberValidator {
  public:
    static constexpr const char* kNoLocator = "Failed to find a resource locator.";
    static constexpr const char* kParseFailed = "Failed to parse level of ({0})";
    static constexpr const char* kCountMismatch =
        "Expected level count ({0}) doesn't match actual level count ({1}).";
    static constexpr const char* kLevelPrefix = "Level_";
    static inline const std::vector<int> TestLevels{-1, 9999};

    void Refresh();
    bool IsLevelAvailable(int level) const { return Min() <= level && level <= Max(); }
    int GetClampedLevel(int level) const;
    int Min() const { return _min; }
    int Max() const { return _max; }
    const std::set<int>& Levels() const { return _levels; }

    std::set<int> FindLevels() const;
    void FindMinMax(const std::set<int>& levels);
    void ValidateLevelCount() const;

  private:
    std::set<int> _levels;
    int _min = 0;
    int _max = 0;
};

}  // namespace pev
