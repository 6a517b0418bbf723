/*
 * Opens the win streak ladder popup on small hand-made ladders and checks its views, scroll
 * position, start total, slogan and claim-all button. A test lays down the rungs with Build,
 * writes the run's values with Set and then calls Open, so the popup finds its data ready; Ladder
 * gives the open popup. Run flags go straight to the model, before Open to choose a state or while
 * the popup is open to see it react.
 */
#include "live_events/win_streak/ladder/win_streak_main_popup_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/win_streak/ladder/ladder_rig.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

using WinStreakLadderPopupTest = test::LadderRig;

TEST_F(WinStreakLadderPopupTest,
       FourStepsGiveFourViewsAndBarsWithStepZeroFirstAndTheTopOnTheFinalTemplate) {
    Build({{3}, {5}, {8}, {12, true}});
    Set(0, 3, 0, 3);
    Open();
    auto* popup = Ladder();
    ASSERT_EQ(popup->StepList.size(), 4u);
    ASSERT_EQ(popup->ProgressBarList.size(), 4u);
    // A rung begins at the total where the one below it ends, so totals 3, 5, 8 and 12 give the
    // ranges 0-3, 3-5, 5-8 and 8-12.
    const std::vector<int> starts{0, 3, 5, 8}, finishes{3, 5, 8, 12};
    engine::Transform* steps = popup->_templeInstantiatePoint.Get();
    engine::Transform* bars = popup->_progressBarInstantiatePoint.Get();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popup->StepList[i]->StepIndex(), i);
        EXPECT_EQ(Bar(i)->StepIndex(), i);
        EXPECT_EQ(Bar(i)->StepProgressStart(), starts[i]);
        EXPECT_EQ(Bar(i)->StepProgressFinished(), finishes[i]);
        // The top step comes first in the list, step 0 last (at the bottom).
        EXPECT_EQ(steps->GetChild(3 - i), popup->StepList[i]->transform());
        EXPECT_EQ(bars->GetChild(3 - i), Bar(i)->transform());
        EXPECT_EQ(Bar(i)->_badgeStepText->text(), std::to_string(finishes[i]));
        EXPECT_EQ(Bar(i)->_firstStepBadge->activeSelf(), i == 0);
    }
    EXPECT_EQ(popup->StepList[3]->gameObject()->name(), "WinStreakFinalStep(Clone)");
    EXPECT_EQ(popup->StepList[2]->gameObject()->name(), "WinStreakStep(Clone)");
}

TEST_F(WinStreakLadderPopupTest,
       TheScrollPositionIsTheRungShareOfItsProgressAndARungWithoutWidthItsBottom) {
    Build({{3}, {5}, {8, true}});
    Set(0, 3, 0, 3);
    Open();
    auto* popup = Ladder();
    // With three rungs the expected values are (rung + share) / 3: 4 is half of rung 1 (3 to 5),
    // so (1 + 0.5) / 3 = 0.5, and 8 fills rung 2, so (2 + 1) / 3 = 1.
    EXPECT_FLOAT_EQ(popup->ScrollPosition(4, 1), 0.5f);
    EXPECT_FLOAT_EQ(popup->ScrollPosition(3, 1), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(popup->ScrollPosition(8, 2), 1.0f);
    Bar(1)->SetStepStreak(5, 5);
    EXPECT_FLOAT_EQ(popup->ScrollPosition(5, 1), 1.0f / 3.0f) << "no division by zero";
}

TEST_F(WinStreakLadderPopupTest, ThePopupStartsFromWhatItShowedNeverAboveTheLowestUnclaimedStep) {
    struct Case {
        std::vector<int> claimed;
        int start;
    };
    Build({{3}, {5}, {8, true}});
    // The shown total is 7. With step 0 claimed the lowest unclaimed total is 5 and limits the
    // start; with steps 0 and 1 claimed it is 8, so 7 stands.
    for (const Case& c : {Case{{0}, 5}, Case{{0, 1}, 7}}) {
        SCOPED_TRACE(c.start);
        Set(5, 3, 7, 3, c.claimed);
        Open();
        EXPECT_EQ(Ladder()->GetInitTotalStreak(), c.start);
        Close();
    }
}

TEST_F(WinStreakLadderPopupTest, TheSloganFollowsTheRunsStateTimeUpBeforeCompleted) {
    struct Case {
        bool completed, finished;
        const char* key;
    };
    Build({{3}, {5}, {8, true}});
    for (const Case& c : {Case{false, false, "WinStreak_Slogan_Normal"},
                          Case{true, false, "WinStreak_Slogan_Completed"},
                          Case{false, true, "WinStreak_Slogan_TimeUp"},
                          Case{true, true, "WinStreak_Slogan_TimeUp"}}) {
        SCOPED_TRACE(c.key);
        Set(c.completed ? 8 : 1, 3, c.completed ? 8 : 1, 3, {0, 1, 2});
        // The flags are set apart from the progress, so the last case can have both at once and
        // show which one wins.
        model->SetIsCompleted(c.completed);
        model->SetIsFinished(c.finished);
        Open();
        EXPECT_EQ(Ladder()->_headerText->text(),
                  GetTranslationFromLocalizedTexts::GetLocalizedText(c.key));
        Close();
    }
}

TEST_F(WinStreakLadderPopupTest, AnEndedRunWithRewardsLeftShowsClaimAllUntilTheLastClaimWhileOpen) {
    Build({{3}, {5}, {8, true}});
    Set(5, 3, 5, 3, {0});
    model->SetIsFinished(true);
    Open();
    EXPECT_TRUE(Ladder()->_claimAllButton->activeSelf());
    EXPECT_TRUE(Ladder()->_claimAllButtonBackground->activeSelf());
    // Progress 5 reached steps 0 and 1, and step 0 was already claimed, so this is the last
    // reward; the popup must react without being reopened.
    model->SetRewardClaimed(1, true);
    model->SetIsAllAvailableRewardsClaimed(true);
    EXPECT_FALSE(Ladder()->_claimAllButton->activeSelf());
    EXPECT_FALSE(Ladder()->_claimAllButtonBackground->activeSelf());
    Close();

    // A running run keeps them hidden; after the close nothing listens any more.
    model->SetIsFinished(false);
    // Rewards count as left again, so only the run not being finished can hide the button.
    model->SetIsAllAvailableRewardsClaimed(false);
    Open();
    EXPECT_FALSE(Ladder()->_claimAllButton->activeSelf());
}

}  // namespace
}  // namespace pev
