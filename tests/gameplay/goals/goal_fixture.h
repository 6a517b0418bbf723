/*
 * Stands in for real level data in goal tests: a test fills plain fields and the overrides return
 * them unchanged, so no level asset has to be loaded.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/level/goal_data.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/level/level_item.h"
#include "ui/audio/recording_audio_controller.h"

namespace pev::test {

// The level data the goal manager and the top bar read, set by the test.
class FakeLevelDataProvider : public ILevelDataProviderVared3A {
  public:
    std::int32_t levelNumber = 1;
    std::int32_t levelTime = 90;
    std::vector<GoalData> goals;
    // Mutable because GetLevelItems is const but hands out a non-const reference to this very
    // list.
    mutable std::vector<LevelItem> items;

    std::int32_t LevelNumber() const override { return levelNumber; }
    std::int32_t LevelTime() const override { return levelTime; }
    std::vector<LevelItem>& GetLevelItems() const override { return items; }
    // Derived from the goal list, so the count and the goals agree.
    std::int32_t GetMissionsCount() const override {
        return static_cast<std::int32_t>(goals.size());
    }
    std::vector<GoalData> GetLevelGoals() const override { return goals; }
};

}  // namespace pev::test
