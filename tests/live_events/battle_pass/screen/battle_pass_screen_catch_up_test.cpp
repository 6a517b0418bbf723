/*
 * Follows the battle pass screen as it catches up from the keys it last showed to the keys earned
 * since. Start gives both counts, Open begins the catch-up, and running frames plays the header
 * groups first and then the rows or the bank. The checks read texts, bars, the list position, the
 * step sound and whether the list is still blocked.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "live_events/battle_pass/screen/battle_pass_screen_rig.h"
#include "platform/engine/game_object.h"

namespace pev {
namespace {

// The catch-up on the test ladder (step 0: 1 key, later steps 10 each; the bank pays 20
// coins per 10 keys after the 301 keys of the steps). Frames are a quarter second.
class BattlePassCatchUpTest : public test::BattlePassScreenRig {
  protected:
    // A track without the group counts as not completed instead of crashing the check.
    bool Completed(int track) const {
        return Track(track)->_compGroup && Track(track)->_compGroup->activeSelf();
    }
};

TEST_F(BattlePassCatchUpTest, WithoutNewKeysOnlyTheBarSettlesAndTheListIsFreedAtOnce) {
    Start(25, 25);
    Open();
    // 25 keys are 1 + 2 * 10 for steps 0 to 2 plus 4 towards step 3, hence 4/10 and a bar of 0.4.
    EXPECT_EQ(Screen()->UIStep(), 3);
    EXPECT_EQ(StepText(), "3");
    EXPECT_EQ(HeaderText(), "4/10");
    // The position falls from 1 at the top to 0 at the bank, so step 3 gives 1 - 3/31 = 28/31.
    EXPECT_NEAR(ListPosition(), 28.0f / 31.0f, 1e-4);
    app.RunFrames(3);
    EXPECT_FALSE(ContentBlocked());
    EXPECT_NEAR(HeaderBar(), 0.4f, 1e-4);
    EXPECT_EQ(Played("StepDonusum"), 0);
    EXPECT_FALSE(Completed(3));
}

TEST_F(BattlePassCatchUpTest, KeysAcrossThreeStepsRunThreeGroupsThenTheRowWalk) {
    Start(21, 51);
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        passModel->SetIsOwned(owned);
        // Opening brings the shown count up to 51, so each round sets the gap again. 21 shown keys
        // put the header on step 3, and 51 = 1 + 5 * 10 passes steps 3, 4 and 5.
        passModel->SetKeyCount(21);
        passModel->SetTempKeyCount(51);
        audio->played.clear();
        Open();
        EXPECT_EQ(passModel->KeyCount(), 51) << "the shown keys catch up at once";
        EXPECT_EQ(passModel->TempKeyCount(), 51);
        EXPECT_TRUE(ContentBlocked());

        app.RunSeconds(0.5);  // the first 0.4 s group is over
        EXPECT_EQ(Played("StepDonusum"), 1);
        EXPECT_EQ(StepText(), "4");
        app.RunSeconds(1.0);
        EXPECT_EQ(Played("StepDonusum"), 3) << "one group per passed step";
        EXPECT_EQ(StepText(), "6");
        EXPECT_FALSE(Completed(3)) << "the row walk comes after the header";

        app.RunSeconds(5.0);
        EXPECT_EQ(HeaderText(), "0/10");
        for (int i : {3, 4, 5}) {
            EXPECT_TRUE(Completed(i)) << i;
            EXPECT_TRUE(ClaimShown(Free(i))) << i;
            EXPECT_EQ(ClaimShown(Paid(i)), owned) << i;
        }
        EXPECT_FALSE(Completed(6));
        EXPECT_FALSE(ClaimShown(Free(6)));
        EXPECT_FALSE(ContentBlocked());
        // The header now stands on step 6, and 1 - 6/31 is 25/31.
        EXPECT_NEAR(ListPosition(), 25.0f / 31.0f, 1e-3) << "scrolled to the last step reached";
        Close();
    }
}

TEST_F(BattlePassCatchUpTest, PassingTheLastStepTurnsTheBadgeAndFillsTheBank) {
    // 291 is 1 + 29 * 10, so step 30 is next. 301 keys earn it, and the 10 above that fill one
    // bank step worth 20 coins.
    Start(291, 311, true);  // shown step 30, then step 30 and one bank step
    Open();
    EXPECT_TRUE(Screen()->_stepBadge->activeSelf());
    app.RunSeconds(0.5);
    EXPECT_FALSE(Screen()->_stepBadge->activeSelf());
    EXPECT_TRUE(Screen()->_rewardGroup->activeSelf());
    EXPECT_EQ(Screen()->_rewardCountText->text(), "20");
    app.RunSeconds(5.0);
    EXPECT_TRUE(Bank()->_progressBarGroup->activeSelf()) << "the bank's bar opened";
    EXPECT_EQ(Bank()->UIProgress(), 20) << "one bank step filled";
    EXPECT_EQ(Bank()->_progressBarText->text(), "20/1000");
    EXPECT_NEAR(ListPosition(), 0.0f, 1e-3) << "the list shows the bank";
    EXPECT_TRUE(Completed(30));
    EXPECT_EQ(Played("StepDonusum"), 2) << "the last step and the bank step";
}

TEST_F(BattlePassCatchUpTest, AllStepsShownRunsOnlyTheBankRoutine) {
    Start(311, 321, true);  // one bank step shown, a second one earned
    Open();
    EXPECT_TRUE(Screen()->_rewardGroup->activeSelf());
    EXPECT_TRUE(Bank()->_progressBarGroup->activeSelf()) << "all steps earned and shown";
    EXPECT_EQ(Bank()->UIProgress(), 20);
    app.RunSeconds(3.0);
    // The gap of 10 keys is one bank step, so one sound plays and the bank goes from 20 to 40
    // coins.
    EXPECT_EQ(Played("StepDonusum"), 1);
    EXPECT_EQ(Bank()->UIProgress(), 40);
    EXPECT_EQ(HeaderText(), "0/10");
    EXPECT_FALSE(ContentBlocked());
    EXPECT_EQ(StepText(), "31");
}

TEST_F(BattlePassCatchUpTest, ACompletedPassShowsFinishedWithAFullBar) {
    Start(0, 0, true);
    // The maximum is asked from the pass, so this follows Start. Both counts are equal, which
    // leaves no gap to play and no step sound to expect.
    passModel->SetKeyCount(pass->MaxKeyCount());
    passModel->SetTempKeyCount(pass->MaxKeyCount());
    Open();
    EXPECT_EQ(HeaderText(), GetTranslationFromLocalizedTexts::GetLocalizedText("Finished"));
    EXPECT_FLOAT_EQ(HeaderBar(), 1.0f);
    app.RunSeconds(2.0);
    EXPECT_EQ(HeaderText(), GetTranslationFromLocalizedTexts::GetLocalizedText("Finished"));
    EXPECT_EQ(Played("StepDonusum"), 0);
}

}  // namespace
}  // namespace pev
