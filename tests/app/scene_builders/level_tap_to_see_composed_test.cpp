// Tap-to-see in the composed level scene with the shipped loop template: a new player's
// first time-out offers the free play-on without it; once taken, the next time-out's coin
// bar hides for a look at the board and comes back.

#include <gtest/gtest.h>

#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "app/scene_builders/level_tap_to_see_builder.h"
#include "foundation/models/core_data_model.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/tap_to_see/playon_tap_to_see.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

constexpr const char* kCoinBar = "Bar_PlayOn_TimeOut";

class LevelTapToSeeComposedTest : public test::LevelSceneFixture {
  protected:
    LevelTapToSeeComposedTest() {
        world->Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
    }
    void Start() {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(1);
        UseShippedLevel(1);
        LoadUntilPlay();
    }
    std::shared_ptr<PopupManager> Popups() { return Scene().Resolve<PopupManager>(); }
    bool TopIs(const std::string& name) {
        Popup* top = Popups()->ActivePopup();
        return top != nullptr && top == Popups()->GetPopupWithGiveName(name);
    }
    static std::string PathOf(const engine::Transform* transform) {
        std::string path = transform->gameObject()->name();
        for (auto* up = transform->parent(); up; up = up->parent())
            path = up->gameObject()->name() + "/" + path;
        return path;
    }
    // The coin bar after a time-out, once its pop-in has played.
    engine::Transform* TimeOutToTheCoinBar(double seconds) {
        world->RunSeconds(seconds);
        EXPECT_TRUE(world->RunUntil([&] { return TopIs(kCoinBar); }, 300));
        world->RunSeconds(0.5);
        engine::GameObject* view = Popups()->ActivePopupObjectInScene();
        return view ? view->transform()->Find("Popup_Container/Panel") : nullptr;
    }
    float Mask() const {
        return engine::AssetLibrary::Instance()
            .Load<engine::Material>(LevelTapToSeeBuilder::kMaskMaterialKey)
            ->GetFloat(PlayonTapToSeeAnimation::MASK);
    }
};

TEST_F(LevelTapToSeeComposedTest, TheBoardCanBeSeenBehindTheCoinBarOnceTheFreePlayOnIsUsed) {
    Start();
    auto* mask = Find<PlayonTapToSeeAnimation>();
    ASSERT_NE(mask, nullptr) << "the level scene holds the mask";
    ASSERT_NE(mask->tapToReturn.Get(), nullptr);
    EXPECT_FLOAT_EQ(Mask(), 100.0f);

    // The free play-on: no tap-to-see yet.
    engine::Transform* panel = TimeOutToTheCoinBar(level->LevelEndTime() + 1.0);
    ASSERT_NE(panel, nullptr);
    auto* tapToSee = panel->Find("TapToSeeButton");
    ASSERT_NE(tapToSee, nullptr);
    EXPECT_FALSE(tapToSee->gameObject()->activeSelf());
    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(panel->Find("ContinueButton"))));
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    ASSERT_TRUE(Project().Resolve<PlayOnCommonDataModel>()->HasPlayerGetFreePlayOn());

    // The minute runs out: the paid offer comes with tap-to-see.
    panel = TimeOutToTheCoinBar(61.0);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* view = Popups()->ActivePopupObjectInScene();
    tapToSee = panel->Find("TapToSeeButton");
    ASSERT_TRUE(tapToSee->gameObject()->activeSelf());
    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(tapToSee)));
    world->RunFrame();
    EXPECT_FALSE(view->activeSelf()) << "the bar hides at once";
    EXPECT_TRUE(TopIs(kCoinBar)) << "and stays on the stack, so the lose chain waits";
    world->RunSeconds(0.3);
    EXPECT_GT(Mask(), 0.0f);
    EXPECT_FALSE(mask->tapToReturn->gameObject()->activeSelf()) << "not before the board shows";
    world->RunSeconds(0.1);
    EXPECT_FLOAT_EQ(Mask(), 0.0f);
    ASSERT_TRUE(mask->tapToReturn->gameObject()->activeSelf());

    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(mask->tapToReturn->transform())));
    world->RunFrame();
    EXPECT_TRUE(view->activeSelf()) << "the bar is back at once";
    EXPECT_FALSE(mask->tapToReturn->gameObject()->activeSelf());
    EXPECT_GT(Mask(), 0.0f);
    EXPECT_LT(Mask(), 100.0f) << "while the mask closes";
    world->RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Mask(), 100.0f);

    // The bar still turns its pages and declines to the rewarded offer.
    for (int press = 0; press < 4 && TopIs(kCoinBar); ++press) {
        ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(panel->Find("CloseButton"))));
        world->RunSeconds(0.5);
    }
    EXPECT_TRUE(world->RunUntil([&] { return TopIs("Bar_PlayOn_TimeOut_Rewarded"); }, 300));
    // A coin bar's window holds only its own view: the second child is missing each way.
    EXPECT_EQ(Logged(TapToSeeWindow::kNoSecondChild), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2)
        << "and nothing else" << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
