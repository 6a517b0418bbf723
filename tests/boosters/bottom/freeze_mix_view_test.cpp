/*
 * Steps simulated time to check when a freeze brings up its timer widget and overlay, hides the
 * booster icon, and undoes all three. One test runs the timer component alone against a slider and
 * a text. The mix tests hand fake items to a view and watch the joining order, the pushes and the
 * material swaps. Time moves only through the run calls, so an expectation depends on the sum of
 * the runs before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bottom_booster_fixture.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace pev::bottomtest {
namespace {

// Runs until the first bomb has landed; returns the widget.
FreezeBombTimer* Land(BottomBoosterFixture& f) {
    f.Run(1.0);
    return f.Widget();
}

TEST(FreezeViewTest, OneFreezeShowsTheWidgetAndOverlayForTenSeconds) {
    BottomBoosterFixture f({{"GPBooster3", 1}});
    f.freeze->Select();
    EXPECT_EQ(f.Widget(), nullptr);
    EXPECT_TRUE(f.IconShown());
    FreezeBombTimer* widget = Land(f);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(f.freezeStarts.size(), 1u);
    EXPECT_FLOAT_EQ(widget->freezeDuration, 10.0f);
    EXPECT_EQ(f.Overlays(), 1);
    EXPECT_FALSE(f.IconShown());
    f.Run(9.8);
    EXPECT_NE(f.Widget(), nullptr);
    EXPECT_EQ(f.Overlays(), 1);
    // The two runs bracket the 10 s expiry: the widget is still there 9.8 s after Land returns and
    // gone at 10.2 s.
    f.Run(0.4);
    EXPECT_EQ(f.Widget(), nullptr);
    EXPECT_EQ(f.Overlays(), 0);
    EXPECT_TRUE(f.IconShown());
}

TEST(FreezeViewTest, ASecondLandingFourSecondsLaterStacksToTwentySeconds) {
    BottomBoosterFixture f({{"GPBooster3", 2}});
    f.freeze->Select();
    FreezeBombTimer* widget = Land(f);
    ASSERT_NE(widget, nullptr);
    f.Run(3.0);
    f.freeze->Select();
    f.Run(1.0);  // the second bomb lands 4 s after the first
    ASSERT_EQ(f.Widget(), widget) << "the live widget is extended, not replaced";
    // The first freeze has 10 - 4 = 6 s left and the landing adds 10, giving 16. Counted from the
    // first landing that is 4 + 16 = 20 s in all.
    EXPECT_NEAR(widget->currentFreezeTime, 16.0f, 0.05f);
    EXPECT_NEAR(widget->freezeDuration, 16.0f, 0.05f);
    EXPECT_EQ(f.Overlays(), 1);
    EXPECT_EQ(f.freezeStarts.size(), 2u);
    f.Run(15.8);
    EXPECT_NE(f.Widget(), nullptr);
    EXPECT_EQ(f.Overlays(), 1);
    f.Run(0.4);
    EXPECT_EQ(f.Widget(), nullptr);
    EXPECT_EQ(f.Overlays(), 0);
    EXPECT_TRUE(f.IconShown());
}

TEST(FreezeViewTest, AFreezeAfterAFinishedOneMakesANewWidgetAndOverlay) {
    BottomBoosterFixture f({{"GPBooster3", 2}});
    f.freeze->Select();
    Land(f);
    // Outlasts the 10 s freeze, so the next Select finds no widget to extend and has to start
    // again at 10, not stack.
    f.Run(10.5);
    ASSERT_EQ(f.Widget(), nullptr);
    f.freeze->Select();
    FreezeBombTimer* widget = Land(f);
    ASSERT_NE(widget, nullptr);
    EXPECT_FLOAT_EQ(widget->freezeDuration, 10.0f);
    EXPECT_EQ(f.Overlays(), 1);
    EXPECT_FALSE(f.IconShown());
}

TEST(FreezeBombTimerTest, TheDisplayIsClampedAndRounded) {
    test::EngineWorld world;
    auto* go = engine::GameObject::CreateUI("Widget");
    auto* timer = go->AddComponent<FreezeBombTimer>();
    auto* slider = engine::GameObject::CreateUI("Slider")->AddComponent<engine::Slider>();
    auto* text = engine::GameObject::CreateUI("Text")->AddComponent<engine::PlainText>();
    timer->timerSlider = engine::Ref<engine::Slider>(slider);
    timer->timerText = engine::Ref<engine::Text>(text);
    // Turns false once the timer is destroyed, so the last check need not touch the raw pointer.
    engine::Ref<FreezeBombTimer> alive(timer);
    timer->SetFreezeParameters(10.0f, true);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(text->text(), "10");
    // 10 - 2.6 leaves 7.4 s, hence 0.74 on the slider and a text rounded to 7.
    world.RunSeconds(2.6);
    EXPECT_NEAR(slider->value(), 0.74f, 0.01f);
    EXPECT_EQ(text->text(), "7");
    timer->AddFreezeTime(10.0f);  // 17.4 left: the full scale grows with it
    EXPECT_NEAR(timer->freezeDuration, 17.4f, 0.02f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(text->text(), "17");
    // Runs 0.1 s past the 17.4 s left, so an unclamped display would go below zero.
    world.RunSeconds(17.5);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(text->text(), "0");
    EXPECT_FALSE(static_cast<bool>(alive)) << "destroyed at 0";
}

// A mix over fake items on a 0.01 s frame.
class MixViewTest : public ::testing::Test {
  protected:
    MixViewTest() {
        view = engine::GameObject::Create("Mix")->AddComponent<MixView>();
        view->noFriction = engine::Ref<physics::PhysicMaterial>(&noFriction);
    }
    void Add(std::int32_t id, float z) {
        items.push_back(std::make_unique<FakeItem>(id, engine::Vector3{0.0f, 0.0f, z}));
        live.push_back(items.back().get());
    }
    // Declared first, so it exists before the constructor body creates the view and is destroyed
    // after the other members.
    test::EngineWorld world{0.01};
    physics::PhysicMaterial noFriction;
    MixView* view = nullptr;
    std::vector<std::unique_ptr<FakeItem>> items;
    // Raw pointers into items. One test erases an entry during a stir and expects the view to
    // notice, so this vector must outlive the stir.
    std::vector<IGameplayItem*> live;
};

TEST_F(MixViewTest, ItemsJoinEveryFiftiethOfASecondInOrderOfDepth) {
    Add(0, 2.0f);
    Add(1, -1.0f);
    Add(2, 5.0f);
    Add(3, 2.0f);  // a tie keeps registry order
    view->TurnItems(live, [] {});
    for (auto& item : items) EXPECT_EQ(item->material, &noFriction);
    std::vector<double> joinedAt;
    double t = 0.0;
    // The 1 s limit makes a view that never takes an item fail the size check below instead of
    // looping for ever.
    while (joinedAt.size() < 4 && t < 1.0) {
        world.RunFrame();
        t += 0.01;
        while (joinedAt.size() < view->SortedItems().size()) joinedAt.push_back(t);
    }
    ASSERT_EQ(joinedAt.size(), 4u);
    // The third item, for example, is due at 0.15 s; the tolerance allows for one 0.01 s frame.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(joinedAt[i], 0.05 * (i + 1), 0.011) << i;
    EXPECT_EQ(view->SortedItems(),
              (std::vector<IGameplayItem*>{live[1], live[0], live[3], live[2]}));
}

TEST_F(MixViewTest, CompletesAfterTheTurnDurationAndGivesTheDefaultMaterialBack) {
    for (int i = 0; i < 3; ++i) Add(i, static_cast<float>(i));
    int done = 0;
    view->TurnItems(live, [&] { ++done; });
    world.RunSeconds(1.0);
    // Tapped during the stir: the registry drops it, and it is pushed no more.
    FakeItem* tapped = items[1].get();
    live.erase(live.begin() + 1);
    const int turnsAtTap = tapped->turns;
    EXPECT_GT(turnsAtTap, 0);
    world.RunSeconds(3.9);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(view->IsTurning());
    EXPECT_EQ(tapped->turns, turnsAtTap);
    // Brings the total from 4.9 s to 5.1 s, so completion has to fall between the two.
    world.RunSeconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(view->IsTurning());
    EXPECT_EQ(items[0]->material, nullptr);
    EXPECT_EQ(items[2]->material, nullptr);
    // It left the list before the end, so the hand-back of the default material passes it by.
    EXPECT_EQ(tapped->material, &noFriction);
    const int turns = items[0]->turns;
    world.RunSeconds(0.5);
    EXPECT_EQ(items[0]->turns, turns) << "no push after the stir";
}

}  // namespace
}  // namespace pev::bottomtest
