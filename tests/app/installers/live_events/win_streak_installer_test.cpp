// The win streak in the composed game: the project context builds its services in order, the
// schedule sees the cached document and every reader gets the one saved state.

#include <gtest/gtest.h>

#include <memory>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/models/win_streak_data_model.h"
#include "foundation/models/win_streak_data_provider.h"
#include "live_events/win_streak/analytics/win_streak_event_handler.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/data/win_streak_initializer.h"
#include "live_events/win_streak/notifications/local_notification_win_streak.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "startup/contexts/pev_project_context.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {
namespace {

// Keeps the built project context so that its container can be disposed after the test, whether
// the test passed or stopped early.
class WinStreakInstallerTest : public test::InstallerFixture {
  protected:
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, and project is still null if the cached
        // document could not be written.
        if (project) project->GetContainer()->Dispose();
    }
    PevProjectContext* project = nullptr;
};

// The document is written before the project context is built, because the schedule is expected to
// hold it as soon as the build returns. The window runs from -1 to 7 and so encloses the day
// indices 0 to 6, which keeps the test independent of the weekday it runs on.
TEST_F(WinStreakInstallerTest, TheScheduleSeesTheCachedDocumentAndEveryReaderTheOneSavedState) {
    // A cached document whose only window is the whole of any week.
    ASSERT_TRUE(File::WriteAllText(
        data.File(WinStreakInitializer::kPersistentFileName),
        R"({"version": 99, "WinStreakData": {"Key": "cached", "WinStreakActiveDaysList":
            [{"StartDayIndex": -1, "FinishDayIndex": 7, "EventName": "cached-run"}],
            "WinStreakStepDataList": [{"StepStreakCount": 3, "TotalStreakCount": 3,
            "ConsumableDataRewards": {"ConsumableItems": []},
            "ConsumableDataRewardsForFinalStep": {"ConsumableItems": []},
            "IsItFinalStep": true}]}})"));
    project = BuildProjectContext(world->App().Loop(), world->Runtime());
    di::Container& c = *project->GetContainer();
    auto schedule = c.Resolve<WinStreakDataController>();
    // Asserted rather than expected, since the event name checked next means something only while
    // the schedule is active.
    ASSERT_TRUE(schedule->CanWinStreakSystemActive());
    EXPECT_EQ(schedule->GetWinStreakEventName(), "cached-run");

    auto model = c.Resolve<WinStreakDataModel>();
    // Equal pointers mean that the container and the provider share one model, so a change made
    // through either is seen by both.
    EXPECT_EQ(model, c.Resolve<WinStreakDataProvider>()->Model);
    EXPECT_EQ(c.ResolveAll<WinStreakDataModel>().size(), 1u) << "one binding of the model";
    // The test never sets this name on the model; it has to arrive from the schedule while the
    // project is composed.
    EXPECT_EQ(model->DefaultEventName(), "cached-run");

    EXPECT_NE(c.Resolve<WinStreakSystemController>(), nullptr);
    EXPECT_NE(c.Resolve<WinStreakEventHandler>(), nullptr);
    EXPECT_NE(c.Resolve<WinStreakAudioController>(), nullptr);
    auto notification = c.Resolve<LocalNotificationWinStreak>();
    ASSERT_NE(notification, nullptr);
    bool listed = false;
    // The comparison converts the derived pointer to the base type first, so it tests for the same
    // object and not merely for another notification of the same class.
    for (const auto& n : c.ResolveAll<LocalNotificationAbstractBase>())
        listed = listed || n.get() == notification.get();
    EXPECT_TRUE(listed) << "the notification framework reaches it";
}

}  // namespace
}  // namespace pev
