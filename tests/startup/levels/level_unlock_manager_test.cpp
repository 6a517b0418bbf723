/*
 * Runs the level unlock manager against a mocked clock and checks how many levels a weekly
 * schedule opens. The manager tests first add a clock, then build a manager from a config through
 * a settled initializer; building it already applies the schedule to the shared core model. Later
 * steps move the mocked time or change the core model and ask the same manager again. The config
 * tests at the end need no manager: they cover equality, the date text and the shipped schedule.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "./settled_unlock_initializer.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/date/date_time_serializer.h"
#include "foundation/models/core_data_model.h"
#include "foundation/network_time/network_time_manager.h"
#include "platform/base/json_fields.h"
#include "platform/base/time_zone.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "startup/levels/level_unlock_manager.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using leveltest::SettledInitializer;

// 2026-03-02 12:00:00 UTC.
const DateTime kNow(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc);

// Starts at 100 levels and adds 20 per full week, so the cap is reached after 20 weeks: 100 + 20 *
// 20 = 500.
LevelUnlockConfig Schedule(const DateTime& localStart, bool disabled = false) {
    LevelUnlockConfig config;
    config.version = 3;
    config.SetInitialDateTime(localStart);
    config.initialLevelCount = 100;
    config.maximumLevelCount = 500;
    config.levelsPerWeek = 20;
    config.disableNewLevelUnlock = disabled;
    return config;
}

class LevelUnlockManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { SyncContextUtil::Initialize(); }

    // Call this before Manager(), because constructing the manager already applies the schedule at
    // the clock's time. The pointer kept in clock does not own the component.
    void AddClock(bool networkTime, const DateTime& now = kNow) {
        clock = engine::GameObject::Create("NetworkTime")
                    ->AddComponent<NetworkTimeManager>(
                        [&](NetworkTimeManager& m) { m.isUsingNetworkTime = networkTime; });
        clock->SetMockUtcNow(now);
    }
    std::shared_ptr<LevelUnlockManager> Manager(const LevelUnlockConfig& config) {
        return std::make_shared<LevelUnlockManager>(std::make_shared<SettledInitializer>(config),
                                                    core);
    }
    // A wall time of the device (no time zone override: UTC).
    static DateTime LocalDaysFromNow(double days) {
        // SpecifyKind changes the label, not the clock reading, so the result is the intended
        // instant only while the zone offset is zero. The UTC+3 test therefore writes its local
        // start out by hand.
        return DateTime::SpecifyKind(kNow + TimeSpan::FromDays(days), DateTimeKind::Local);
    }

    test::EngineWorld world;
    NetworkTimeManager* clock = nullptr;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
};

// The count is the initial levels plus 20 per full week: ten days hold one full week, so 100 + 20
// = 120. A player at 130 is past that and gets the next step, 140. A start 700 days back would
// give 100 + 100 * 20 = 2100 and is cut to 500. Without network time no weeks are counted.
TEST_F(LevelUnlockManagerTest, TheScheduleSetsTheUnlockedLevel) {
    struct Row {
        const char* name;
        int currentLevel;
        int storedUnlocked;
        double startDays;  // relative to now
        bool networkTime;
        bool disabled;
        int unlocked;
    };
    const Row rows[] = {
        {"new save, start 10 days ago", 1, 0, -10, true, false, 120},
        {"the same without network time", 1, 0, -10, false, false, 100},
        {"a start in the future", 1, 0, 3, true, false, 100},
        {"the player beyond the schedule", 130, 0, -10, true, false, 140},
        {"never lowered", 1, 180, -10, true, false, 180},
        {"unlocking disabled", 1, 50, -30, true, true, 50},
        {"capped at the maximum", 1, 0, -7 * 100, true, false, 500},
    };
    for (const Row& row : rows) {
        core = std::make_shared<CoreDataModel>();
        core->SetCurrentLevel(row.currentLevel);
        core->SetUnlockedLevel(row.storedUnlocked);
        AddClock(row.networkTime);
        auto manager = Manager(Schedule(LocalDaysFromNow(row.startDays), row.disabled));
        EXPECT_EQ(core->UnlockedLevel(), row.unlocked) << row.name;
        // With unlocking disabled the manager reports everything as unlocked, even at a stored
        // level of 50.
        EXPECT_EQ(manager->AreAllLevelsUnlocked(), row.disabled || row.unlocked >= 500) << row.name;
        // Each row adds its own clock, so the old one is destroyed and a frame is run before the
        // next row.
        engine::Object::Destroy(clock->gameObject());
        world.RunFrame();
    }
}

TEST_F(LevelUnlockManagerTest, AStoredValueBelowOneIsRepairedWithinTheSameRead) {
    AddClock(false);
    auto config = Schedule(LocalDaysFromNow(-10), true);  // disabled: construction leaves it
    auto manager = Manager(config);
    // Read from the core model directly, since a read through the manager would already repair the
    // 0.
    ASSERT_EQ(core->UnlockedLevel(), 0);
    EXPECT_EQ(manager->UnlockedLevel(), 100);
    EXPECT_EQ(core->UnlockedLevel(), 100);
}

TEST_F(LevelUnlockManagerTest, WeeklyReleaseTimesAndTheLastSecond) {
    const DateTime start = LocalDaysFromNow(-10);
    AddClock(true);
    auto manager = Manager(Schedule(start));
    // The start is 10 days back, so the releases around now fall 3 days ago and 4 days ahead.
    EXPECT_EQ(manager->PreviousUnlock(), (start + TimeSpan::FromDays(7)).ToUniversalTime());
    EXPECT_EQ(manager->NextUnlock(), (start + TimeSpan::FromDays(14)).ToUniversalTime());
    EXPECT_EQ(manager->NextUnlockRemainingTime(), TimeSpan::FromDays(4));
    EXPECT_FALSE(manager->CanUnlockNewLevels());

    // Half a second before the week is over nothing more is reachable yet, but it is due.
    clock->SetMockUtcNow(kNow + TimeSpan::FromDays(4) - TimeSpan::FromMilliseconds(500));
    EXPECT_EQ(manager->GetMaxUnlockableLevel(manager->Config()), 120);
    EXPECT_TRUE(manager->CanUnlockNewLevels());
    // Past the boundary the next level count is reachable.
    clock->SetMockUtcNow(kNow + TimeSpan::FromDays(4) + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(manager->CanUnlockNewLevels());
    EXPECT_EQ(manager->GetMaxUnlockableLevel(manager->Config()), 140);
    manager->UnlockLevels(manager->Config());
    EXPECT_EQ(core->UnlockedLevel(), 140);
    EXPECT_FALSE(manager->AllUnlockedLevelPlayed());
    // Level 141 lies beyond the 140 unlocked levels, so all of those count as played.
    core->SetCurrentLevel(141);
    EXPECT_TRUE(manager->AllUnlockedLevelPlayed());
}

TEST_F(LevelUnlockManagerTest, TheLocalStartIsConvertedToUtcBeforeCountingWeeks) {
    // UTC+3: a local start of day D 12:00 is 09:00 UTC; D+7 10:00 UTC is one week later.
    TimeZoneOverrideScope zone(TimeSpan::FromHours(3));
    const DateTime localStart(2026, 3, 2, 12, 0, 0, DateTimeKind::Local);
    // This is 7 days and 1 hour after the converted start, so one week counts and 100 + 20 = 120.
    // Read as UTC, the start would be only 6 days and 22 hours back and the count would stay at
    // 100.
    AddClock(true, DateTime(2026, 3, 9, 10, 0, 0, DateTimeKind::Utc));
    auto manager = Manager(Schedule(localStart));
    EXPECT_EQ(manager->GetMaxUnlockableLevel(manager->Config()), 120);
    EXPECT_EQ(manager->PreviousUnlock(), DateTime(2026, 3, 9, 9, 0, 0, DateTimeKind::Utc));
    // The next release is March 16 at 09:00 UTC, 6 days and 23 hours after the mocked time.
    EXPECT_EQ(manager->NextUnlockRemainingTime(), TimeSpan(6, 23, 0, 0));
}

TEST_F(LevelUnlockManagerTest, ACurrentLevelPastTheLastStepIsLoggedAndKept) {
    AddClock(true);
    core->SetCurrentLevel(495);
    // The capture has to exist before the manager is built, because the constructor does the
    // search and logs its failure.
    test::LogCapture log;
    Manager(Schedule(LocalDaysFromNow(-10)));
    EXPECT_EQ(core->UnlockedLevel(), 495);
    EXPECT_TRUE(log.Contains("Failed to find unlocked level for 495"));
}

TEST_F(LevelUnlockManagerTest, AnUnreadableStartCountsNoWeeks) {
    AddClock(true);
    auto config = Schedule(LocalDaysFromNow(-10));
    config.initialDateTime = "next tuesday";
    test::LogCapture log;
    auto manager = Manager(config);
    // With no weeks counted the schedule gives just its initial level count, 100 + 0 * 20.
    EXPECT_EQ(core->UnlockedLevel(), 100);
    EXPECT_TRUE(log.Contains("Unreadable start"));
}

TEST(LevelUnlockConfigTest, EqualityIgnoresTheVersionAndTheDateRoundTrips) {
    LevelUnlockConfig a = Schedule(DateTime(2026, 1, 5, 8, 30, 0, DateTimeKind::Local));
    LevelUnlockConfig b = a;
    b.version = a.version + 1;
    EXPECT_EQ(a, b);
    b.levelsPerWeek = 21;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a.InitialDateTime(), DateTime(2026, 1, 5, 8, 30, 0, DateTimeKind::Local));
}

// Reads the real resource. The schedule is capped at maximumLevelCount, so holding that at or
// below the shipped count keeps it from opening missing levels. The start must be readable too, as
// an unreadable one counts no weeks. Change the constant together with the number of shipped
// levels.
TEST(LevelUnlockConfigTest, TheShippedScheduleNeverOpensALevelBeyondTheShippedOnes) {
    // The game ships 50 levels.
    constexpr int kShippedLevels = 50;
    auto text = engine::Resources::LoadText(LevelUnlockConfigInitializer::kResourcesFilePath);
    ASSERT_TRUE(text.has_value());
    LevelUnlockConfig shipped;
    ASSERT_TRUE(json::DeserializeInto(*text, shipped));
    EXPECT_GT(shipped.Version(), 0);
    EXPECT_LE(shipped.maximumLevelCount, kShippedLevels);
    EXPECT_GE(shipped.initialLevelCount, 1);
    EXPECT_LE(shipped.initialLevelCount, shipped.maximumLevelCount);
    EXPECT_NO_THROW(shipped.InitialDateTime());
}

}  // namespace
}  // namespace pev
