/*
 * Checks the order in which the popup's cat plays its animations, with the sounds, counter, rung
 * fills and positions that go with them. The popup tests call Set with the run's values and the
 * values shown last, then Open, and compare what the recording player and the audio kept. A
 * finished animation stores the shown values as the next start, while a failed one leaves them
 * alone. The idle loop can begin after the finish report, so tests wait for it separately.
 */
#include "live_events/win_streak/ladder/win_streak_main_popup_animation_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "live_events/win_streak/ladder/ladder_rig.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

using Names = WinStreakCatAnimationNames;
using Strings = std::vector<std::string>;

// The cat on the ladder 3, 5, 8 (the top a final step).
class WinStreakCatAnimationTest : public test::LadderRig {
  protected:
    void SetUp() override { Build({{3}, {5}, {8, true}}); }

    // Searches the whole record of track 0, so an animation played earlier satisfies it at once.
    // Looped animations are recorded with " loop" after their name.
    bool RunUntilPlayed(const std::string& animation, int maxFrames = 120) {
        return rig.world.RunUntil(
            [&] {
                const auto played = cat->Played(0);
                return std::find(played.begin(), played.end(), animation) != played.end();
            },
            maxFrames);
    }
    std::string Counter() const { return Animation()->progressText->text(); }
    float CatY() const { return Animation()->characterRectTransform->anchoredPosition().y; }
    engine::Transform* CatParent() const { return Animation()->characterRectTransform->parent(); }
    // Leaves out only the start of the ambiance; its stop would still be listed.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& s : audio->played)
            if (s != "+WinStreakAmbiance") out.push_back(s);
        return out;
    }
};

TEST(WinStreakCatNamesTest, BalloonCountsNameTheAnimationsAndTheFullRungTakesTheMinimum) {
    EXPECT_EQ(Names::Climb(3), "Char_Climb_X3");
    EXPECT_EQ(Names::Reward(1), "Char_Reward_X1");
    EXPECT_EQ(Names::FinishLoop(2), "Char_FinalStageLoop_X2");
    EXPECT_EQ(Names::Inflate(2), "Char_Start_0to2");
    WinStreakAnimationControllerDurationHelper timing;
    EXPECT_FLOAT_EQ(timing.FullRungDuration(), 1.0f) << "every value 1 by default";
    // With limits 0.25 and 2 the full rung takes 0.25, and a negative minimum gives 0, not a
    // negative duration.
    timing.PartialProgressDurationMin = 0.25f;
    timing.PartialProgressDurationMax = 2.0f;
    EXPECT_FLOAT_EQ(timing.FullRungDuration(), 0.25f);
    timing.PartialProgressDurationMin = -1.0f;
    EXPECT_FLOAT_EQ(timing.FullRungDuration(), 0.0f);
}

TEST(WinStreakCatNamesTest, TheCounterWaitsItsShareInWholeMillisecondsHalvesToEven) {
    struct Case {
        float duration;
        int k;
        int ms;
    };
    // The delay is the duration split over k counts: one second over 3 gives 333 ms. Exact halves
    // go to the even neighbour, so 2.5 ms becomes 2 and 3.5 ms becomes 4. A k of 0 gives 0 and is
    // not divided by.
    for (const Case& c : {Case{1.0f, 2, 500}, Case{1.0f, 3, 333}, Case{0.6f, 1, 600},
                          Case{0.005f, 2, 2}, Case{0.007f, 2, 4}, Case{1.0f, 0, 0}}) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(
            WinStreakMainPopupAnimationController::CounterStepDelayMilliseconds(c.duration, c.k),
            c.ms);
    }
}

