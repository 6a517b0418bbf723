// The daily event in the composed level scene with the shipped loop template: event items
// spawn with the open event's kind, a won level adds the collected ones to the saved
// progress, a lost one keeps it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/daily_event_data_model.h"
#include "gameplay/board/daily_event_item.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/daily_event_gameplay_provider.h"
#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/win/win_result_ticks.h"

namespace pev {
namespace {

// The shipped schedule runs "redColor" on 2026-01-05 and 2026-01-08, a blank day on the 11th;
// the clock is set before the project context reads it.
struct ClockAt {
    explicit ClockAt(const DateTime& utc) : device(DeviceClockOverrideScope::Fixed(utc)) {}
    DeviceClockOverrideScope device;
};

class LevelDailyEventTest : public ClockAt, public test::LevelSceneFixture {
  protected:
    explicit LevelDailyEventTest(DateTime utc = DateTime(2026, 1, 8, 12, 0, 0, DateTimeKind::Utc))
        : ClockAt(utc) {
        world->Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
    }
    // The player on `levelNumber` plays the shipped level `levelFile` (that level unless set).
    void Start(int levelNumber, int levelFile = 0) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(levelNumber);
        UseShippedLevel(levelFile != 0 ? levelFile : levelNumber);
        LoadUntilPlay();
    }
    DailyEventController& Controller() {
        return Project().Resolve<DailyEventManager>()->DailyEventController();
    }
    std::vector<DailyEventItem*> EventItems() {
        return world->Runtime().FindObjectsOfType<DailyEventItem>();
    }
    // Selects `count` event items and waits until each has reached the counter.
    void CollectEventItems(int count) {
        world->RunSeconds(2.0);  // let the pile come to rest
        std::vector<DailyEventItem*> items = EventItems();
        ASSERT_GE(static_cast<int>(items.size()), count);
        for (int i = 0; i < count; ++i) items[static_cast<std::size_t>(i)]->OnSelect();
        auto counter = Scene().Resolve<DailyEventGameplayProvider>();
        ASSERT_TRUE(world->RunUntil([&] { return counter->EventItemCollectCount() == count; }, 600))
            << counter->EventItemCollectCount() << " of " << count << " reached the counter";
    }
    std::shared_ptr<DailyEventDataModel> Saved() {
        return Project().Resolve<DailyEventDataModel>();
    }
};

TEST_F(LevelDailyEventTest, FiveEventItemsOfAWonLevelAreAddedToTheSavedProgress) {
    ASSERT_TRUE(Controller().IsEventAvailableForLevel(11));
    Start(11);
    ASSERT_TRUE(Controller().IsEventAvailable());
    const std::vector<DailyEventItem*> items = EventItems();
    ASSERT_EQ(items.size(), 6u) << "level 11 lists six event items";
    for (const auto* item : items) EXPECT_EQ(item->_dailyEventType, "redColor");
    const std::int32_t before = Controller().PlayerData().currentProgress;

    CollectEventItems(5);
    // The sixth stays uncounted: taken off the board before the autoplayer, which would lift
    // it, wins on game time.
    for (DailyEventItem* rest : EventItems()) engine::Object::Destroy(rest->gameObject());
    PlayUntilWin();
    ASSERT_EQ(State(), GameState::Win);
    world->RunSeconds(3.0);  // the win chain's daily-event steps

    EXPECT_EQ(Controller().PlayerData().currentProgress, before + 5);
    EXPECT_EQ(Controller().TempProgress(), 0);
    EXPECT_EQ(Saved()->EventType(), std::optional<std::string>("redColor"));
    EXPECT_EQ(Saved()->EventProgress(), before + 5);
}

TEST_F(LevelDailyEventTest, ALostLevelKeepsTheProgressAndClearsTheLevelsCount) {
    // The lose list without its play-on offers: the daily event's own step after the loss.
    UseTemplate({{"lose", {Probe(kLoseProbe), Step("TickDailyEventResetTempProgress")}}});
    Start(12);
    Controller().SetTempProgress(3);  // as a level left it behind
    CollectEventItems(2);
    const std::int32_t before = Saved()->EventProgress();
    FillTheHolderBar();
    ASSERT_TRUE(world->RunUntil([&] { return Logged(kLoseProbe) == 1; }, 600));
    ASSERT_TRUE(world->RunUntil([&] { return Controller().TempProgress() == 0; }, 60))
        << "the lose chain clears the count";
    EXPECT_EQ(Saved()->EventProgress(), before);
    EXPECT_EQ(Controller().PlayerData().currentProgress, before);
}

TEST_F(LevelDailyEventTest, BelowTheOpeningLevelNothingIsCountedOrWritten) {
    Start(10, 11);  // the event opens at 11: level 11's event items are not spawned
    ASSERT_FALSE(Controller().IsEventAvailable());
    EXPECT_TRUE(EventItems().empty());
    // The win chain's two daily-event steps, as the scene makes them, on an item collected
    // all the same.
    Scene().Resolve<di::SignalBus>()->Fire(
        IPevSignalDailyEventGameplayEvents::DailyEventItemCollect{"redColor"});
    auto* stage = MakeTick<TickDailyEventIncreaseStage>();
    auto* save = MakeTick<TickDailyEventSaveData>();
    Run(*stage);
    Run(*save);
    world->RunFrames(3);
    EXPECT_EQ(Controller().TempProgress(), 0) << "nothing counted";
    EXPECT_EQ(Saved()->EventType(), std::nullopt) << "nothing written";
    EXPECT_EQ(Saved()->EventProgress(), 0);
}

class LevelDailyEventBlankDayTest : public LevelDailyEventTest {
  protected:
    LevelDailyEventBlankDayTest()
        : LevelDailyEventTest(DateTime(2026, 1, 11, 12, 0, 0, DateTimeKind::Utc)) {}
};

TEST_F(LevelDailyEventBlankDayTest, NoEventItemsSpawnOnABlankDay) {
    Start(11);
    EXPECT_FALSE(Controller().IsEventAvailable());
    EXPECT_TRUE(EventItems().empty());
}

}  // namespace
}  // namespace pev
