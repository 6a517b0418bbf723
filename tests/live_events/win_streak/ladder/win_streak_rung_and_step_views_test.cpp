/*
 * Checks the parts of the ladder one by one: the bar of a single rung, the step views with their
 * popovers and chests, and the helper that chooses a chest for a step. The bar tests instantiate
 * one bar through the container and drive its fill animation in the rig's world, while the step
 * tests open the whole popup and take the views from its list. The chest tests need neither, as
 * they fill the helper with templates of their own. Bars and step views read claims from the
 * shared model, so a test changes the model and then looks at the view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "live_events/win_streak/ladder/ladder_rig.h"
#include "live_events/win_streak/ladder/win_streak_chest_helper.h"
#include "live_events/win_streak/ladder/win_streak_progress_bar_ui.h"
#include "live_events/win_streak/ladder/win_streak_step_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "ui/toolkit/popover/popover_ui.h"

namespace pev {
namespace {

// A rung bar of the shipped template, made through the container outside the popup.
class WinStreakRungBarTest : public test::LadderRig {
  protected:
    // The bar becomes step 1 with the range 3 to 5, and its two wins need one dividing line. The
    // model's progress is 5 from the start, so step 1 counts as reached and a full bar may offer
    // its claim.
    void SetUp() override {
        Build({{3}, {5}, {8, true}});
        model->SetProgress(5);
        auto* barTemplate = engine::AssetLibrary::Instance().Load<engine::ObjectTemplate>(
            "live_events/win_streak/WinStreakProgressBar");
        ASSERT_NE(barTemplate, nullptr);
        engine::InstantiateOptions options;
        options.parent = rig.Parent();
        bar =
            container->InstantiatePrefabForComponent<WinStreakProgressBarUI>(*barTemplate, options);
        ASSERT_NE(bar, nullptr);
        bar->InitStep(1, 3, 5);
        bar->OpenLineObjects(1);
    }
    float Fill() const { return bar->_progressBarFill->fillAmount(); }
    bool ClaimShown() const { return bar->_claimButton->gameObject()->activeSelf(); }
    // Plays the fill up to a total and runs the world until the task ends; false means it did not
    // end within the limit. The overload without arguments only reads the drawn share.
    bool Fill(int to) {
        auto task = bar->FillProgressBarAnimationAsync(false, to, 0.25f, tween::Ease::Linear);
        return rig.world.RunUntil([&] { return task.IsCompleted(); }, 10);
    }

    WinStreakProgressBarUI* bar = nullptr;
};

TEST_F(WinStreakRungBarTest, ARungOfTwoWinsHasOneLineAtHalfHeightAndTheBadgeOfItsTotal) {
    const float h = bar->GetMaxPosition();
    ASSERT_GT(h, 0.0f);
    // The keys are the totals from the rung's start up to, but not including, its end: 3 at the
    // bottom and 4 halfway. 5 has no entry here.
    EXPECT_EQ(bar->CatFlyPositions(), (std::map<int, float>{{3, 0.0f}, {4, h / 2}}));
    EXPECT_EQ(bar->_progressBarLineObjectContainer->childCount(), 1u);
    EXPECT_EQ(bar->_badgeStepText->text(), "5");
    EXPECT_FALSE(bar->_firstStepBadge->activeSelf()) << "only rung 0 has it";

    // A total outside the map is not an error for the caller: it gets height 0, and the miss is
    // logged.
    EXPECT_FLOAT_EQ(bar->GetCatFlyPositionInDictionary(7), 0.0f);
    EXPECT_TRUE(rig.log.Contains("has no cat height for progress 7"));
}

TEST_F(WinStreakRungBarTest, FillsShowTheShareOfTheRungAndAFullRungOpensItsClaimButton) {
    // The share is (4 - 3) / (5 - 3) = 0.5, and a rung that is not full shows neither badge nor
    // claim.
    ASSERT_TRUE(Fill(4));
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_FALSE(bar->_completedBadgeImage->gameObject()->activeSelf());
    EXPECT_FALSE(ClaimShown());

    ASSERT_TRUE(Fill(5));
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_TRUE(bar->_completedBadgeImage->gameObject()->activeSelf());
    EXPECT_TRUE(bar->_firstCompletedBadgeImage->gameObject()->activeSelf());
    ASSERT_TRUE(ClaimShown()) << "step 1 is reached and unclaimed";
    EXPECT_LT(bar->_claimButton->localScale().x, 1.0f) << "it opens over half a second";
    rig.world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bar->_claimButton->localScale().x, 1.0f);

    // Unlimited, 6 would give (6 - 3) / 2 = 1.5 and 2 would give -0.5; both ends are held to the
    // range 0 to 1.
    ASSERT_TRUE(Fill(6));
    EXPECT_FLOAT_EQ(Fill(), 1.0f) << "limited to the rung";
    EXPECT_FLOAT_EQ(bar->FillFraction(2), 0.0f);
}

TEST_F(WinStreakRungBarTest, AClaimedStepShowsNoClaimButtonAndARungWithoutWidthStaysEmpty) {
    // The claim is recorded before the fill, so the same full rung still gets its badge but no
    // button.
    model->SetRewardClaimed(1, true);
    ASSERT_TRUE(Fill(5));
    EXPECT_TRUE(bar->_completedBadgeImage->gameObject()->activeSelf());
    EXPECT_FALSE(ClaimShown());

    // Start and end are equal, so there is no width to divide by; the share is taken as 0, not 1,
    // even at the end total.
    bar->SetStepStreak(5, 5);
    EXPECT_EQ(bar->_badgeStepText->text(), "5");
    ASSERT_TRUE(Fill(5));
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

// The step views of the shipped ladder of 3, 5, 8.
class WinStreakStepViewTest : public test::LadderRig {
  protected:
    void SetUp() override { Build({{3}, {5}, {8, true}}); }
};

TEST_F(WinStreakStepViewTest, ThePopoverOpensBelowTheViewWhenItFitsElseAbove) {
    Set(1, 3, 1, 3);
    Open();
    WinStreakStepUI* step = Ladder()->StepList[1].Get();
    auto* view = dynamic_cast<engine::RectTransform*>(step->transform());
    engine::RectTransform* content = Ladder()->ScrollRect()->content();
    struct Case {
        float d;
        bool top;
    };
    for (const Case& c : {Case{600, true}, Case{800, false}}) {
        SCOPED_TRACE(c.d);
        // Position and sizes are written by hand after Open, so the choice rests on these numbers
        // and not on the template's layout. Only the scroll offset differs between the cases.
        view->SetAnchoredPosition({view->anchoredPosition().x, -100});
        view->SetSizeDelta({view->sizeDelta().x, 200});
        content->SetSizeDelta({content->sizeDelta().x, 1000});
        content->SetAnchoredPosition({content->anchoredPosition().x, c.d});
        step->OpenPopover();
        PopoverUI* popover = popovers->CurrentPopover();
        ASSERT_NE(popover, nullptr);
        // The flag and the anchor run opposite ways: a popover marked as top opens below the view,
        // so its parent is the view's bottom anchor.
        EXPECT_EQ(popover->TopPopover(), c.top);
        EXPECT_EQ(popover->transform()->parent(),
                  c.top ? step->bottomPopoverPosition.Get() : step->topPopoverPosition.Get());
    }
    // The rule alone, with the same numbers: view offset 100, view height 200, content height
    // 1000, then the scroll offset. The change from below to above lies between 600 and 800.
    EXPECT_TRUE(WinStreakStepUI::UsesTopPopover(100, 200, 1000, 600));
    EXPECT_FALSE(WinStreakStepUI::UsesTopPopover(100, 200, 1000, 800));
}

TEST_F(WinStreakStepViewTest, AClaimedStepLosesItsPopoverButtonAlsoWhileThePopupIsOpen) {
    Set(5, 3, 5, 3, {0});
    Open();
    WinStreakStepUI* first = Ladder()->StepList[0].Get();
    WinStreakStepUI* second = Ladder()->StepList[1].Get();
    EXPECT_FALSE(first->popoverButton->gameObject()->activeSelf());
    EXPECT_FALSE(first->catHomePopoverButton->interactable());
    EXPECT_TRUE(second->popoverButton->gameObject()->activeSelf());

    // The open view must follow the model. One button disappears, while the other is only made not
    // interactable.
    model->SetRewardClaimed(1, true);
    EXPECT_FALSE(second->popoverButton->gameObject()->activeSelf());
    EXPECT_FALSE(second->catHomePopoverButton->interactable());
}

TEST_F(WinStreakStepViewTest, EveryStepHoldsItsChestTheTopTheFinalOne) {
    Set(1, 3, 1, 3);
    Open();
    // The top step takes the final chest whatever its index; the steps under it take theirs by
    // index.
    const std::vector<std::string> expected{"WinStreakChest_Fixed_0(Clone)",
                                            "WinStreakChest_Fixed_1(Clone)",
                                            "WinStreakChest_Final(Clone)"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* chest = Ladder()->StepList[i]->ChestObject();
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->name(), expected[i]);
        EXPECT_EQ(chest->transform()->parent(), Ladder()->StepList[i]->catHomeInitPosition.Get());
    }
}

// The chest choice, on templates made here.
class WinStreakChestHelperTest : public ::testing::Test {
  protected:
    // Templates 0 to 2 form the fixed list, 3 to 6 the pool, and 7 is the final chest. The helper
    // gets plain pointers, so the templates vector must keep the objects alive.
    WinStreakChestHelperTest() {
        for (int i = 0; i < 8; ++i)
            templates.push_back(engine::ObjectTemplate::Create("T" + std::to_string(i)));
        for (int i = 0; i < 3; ++i)
            helper.firstPartWinStreakChestList.emplace_back(templates[i].get());
        for (int i = 3; i < 7; ++i)
            helper.randomWinStreakChestList.emplace_back(templates[i].get());
        helper.finalChest = engine::Ref<engine::ObjectTemplate>(templates[7].get());
    }
    // Goes through one opening as a ladder would: the list is set up for the step count first,
    // then one chest is asked for per step, with the last step marked as the top.
    std::vector<const engine::ObjectTemplate*> Opening(int steps) {
        helper.InitChestList(steps);
        std::vector<const engine::ObjectTemplate*> chests;
        for (int i = 0; i < steps; ++i) chests.push_back(helper.GetChestObject(i, i == steps - 1));
        return chests;
    }

    test::LogCapture log;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
    WinStreakChestHelper helper;
};

TEST_F(WinStreakChestHelperTest, TwoOpeningsOfTheSameLadderShowTheSameChests) {
    const auto first = Opening(10);
    const auto second = Opening(10);
    EXPECT_EQ(first, second);
    ASSERT_EQ(helper.availableIndices.size(), 10u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(first[i], templates[i].get());
    EXPECT_EQ(first[9], templates[7].get());
    // Steps 3 to 8 draw from the pool through the entry at their own index: an entry of 2 means
    // templates[3 + 2]. Six steps share four pool chests, so repeats are expected.
    for (int i = 3; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i], templates[3 + helper.availableIndices[i]].get());
    }
    EXPECT_FALSE(log.Contains("WinStreakChestHelper"));
}

TEST_F(WinStreakChestHelperTest, AnEmptyPoolOrAShortFixedListShowsNoChestAndIsLogged) {
    // The pool is emptied before the setup, so InitChestList itself must also cope with having
    // nothing to draw from.
    helper.randomWinStreakChestList.clear();
    helper.InitChestList(6);
    EXPECT_EQ(helper.GetChestObject(4, false), nullptr);
    EXPECT_TRUE(log.Contains("Step 4 needs a chest from the pool, but the pool has 0"));
    EXPECT_NE(helper.GetChestObject(5, true), nullptr) << "the top keeps its final chest";

    // Index 2 is now past the end of the fixed list. No new setup is made, so the list's size has
    // to be checked when the chest is asked for.
    helper.firstPartWinStreakChestList.resize(2);
    EXPECT_EQ(helper.GetChestObject(2, false), nullptr);
    EXPECT_TRUE(log.Contains("Step 2 needs a fixed chest, but the fixed list has 2"));
}

}  // namespace
}  // namespace pev