TEST_F(WinStreakCatAnimationTest, BalloonChangesPlayTheirAnimationAndTheLoseSoundOnlyOnALoss) {
    struct Case {
        int from, to;
        const char* animation;
        bool sound;
    };
    Set(1, 3, 1, 3);
    Open();
    ASSERT_TRUE(RunUntilFinished());
    // The animation depends on both counts: 3 to 2 and 2 to 1 each lose one balloon but play
    // different ones, and losing two at once has its own. An unchanged count plays nothing.
    for (const Case& c :
         {Case{3, 2, "LifeLoseOnce_L", true}, Case{2, 1, "LifeLoseOnce_R", true},
          Case{3, 1, "LifeLoseTwice_LR", true}, Case{1, 3, "Char_Start_1to3", false},
          Case{2, 3, "Char_Start_2to3", false}, Case{1, 2, "Char_Start_1to2", false},
          Case{2, 2, nullptr, false}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        cat->ClearCalls();
        // This also drops the ambiance that began with the opening, so the sounds can be compared
        // exactly.
        audio->played.clear();
        Animation()->PlayLifeAnimations(c.from, c.to);
        EXPECT_EQ(cat->Played(0), c.animation ? Strings{c.animation} : Strings{});
        EXPECT_EQ(audio->played, c.sound ? Strings{"WinStreakLoseLife"} : Strings{});
    }
}

TEST_F(WinStreakCatAnimationTest, TheIdleIsTheRewardLoopOnAStepAndTheAirLoopBetweenSteps) {
    Set(1, 3, 1, 3);
    Open();
    ASSERT_TRUE(RunUntilFinished());
    cat->ClearCalls();
    // The arguments are balloons and streak. 5 is a step's total and gives the reward loop; 4 lies
    // between 3 and 5 and gives the air loop.
    Animation()->PlayIdleAnimation(2, 5);
    Animation()->PlayIdleAnimation(1, 4);
    EXPECT_EQ(cat->Played(0), (Strings{"Char_Reward_X2 loop", "Char_Air_X1 loop"}));
    // Tracks are cleared before the loop is set, so nothing from an earlier animation keeps
    // playing beside it.
    EXPECT_EQ(cat->Calls().front().kind,
              skeleton::RecordingSkeletonAnimation::Call::Kind::ClearTracks);
}

TEST_F(WinStreakCatAnimationTest, ARunsFirstOpeningMovesTheCameraDownThenClimbsToTheFirstWin) {
    // The last argument turns the animated flag off, which is what makes this the run's first
    // opening.
    Set(1, 3, 0, 3, {}, false);
    Open();
    EXPECT_TRUE(model->IsPopupAnimationAnimated()) << "saved at once";
    // 1 is the top of the ladder, where the camera starts before it moves down.
    EXPECT_FLOAT_EQ(Ladder()->ScrollRect()->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(cat->Played(1), Strings{"Char_Reward_X3 loop"});
    EXPECT_EQ(cat->Played(0), Strings{"Char_Start_X3"});
    EXPECT_EQ(Counter(), "0");
    rig.world.RunSeconds(0.75);
    EXPECT_TRUE(Sounds().empty()) << "the camera waits a second first";

    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(Sounds(), (Strings{"CameraMovesDown", "CharacterRise"}));
    EXPECT_EQ(CatParent(), Bar(0)->transform());
    // One of the three wins on rung 0 is done, so the cat hangs at that rung's position for 1 and
    // a third of the bar is filled.
    EXPECT_FLOAT_EQ(CatY(), Bar(0)->GetCatFlyPositionInDictionary(1));
    EXPECT_FLOAT_EQ(Bar(0)->_progressBarFill->fillAmount(), 1.0f / 3.0f);
    EXPECT_EQ(system->GetTempDataModel().TempProgress, 1) << "the shown values are stored";
    ASSERT_TRUE(RunUntilPlayed("Char_Air_X3 loop"));
    EXPECT_EQ(cat->Played(0), (Strings{"Char_Start_X3", "Char_Climb_X3 loop", "Char_Air_X3 loop"}));
    EXPECT_EQ(Counter(), "1");
}

TEST_F(WinStreakCatAnimationTest, ReachingAStepFillsTheRungWithTheRiseAndLandsOnTheChest) {
    // Going from 3 to 5 covers rung 1 completely: (5 - 3) / 2 = 1.
    Set(5, 3, 3, 3);
    Open();
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(Sounds(), (Strings{"CharacterRise", "WinStreakCharacterLanding"}));
    EXPECT_FLOAT_EQ(Bar(1)->_progressBarFill->fillAmount(), 1.0f);
    EXPECT_TRUE(Bar(1)->_completedBadgeImage->gameObject()->activeSelf());
    EXPECT_TRUE(ClaimButtonShown(1)) << "step 1 is reached and unclaimed";
    // On landing, the cat is placed under the next rung's bar, from where the climb towards 8
    // would start.
    EXPECT_EQ(CatParent(), Bar(2)->transform());
    EXPECT_FLOAT_EQ(CatY(), -40.0f);
    ASSERT_TRUE(RunUntilPlayed("Char_Reward_X3 loop"));
    EXPECT_EQ(cat->Played(0).back(), "Char_Reward_X3 loop");
    EXPECT_EQ(Counter(), "5") << "two counters, neither past the number";
}

TEST_F(WinStreakCatAnimationTest, TheTopPlaysTheFinishOnceThenItsLoop) {
    Set(8, 3, 5, 3, {0, 1});
    // Set writes only the progress, so completion at the top has to be set by hand.
    model->SetIsCompleted(true);
    Open();
    ASSERT_TRUE(RunUntilFinished());
    ASSERT_TRUE(RunUntilPlayed("Char_FinalStageLoop_X3 loop"));
    EXPECT_EQ(cat->Played(0), (Strings{"Char_Start_X3", "Char_Climb_X3 loop", "Char_FinalStage_X3",
                                       "Char_FinalStageLoop_X3 loop"}));
    rig.world.RunSeconds(3.0);
    EXPECT_EQ(cat->Played(0).size(), 4u) << "the loop goes on";
}

TEST_F(WinStreakCatAnimationTest, LosingABalloonWithoutProgressPlaysTheLossThenTheIdle) {
    // Progress stays at 1 and only the balloons go from 3 to 2, so there is no climb and no rise
    // sound.
    Set(1, 2, 1, 3);
    Open();
    ASSERT_TRUE(RunUntilFinished());
    ASSERT_TRUE(RunUntilPlayed("Char_Air_X2 loop"));
    EXPECT_EQ(cat->Played(0), (Strings{"Char_Start_X3", "LifeLoseOnce_L", "Char_Air_X2 loop"}));
    EXPECT_EQ(Sounds(), Strings{"WinStreakLoseLife"});
    EXPECT_EQ(system->GetTempDataModel().TempLife, 2);
}

TEST_F(WinStreakCatAnimationTest, TheLastBalloonFallsBackToTheCheckpointAndReinflates) {
    // The popup last showed 7 with one balloon, and the run has since fallen back to the step at 5
    // with 3 balloons. Because that step is claimed, the whole fall is played.
    Set(5, 3, 7, 1, {0, 1});
    Open();
    EXPECT_EQ(Counter(), "7");
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(CatParent(), Bar(2)->transform());
    EXPECT_FLOAT_EQ(CatY(), -40.0f);
    // Rung 2 was filled (7 - 5) / 3, two thirds, before the fall emptied it.
    EXPECT_FLOAT_EQ(Bar(2)->_progressBarFill->fillAmount(), 0.0f);
    ASSERT_TRUE(RunUntilPlayed("Char_Reward_X3 loop"));
    // The climb loop also serves for the way down, and the balloons inflate from 0 only after the
    // last one is lost and the cat has moved.
    EXPECT_EQ(cat->Played(0), (Strings{"Char_Start_X1", "LifeLoseOnce_Mid", "Char_Climb_X3 loop",
                                       "Char_Start_0to3", "Char_Reward_X3 loop"}));
    EXPECT_EQ(Sounds(), (Strings{"WinStreakLoseLife", "WinStreakCharacterLanding"}));
    EXPECT_EQ(Counter(), "5");
}

TEST_F(WinStreakCatAnimationTest, WithTheCheckpointUnclaimedTheFallBackOnlyRegainsTheBalloons) {
    // The numbers match the fall above and only the claim on step 1 is missing. The counter then
    // starts at 5 and the balloons go from 1 to 3 without a loss, a movement or a sound.
    Set(5, 3, 7, 1, {0});
    Open();
    EXPECT_EQ(Counter(), "5");
    ASSERT_TRUE(RunUntilFinished());
    ASSERT_TRUE(RunUntilPlayed("Char_Reward_X3 loop"));
    EXPECT_EQ(cat->Played(0), (Strings{"Char_Start_X1", "Char_Start_1to3", "Char_Reward_X3 loop"}));
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(WinStreakCatAnimationTest, AnOpeningWithoutChangeIdlesAtOnceAndWakesTheClaimButtons) {
    Set(4, 3, 4, 3, {0});
    Open();
    EXPECT_EQ(finished, 1) << "no movement to wait for";
    EXPECT_EQ(cat->Played(0), (Strings{"Char_Start_X3", "Char_Air_X3 loop"}));
    EXPECT_EQ(Counter(), "4");
    // Two more frames give the bars time to update their buttons and badges.
    rig.world.RunFrames(2);
    EXPECT_FALSE(ClaimButtonShown(0)) << "step 0 is claimed";
    EXPECT_TRUE(Bar(0)->_completedBadgeImage->gameObject()->activeSelf());
    EXPECT_FALSE(ClaimButtonShown(1));
    // One of the two wins between 3 and 5 is done, hence half.
    EXPECT_FLOAT_EQ(Bar(1)->_progressBarFill->fillAmount(), 0.5f);
}

TEST_F(WinStreakCatAnimationTest, ClosingThePopupStopsTheAmbiance) {
    // An opening without change makes no other sound, so the record holds just the loop's start
    // and stop.
    Set(4, 3, 4, 3, {0});
    Open();
    rig.world.RunFrames(2);
    Close();
    EXPECT_EQ(audio->played, (Strings{"+WinStreakAmbiance", "-WinStreakAmbiance"}));
}

// A failure inside the main animation leaves the buttons asleep and the shown values as
// they were, so the next opening plays the same climb.
class WinStreakCatFailureTest : public test::LadderRig {};

TEST_F(WinStreakCatFailureTest, AFailedAnimationIsPlayedAgainFromTheSameShownValues) {
    // Built in the test and not in SetUp, because the failing animation is written into the view
    // when it is loaded.
    Build({{3}, {5}, {8, true}}, "Char_Climb_X3");
    Set(2, 3, 1, 3);
    Open();
    // The climb from 1 to 2 throws, so no finish report comes and the wait runs out its 40 frames.
    EXPECT_FALSE(RunUntilFinished(40));
    EXPECT_EQ(system->GetTempDataModel().TempProgress, 1);
    EXPECT_EQ(Animation()->TempTotalStreak(), 1);
    Close();
    Open();
    // A start at 2 would mean the failed climb had been stored as shown, and the player would not
    // see it.
    EXPECT_EQ(Animation()->ProgressTextValue(), 1) << "the same start";
    EXPECT_FALSE(RunUntilFinished(40));
}

}  // namespace
}  // namespace pev
