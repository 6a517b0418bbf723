// The level's tap-to-see mask darkens the board only while a play-on bar with the tap-to-see
// button is on top, not during play; its return button sits above the popups.

#include <gtest/gtest.h>

#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "app/scene_builders/level_tap_to_see_builder.h"
#include "foundation/models/core_data_model.h"
#include "levelend/tap_to_see/playon_tap_to_see.h"
#include "levelend/tap_to_see/tap_to_see_mask_visibility.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_canvas_builder.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

class LevelTapToSeeMaskShownTest : public test::LevelSceneFixture {
  protected:
    LevelTapToSeeMaskShownTest() {
        world->Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
    }
    std::shared_ptr<PopupManager> Popups() { return Scene().Resolve<PopupManager>(); }
    static std::string PathOf(const engine::Transform* transform) {
        std::string path = transform->gameObject()->name();
        for (auto* up = transform->parent(); up; up = up->parent())
            path = up->gameObject()->name() + "/" + path;
        return path;
    }
};

TEST_F(LevelTapToSeeMaskShownTest, TheMaskDarkensOnlyUnderABarWithTapToSee) {
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(1);
    UseShippedLevel(1);
    LoadUntilPlay();
    auto* animation = Find<PlayonTapToSeeAnimation>();
    ASSERT_NE(animation, nullptr);
    auto* visibility = animation->GetComponent<TapToSeeMaskVisibility>();
    ASSERT_NE(visibility, nullptr);
    auto* maskImage = animation->GetComponent<engine::Image>();
    ASSERT_NE(maskImage, nullptr);
    ASSERT_EQ(visibility->mask.Get(), maskImage);
    world->RunFrame();
    EXPECT_FALSE(maskImage->enabled()) << "the board is not darkened while the level plays";

    // Draw order: the mask under the popups, its return button above them.
    auto* maskCanvas = animation->gameObject()->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(maskCanvas, nullptr);
    EXPECT_LT(maskCanvas->effectiveSortingOrder(), PopupCanvasBuilder::kSortingOrder);
    auto* returnCanvas = animation->tapToReturn->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(returnCanvas, nullptr);
    EXPECT_GT(returnCanvas->effectiveSortingOrder(), PopupCanvasBuilder::kSortingOrder);

    // The time runs out: the coin bar (with its tap-to-see button, hidden while the free
    // play-on is offered) brings the mask in place of the popup background.
    world->RunSeconds(level->LevelEndTime() + 1.0);
    ASSERT_TRUE(world->RunUntil(
        [&] {
            Popup* top = Popups()->ActivePopup();
            return top != nullptr && top == Popups()->GetPopupWithGiveName("Bar_PlayOn_TimeOut");
        },
        300));
    world->RunSeconds(0.5);
    EXPECT_TRUE(visibility->BarWithTapToSeeOnTop());
    EXPECT_TRUE(maskImage->enabled());

    engine::GameObject* view = Popups()->ActivePopupObjectInScene();
    ASSERT_NE(view, nullptr);
    engine::Transform* proceed = view->transform()->Find("Popup_Container/Panel/ContinueButton");
    ASSERT_NE(proceed, nullptr);
    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(proceed)));
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    world->RunFrame();
    EXPECT_FALSE(maskImage->enabled()) << "play goes on undarkened";
}

}  // namespace
}  // namespace pev
