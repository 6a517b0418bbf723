// The win streak's ladder popup in the composed game: opened on the map through the scene's
// popup manager, it builds the run's ladder from the shipped templates, animates the cat from
// the shown to the saved values, tells the system controller and closes on its close button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/installers/boot_road_fixture.h"
#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/data/win_streak_initializer.h"
#include "live_events/win_streak/ladder/win_streak_chest_helper.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_animation_controller.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_controller.h"
#include "live_events/win_streak/ladder/win_streak_progress_bar_ui.h"
#include "live_events/win_streak/ladder/win_streak_step_ui.h"
#include "platform/base/file_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "platform/skeleton/skeleton_animation.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// A window that is the whole of any week, on the ladder 1, 3, 5 with final steps at 3 and 5.
constexpr const char* kDocument = R"({"version": 99, "WinStreakData": {"Key": "WinStreak",
    "WinStreakActiveDaysList": [{"StartDayIndex": -1, "FinishDayIndex": 7, "EventName": "run"}],
    "NormalScreenSloganLocalizationKey": "WinStreak_Slogan_Normal",
    "WinStreakStepDataList": [
      {"StepStreakCount": 1, "TotalStreakCount": 1, "IsItFinalStep": false,
       "ConsumableDataRewards": {"ConsumableItems": [{"_name": "VirtualCurrency", "_amount": 10}]},
       "ConsumableDataRewardsForFinalStep": {"ConsumableItems": []}},
      {"StepStreakCount": 2, "TotalStreakCount": 3, "IsItFinalStep": true,
       "ConsumableDataRewards": {"ConsumableItems": [{"_name": "VirtualCurrency", "_amount": 20}]},
       "ConsumableDataRewardsForFinalStep": {"ConsumableItems": [{"_name": "VirtualCurrency", "_amount": 50}]}},
      {"StepStreakCount": 2, "TotalStreakCount": 5, "IsItFinalStep": true,
       "ConsumableDataRewards": {"ConsumableItems": [{"_name": "VirtualCurrency", "_amount": 30}]},
       "ConsumableDataRewardsForFinalStep": {"ConsumableItems": [{"_name": "VirtualCurrency", "_amount": 90}]}}]}})";

// The path UiTestDriver::Tap takes: the root's name, then each name below it.
std::string PathOf(engine::Transform* transform) {
    // Walks up from the object and puts each parent's name in front. A button CloseButton under
    // Panel under Root starts as "CloseButton", becomes "Panel/CloseButton" and ends as
    // "Root/Panel/CloseButton".
    std::string path = transform->gameObject()->name();
    for (auto* up = transform->parent(); up; up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

// Boots the game to the map with kDocument as the cached schedule and holds the services the test
// drives. Window() looks the popup up afresh at each call, so the same helper serves for waiting
// until it opens and until it is gone.
class WinStreakLadderPopupComposedTest : public test::BootRoadTest {
  protected:
    void EnterMap() {
        // Has to come before Boot(), so that the composed services find this schedule and not
        // another one when they start.
        ASSERT_TRUE(
            File::WriteAllText(data.File(WinStreakInitializer::kPersistentFileName), kDocument));
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        // The popup manager comes from the map scene's own container, while the model and the
        // controllers below come from the project's. The scene context therefore has to be found
        // first, after the map has become active.
        popups = context->GetContainer()->Resolve<PopupManager>();
        model = Project().Resolve<WinStreakDataModel>();
        system = Project().Resolve<WinStreakSystemController>();
        // Subscribed before any popup is opened, so the count starts at zero and no finished
        // animation is missed.
        finished_ = system->OnPopupAnimationFinishedAction.Subscribe([this] { ++finished; });
        ASSERT_TRUE(Project().Resolve<WinStreakDataController>()->CanWinStreakSystemActive());
        // Lets the map run on for two seconds before the test touches the popups.
        world->RunSeconds(2.0);
    }
    engine::GameObject* Window() const {
        // The lookup can give null when no such popup is known, and ObjectInScene can be empty
        // when its object is not there. Both cases come out as null, which callers read as "not
        // open".
        Popup* popup = popups->GetPopupWithGiveName(WinStreakMainPopupController::kPopupName);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }

    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<WinStreakDataModel> model;
    std::shared_ptr<WinStreakSystemController> system;
    // The callback captures this fixture, so the subscription is held here beside the counter it
    // changes. Being declared after system, it is destroyed before that pointer is released.
    Subscription finished_;
    int finished = 0;
};

TEST_F(WinStreakLadderPopupComposedTest, ThePopupClimbsToTheSavedProgressAndClosesOnItsButton) {
    EnterMap();
    // The run's ladder ends at its first final step (3); one win was shown, two are saved.
    model->SetProgress(2);
    auto& temp = system->GetTempDataModel();
    temp.TempProgress = 1;
    temp.TempLife = 3;
    popups->OpenPopup(WinStreakMainPopupController::kPopupName);
    // Opening is not taken as immediate: the world has to run until the window's object is in the
    // scene, and only then can its components be searched.
    ASSERT_TRUE(world->RunUntil([&] { return Window() != nullptr; }, 60));
    auto* ladder = Window()->GetComponentInChildren<WinStreakMainPopupController>();
    ASSERT_NE(ladder, nullptr);
    // The document has totals 1, 3 and 5, with final steps at 3 and 5. The run stops at the first
    // final one, so the steps for 1 and 3 are built and the one for 5 is left out.
    ASSERT_EQ(ladder->StepList.size(), 2u);
    ASSERT_EQ(ladder->ProgressBarList.size(), 2u);
    // Index 1 is the second step, whose TotalStreakCount is 3 although its own StepStreakCount is
    // 2. The bar therefore counts wins from the start of the run.
    EXPECT_EQ(ladder->ProgressBarList[1]->StepProgressFinished(), 3);
    EXPECT_NE(ladder->StepList[0]->ChestObject(), nullptr);
    EXPECT_NE(ladder->StepList[1]->ChestObject(), nullptr);

    // Waits for the signal counted in EnterMap() instead of a fixed time, so the checks below see
    // the state after the animation.
    ASSERT_TRUE(world->RunUntil([&] { return finished > 0; }, 600))
        << "the first opening scrolls, then the cat climbs";
    EXPECT_TRUE(model->IsPopupAnimationAnimated());
    // The shown value has caught up with the saved one, from 1 to 2. temp is a reference into the
    // controller, so it reads the current value without being fetched again.
    EXPECT_EQ(temp.TempProgress, 2);
    auto* cat = Window()->GetComponentInChildren<skeleton::SkeletonAnimation>();
    ASSERT_NE(cat, nullptr);
    // The clip is waited for separately because it need not be playing at the moment the finish
    // signal arrives. GetCurrent(0) may give null, so the pointer is checked before its name is
    // read.
    ASSERT_TRUE(world->RunUntil(
        [&] {
            const auto* current = cat->GetCurrent(0);
            return current && current->animation == "Char_Air_X3";
        },
        120));
    auto* animation = Window()->GetComponentInChildren<WinStreakMainPopupAnimationController>();
    // The text on screen has to agree with the saved progress of 2, not with the 1 that was shown
    // on opening.
    EXPECT_EQ(animation->progressText->text(), "2");

    // Find takes a path relative to the ladder's transform, whereas Tap needs one that starts at
    // the root. PathOf bridges the two.
    engine::Transform* close = ladder->transform()->Find("Popup_Container/Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(close)));
    // The popup may need some frames to close, so the test waits until Window() gives null again.
    ASSERT_TRUE(world->RunUntil([&] { return Window() == nullptr; }, 60));
}

}  // namespace
}  // namespace pev
