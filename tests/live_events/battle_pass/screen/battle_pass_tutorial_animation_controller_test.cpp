/*
 * Drives the tutorial scroll of the battle pass list by firing signals on the bus at an opened,
 * settled screen, and checks the scroll's timing, its input blocker and its finish signal.
 */
#include "live_events/battle_pass/screen/battle_pass_tutorial_animation_controller.h"

#include <gtest/gtest.h>

#include "live_events/battle_pass/screen/battle_pass_screen_rig.h"

namespace pev {
namespace {

using Events = IBattlePassTutorialEvent;

class BattlePassTutorialScrollTest : public test::BattlePassScreenRig {
  protected:
    void SetUp() override {
        Start(1, 1);
        Open();
        app.RunSeconds(2.0);  // the opening is over
    }
    bool Blocked() const { return Screen()->InteractionBlocker()->activeSelf(); }
};

TEST_F(BattlePassTutorialScrollTest, AStartWhileTheScreenIsHiddenDoesNothing) {
    Window()->SetActive(false);
    bus->Fire(Events::BattlePassTutorialScrollAnimationStart{});
    // Longer than the five-second scroll, so a run started while hidden would have finished by
    // now.
    app.RunSeconds(6.0);
    EXPECT_EQ(scrollsFinished, 0);
    Window()->SetActive(true);
    EXPECT_FALSE(Blocked());
}

TEST_F(BattlePassTutorialScrollTest, TheScrollRunsFromTheBottomToTheTopInFiveSecondsThenSignals) {
    bus->Fire(Events::BattlePassTutorialScrollAnimationStart{});
    EXPECT_EQ(scrollsFinished, 0) << "never in the start's own frame";
    EXPECT_TRUE(Blocked());
    app.RunFrame();
    EXPECT_LT(ListPosition(), 0.1f) << "from the bottom";
    app.RunSeconds(4.5);
    EXPECT_EQ(scrollsFinished, 0);
    EXPECT_TRUE(Blocked());
    // Brings the total to about 5.5 seconds, so the finish falls between the two checks.
    app.RunSeconds(1.0);
    EXPECT_EQ(scrollsFinished, 1);
    EXPECT_FALSE(Blocked());
    EXPECT_NEAR(ListPosition(), 1.0f, 1e-4);
    app.RunSeconds(6.0);
    EXPECT_EQ(scrollsFinished, 1);
}

TEST_F(BattlePassTutorialScrollTest, TwoStartsGiveTwoFinishes) {
    bus->Fire(Events::BattlePassTutorialScrollAnimationStart{});
    app.RunFrame();
    bus->Fire(Events::BattlePassTutorialScrollAnimationStart{});
    // Two runs one after the other would need ten seconds, so two finishes within six show that
    // the second start did not wait for the first.
    app.RunSeconds(6.0);
    EXPECT_EQ(scrollsFinished, 2);
}

TEST_F(BattlePassTutorialScrollTest, OpenedForTheTutorialJumpsToTheTop) {
    Screen()->ScrollRect()->SetVerticalNormalizedPosition(0.2f);
    bus->Fire(Events::BattlePassScreenOpenedForTutorial{});
    // One frame is far too short for the five-second scroll, so reaching the top here takes a
    // jump.
    app.RunFrame();
    EXPECT_NEAR(ListPosition(), 1.0f, 1e-4);
}

}  // namespace
}  // namespace pev
