// The win streak's blocks on the shipped level-end screens in the composed level scene: the
// game-win screen and every retry edition show the cat of the balloons left, and the play-on
// bars their balloons, once the run's first win is in; the block stays hidden before it.

#include <gtest/gtest.h>

#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/level_end/win_streak_level_end_views.h"
#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Inside the shipped schedule's first window of the week (Monday 08:00 to Thursday 08:00
// UTC); the clock is set before the project context reads it.
struct ClockAt {
    ClockAt()
        : device(
              DeviceClockOverrideScope::Fixed(DateTime(2026, 1, 7, 12, 0, 0, DateTimeKind::Utc))) {}
    DeviceClockOverrideScope device;
};

class WinStreakLevelEndComposedTest : public ClockAt, public test::LevelSceneFixture {
  protected:
    WinStreakLevelEndComposedTest() {
        world->Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
        UseShippedLevel(1);
    }
    // The view of a popup opened over the level.
    template <class T>
    T* Open(const std::string& popup) {
        engine::GameObject* window = OpenWindow(popup, 0.5);
        return window ? window->GetComponentInChildren<T>(true) : nullptr;
    }
    void CloseAll() {
        Popups()->CloseAllPopups();
        world->RunSeconds(1.0);
    }
    static const engine::Sprite* Cat(int balloons) {
        return engine::AssetLibrary::Instance().Load<engine::Sprite>(
            "live_events/win_streak/WinStreakCat_" + std::to_string(balloons));
    }
};

TEST_F(WinStreakLevelEndComposedTest, TheLevelEndScreensShowTheCatOfTheBalloonsLeft) {
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(30);
    auto model = Project().Resolve<WinStreakDataModel>();
    model->SetIsFirstStreakDone(true);
    model->SetLife(2);
    model->SetProgress(4);
    LoadUntilPlay();
    ASSERT_TRUE(Project().Resolve<WinStreakSystemController>()->CanWinStreakShow());
    ASSERT_NE(Cat(2), nullptr);

    auto* win = Open<WinStreakGameWinUI>("Screen_GameWin");
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->winStreakObject && win->catImage && win->progressText);
    EXPECT_TRUE(win->winStreakObject->activeSelf());
    EXPECT_EQ(win->winStreakStatus.size(), 3u);
    EXPECT_EQ(win->catImage->sprite(), Cat(2));
    EXPECT_EQ(win->progressText->text(), "4");
    CloseAll();

    for (const char* popup :
         {"Popup_RetryLevel", "Popup_RetryLevel_Hard", "Popup_RetryLevel_SuperHard"}) {
        SCOPED_TRACE(popup);
        auto* retry = Open<WinStreakRetryLevelUI>(popup);
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(retry->winStreakObject && retry->catImage);
        EXPECT_TRUE(retry->winStreakObject->activeSelf());
        EXPECT_EQ(retry->catImage->sprite(), Cat(2));
        CloseAll();
    }

    // Two balloons left: the play-on widget lights the left balloon and not its unlit twin.
    for (const char* bar : {"Bar_PlayOn_OutOfMove", "Bar_PlayOn_TimeOut_Rewarded",
                            "Bar_PlayOn_OutOfMove_Rewarded_StepTwo_SuperHard"}) {
        SCOPED_TRACE(bar);
        auto* widget = Open<WinStreakPlayOnLoseItemsUI>(bar);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->winStreakObject && widget->lanternEnableLeft &&
                    widget->lanternDisableLeft);
        EXPECT_TRUE(widget->winStreakObject->activeSelf());
        EXPECT_TRUE(widget->lanternEnableLeft->activeSelf());
        EXPECT_FALSE(widget->lanternDisableLeft->activeSelf());
        CloseAll();
    }

    // Before the run's first win the block stays as the template has it.
    model->SetIsFirstStreakDone(false);
    auto* hidden = Open<WinStreakRetryLevelUI>("Popup_RetryLevel");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->winStreakObject->activeSelf());
}

}  // namespace
}  // namespace pev
