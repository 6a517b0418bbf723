// The daily event's step of the "Map" list on the real map scene: after a won level with
// event items the step waits for the bar's flight and ends only once the bar shows the gain.

#include <gtest/gtest.h>

#include <string>

#include "app/sequence/map_sequence_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/map/daily_event_progress_bar_ui.h"
#include "live_events/daily_event/sequence/daily_event_sequence_starter_new.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"
#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

// The shipped schedule runs "redColor" (targets 10, 20, 30) on 2026-01-08; the clock is set
// before the project context reads it.
struct ClockAt {
    ClockAt()
        : device(
              DeviceClockOverrideScope::Fixed(DateTime(2026, 1, 8, 12, 0, 0, DateTimeKind::Utc))) {}
    DeviceClockOverrideScope device;
};

class MapDailyEventComposedTest : public ClockAt, public test::MapSequenceFixture {
  protected:
    DailyEventController& Event() {
        return Project().Resolve<DailyEventManager>()->DailyEventController();
    }
    DailyEventProgressBarUI* Bar() {
        return world->Runtime().FindFirstObjectOfType<DailyEventProgressBarUI>(true);
    }
};

TEST_F(MapDailyEventComposedTest, TheStepOfTheMapListEndsOnlyOnceTheBarsFlightHasLanded) {
    Boot();
    ASSERT_TRUE(RunUntilCompleted()) << "the session list";
    // Below the battle pass's tutorial, which would hold the map's list.
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(19);
    // A player of level 19 has had the map's tutorials before it.
    for (const char* seen :
         {"Decoration", "GiftPowerUpsTutorial", "GiftBoostersTutorial", "ShopRewards"})
        Project().Resolve<TutorialDataModel>()->ShownTutorialsAdd(seen);
    // ...and met the endless treasure, whose introduction would open after the event's step.
    Project().Resolve<EndlessTreasureDataModel>()->SetIsEndlessTreasureTutorialPopupShown(true);
    ASSERT_TRUE(Event().IsEventAvailable());
    // Four shown on the bar, seven won: as the map finds it after a won level.
    auto& data = Event().MutablePlayerData();
    data.currentStep = 0;
    data.hasPopupViewed = true;
    data.currentProgress = 4;
    Event().ResetTempData();
    data.currentProgress = 7;

    std::string barAtTheEnd;
    const std::string stepDone =
        SequenceManager::kPrefix + std::string("DailyEvent") + SequenceManager::kElementCompleted;
    auto watch = engine::Debug::LogMessageReceived().Subscribe(
        [&](const std::string& message, const std::string&, engine::LogType) {
            if (message != stepDone) return;
            auto* bar = Bar();
            barAtTheEnd = bar && bar->progressText ? bar->progressText->text() : "no bar";
        });
    Travel(SceneNames::Game);
    log.Clear();
    Travel(SceneNames::Map);
    ASSERT_TRUE(RunUntilCompleted(4000)) << ::testing::PrintToString(Taken());

    EXPECT_TRUE(log.ContainsExact(DailyEventSequenceStarterNew::kWaitingLog));
    EXPECT_EQ(barAtTheEnd, "7/10") << "the step ended before the bar showed the gain";
    EXPECT_EQ(Event().TempPlayerData().currentProgress, 7);
    EXPECT_EQ(Event().PlayerData().currentStep, 0);
}

}  // namespace
}  // namespace pev
