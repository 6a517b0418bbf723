// The play-on steps: each opens the bar of its kind of loss, waits for the decision, and
// either returns the level to play or closes its bar and lets the lose chain go on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/ticks/lose/lose_fixture.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/lose/play_on_ticks.h"

namespace pev {
namespace {

using losetest::FixedName;

// Takes the player's part against the play-on steps. A case sets the loss flags with Lost or lets
// the level clock run out, starts a step alone or in a lose list, and answers its bar by firing a
// success or fail signal on the scene's bus. The outcome shows in the active popup, the record's
// flags, the game state and the handlers still subscribed. Start must come first, because it loads
// the scene and stores the listener counts that FailHandlers and TranslationHandlers subtract.
// Settle separates an answer from the next one, so that bars have time to open and close.
class PlayOnTicksTest : public losetest::LoseTicksFixture {
  protected:
    // Writes the flags straight into the current record, without filling the bar or running the
    // clock. Call it after Start, which loads the level, and before the step runs, as the step
    // chooses by these flags.
    void Lost(bool outOfSpace, bool timeEnded) {
        Record()->IsOutOfSpace = outOfSpace;
        Record()->IsLevelTimeEnded = timeEnded;
    }
    // Hides the fixture's Start and extends it: the baselines are read once the scene is loaded,
    // so its own listeners are in them and a waiting step's are not. Cases that loop take new
    // baselines for each scene.
    void Start(Groups groups = {{"loops", {}}}) {
        LoseTicksFixture::Start(std::move(groups));
        failBase_ = Bus()->SubscriberCount<PevSignalPlayOnFail>();
        successBase_ = Bus()->SubscriberCount<SignalPlayOnSuccess>();
    }
    std::shared_ptr<di::SignalBus> Bus() { return Scene().Resolve<di::SignalBus>(); }
    // The handlers a waiting step holds, beyond the scene's own listeners.
    size_t FailHandlers() { return Bus()->SubscriberCount<PevSignalPlayOnFail>() - failBase_; }
    // The counts are unsigned, so falling below the baseline would wrap to a huge number and fail
    // a comparison with 0 instead of passing unnoticed.
    size_t TranslationHandlers() {
        return Bus()->SubscriberCount<SignalPlayOnSuccess>() - successBase_;
    }

  private:
    size_t failBase_ = 0;
    size_t successBase_ = 0;
};

TEST_F(PlayOnTicksTest, ASecondStageStepAnswersOnlyItsOwnKindOfLoss) {
    struct Case {
        const char* name;
        bool outOfSpace;
        bool timeEnded;
        bool spaceOffers;
        bool timeOffers;
    };
    // With both flags up the space step must pass and only the time step offers, so no row ever
    // has two bars waiting.
    const Case cases[] = {
        {"a full bar", true, false, true, false},
        {"a time-out", false, true, false, true},
        {"both together: time first", true, true, false, true},
        {"no loss", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Lost(c.outOfSpace, c.timeEnded);
        auto* space = MakeTick<TickOutOfMovesPlayOn>();
        auto* time = MakeTick<TickTimeoutMovesPlayOn>();
        engine::Coroutine spaceRun = space->StartCoroutine(space->Tick());
        // Checked before any frame: a step whose kind of loss does not apply has to end at once,
        // while one that offers is still waiting.
        EXPECT_EQ(spaceRun.IsDone(), !c.spaceOffers);
        if (c.spaceOffers) {
            Settle();
            EXPECT_TRUE(TopIs("Bar_PlayOn_OutOfMove_Rewarded"));
        }
        engine::Coroutine timeRun = time->StartCoroutine(time->Tick());
        EXPECT_EQ(timeRun.IsDone(), !c.timeOffers);
        if (c.timeOffers) {
            Settle();
            EXPECT_TRUE(TopIs("Bar_PlayOn_TimeOut_Rewarded"));
        }
        if (!c.spaceOffers && !c.timeOffers) {
            EXPECT_TRUE(NoPopup());
        }
        // A waiting step holds exactly one fail handler, and a step that passed must hold none. As
        // at most one step offers per row, the total is 1 or 0.
        EXPECT_EQ(FailHandlers(), (c.spaceOffers || c.timeOffers) ? 1u : 0u);
    }
}

TEST_F(PlayOnTicksTest, TheFirstBarFollowsTheKindOfLoss) {
    struct Case {
        const char* name;
        bool outOfSpace;
        bool timeEnded;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"a full bar", true, false, "Bar_PlayOn_OutOfMove", "Bar_PlayOn_OutOfMove_Rewarded"},
        {"a time-out", false, true, "Bar_PlayOn_TimeOut", "Bar_PlayOn_TimeOut_Rewarded"},
        {"both together", true, true, "Bar_PlayOn_TimeOut", "Bar_PlayOn_TimeOut_Rewarded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Lost(c.outOfSpace, c.timeEnded);
        auto* tick = MakeTick<TickShowPlayOnBar>();
        // One run covers both stages, so the same coroutine has to survive the first decline and
        // end on the second.
        engine::Coroutine run = tick->StartCoroutine(tick->Tick());
        Settle();
        EXPECT_TRUE(TopIs(c.first));
        // Declining the first bar offers the second, rewarded one above it.
        Bus()->Fire(PevSignalPlayOnFail{});
        Settle();
        EXPECT_TRUE(TopIs(c.second));
        EXPECT_FALSE(run.IsDone());
        // Declining that too closes both bars and ends the step.
        Bus()->Fire(PevSignalPlayOnFail{});
        Settle();
        EXPECT_TRUE(run.IsDone());
        EXPECT_TRUE(NoPopup());
        // A handler left behind would still react to signals meant for a later step, so both
        // counts must be back at the scene's own level.
        EXPECT_EQ(FailHandlers(), 0u);
        EXPECT_EQ(TranslationHandlers(), 0u);
    }
}

TEST_F(PlayOnTicksTest, ADeclineInTheChainClosesTheBarsAndTheChainGoesOn) {
    // The probe sits right behind the step, so it is logged only if the step finishes and the
    // chain moves on.
    Start({{"loops", {}}, {"lose", {Step("TickShowPlayOnBar"), Probe(kLoseProbe)}}});
    Lost(false, true);
    Find<GameLooperManager>()->StartLoseActions();
    Settle();
    ASSERT_TRUE(TopIs("Bar_PlayOn_TimeOut"));
    EXPECT_EQ(Logged(kLoseProbe), 0);
    Bus()->Fire(PevSignalPlayOnFail{});
    // The second bar must be open before the next signal, otherwise that signal would not be an
    // answer to it.
    Settle();
    Bus()->Fire(PevSignalPlayOnFail{});
    Settle();
    EXPECT_EQ(Logged(kLoseProbe), 1);
    EXPECT_TRUE(NoPopup());
    EXPECT_TRUE(Record()->IsLevelTimeEnded) << "a decline answers nothing";
}

TEST_F(PlayOnTicksTest, ABareContinueOnTheTimeBarAddsSixtySecondsOnce) {
    for (bool secondStage : {false, true}) {
        SCOPED_TRACE(secondStage ? "on the rewarded bar" : "on the first bar");
        Start({{"loops", {}}, {"lose", {Step("TickShowPlayOnBar"), Probe(kLoseProbe)}}});
        auto* timer = Find<GameTopBarUI>();
        // The clock really runs out here instead of Lost setting the flag, because the test also
        // needs the remaining time to be zero before the grant.
        world->RunSeconds(level->LevelEndTime() + 1.0);  // the top bar ends the time itself
        ASSERT_TRUE(Record()->IsLevelTimeEnded);
        Find<GameLooperManager>()->StartLoseActions();
        Settle();
        if (secondStage) {
            Bus()->Fire(PevSignalPlayOnFail{});
            Settle();
            ASSERT_TRUE(TopIs("Bar_PlayOn_TimeOut_Rewarded"));
        }
        EXPECT_NEAR(timer->RemainingTime(), 0.0f, 0.01f);
        Bus()->Fire(SignalPlayOnSuccess{true});
        // No frame has passed since the signal, so the flag is cleared while the signal is being
        // fired, not when the bars have closed.
        EXPECT_FALSE(Record()->IsLevelTimeEnded);
        Settle();  // the timer rises to its new time while the bars close
        EXPECT_EQ(State(), GameState::Resume);
        EXPECT_TRUE(NoPopup());
        EXPECT_EQ(Logged(kLoseProbe), 0) << "the play-on stops the lose chain";
        const float granted = timer->RemainingTime();
        // The grant is 60 s, and the one second of Settle may already have taken some of it; 58
        // leaves room for that, and the upper bound rules out a second grant.
        EXPECT_GT(granted, 58.0f);
        EXPECT_LE(granted, 60.0f + 0.01f);
        // Over real frames the clock runs down again. A later bare continue, with no step
        // waiting, is translated by the play-on controller alone: one more minute, not two.
        world->RunSeconds(2.0);
        const float later = timer->RemainingTime();
        EXPECT_NEAR(granted - later, 2.0f, 0.1f);
        Bus()->Fire(SignalPlayOnSuccess{true});
        world->RunSeconds(1.0);
        // One second has run since the signal, so a single grant raises the time by 59 to 60 s.
        // Two grants would show as about 119.
        const float rise = timer->RemainingTime() - later;
        EXPECT_GT(rise, 58.9f);
        EXPECT_LE(rise, 60.0f + 0.01f);
        log.Clear();
    }
}

TEST_F(PlayOnTicksTest, ASpacePlayOnClearsTheFlagAndReturnsToPlay) {
    Start({{"loops", {}}, {"lose", {Step("TickShowPlayOnBar"), Probe(kLoseProbe)}}});
    Lost(true, false);
    Find<GameLooperManager>()->StartLoseActions();
    Settle();
    ASSERT_TRUE(TopIs("Bar_PlayOn_OutOfMove"));
    // Adds up every translated signal instead of keeping the last, so a continue translated twice
    // would give 14, not 7.
    int freed = 0;
    auto watch = Bus()->Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
        [&](const PevSignalPlayOnSuccessOutOfMoves& s) { freed += s.withSpace; });
    Bus()->Fire(SignalPlayOnSuccess{true});
    EXPECT_EQ(freed, 7) << "translated once, into the last seven slots";
    // Like the translation above, this is checked before any frame: both happen within the firing
    // of the signal.
    EXPECT_FALSE(Record()->IsOutOfSpace);
    Settle();
    EXPECT_EQ(State(), GameState::Resume);
    EXPECT_TRUE(NoPopup());
    EXPECT_EQ(Logged(kLoseProbe), 0);
    EXPECT_EQ(TranslationHandlers(), 0u);
}

TEST_F(PlayOnTicksTest, ASuperHardSpaceStepOpensAndClosesItsOwnBar) {
    Start();
    Lost(true, false);
    const std::string name = "Bar_PlayOn_OutOfMove_Rewarded_SuperHard";
    // Level 1 gets the super-hard bar only through this variant's answer. The step must close the
    // bar by that same name; closing the usual one would leave this bar open.
    auto variant = std::make_shared<FixedName<IHardLevelOutOfMovesPlayonVariant>>(name);
    auto* tick =
        Make<TickOutOfMovesPlayOn>(std::shared_ptr<IHardLevelOutOfMovesPlayonVariant>(variant));
    engine::Coroutine run = tick->StartCoroutine(tick->Tick());
    Settle();
    ASSERT_TRUE(TopIs(name));
    Bus()->Fire(PevSignalPlayOnFail{});
    Settle();
    EXPECT_TRUE(run.IsDone());
    EXPECT_TRUE(NoPopup());
}

TEST_F(PlayOnTicksTest, ABarThatCannotOpenEndsTheStepAsADecline) {
    Start();
    Lost(false, true);
    auto variant = std::make_shared<FixedName<IHardLevelTimeOutPlayonVariant>>("Bar_Missing");
    auto* tick =
        Make<TickTimeoutMovesPlayOn>(std::shared_ptr<IHardLevelTimeOutPlayonVariant>(variant));
    // With no bar on screen nobody could answer, so the step must end without waiting for a frame
    // or leaving a handler subscribed.
    EXPECT_TRUE(tick->StartCoroutine(tick->Tick()).IsDone());
    EXPECT_EQ(FailHandlers(), 0u);
    bool logged = false;
    // Calling rfind with position 0 tests whether a line starts with the text, so whatever follows
    // the prefix and the message is left open.
    for (const auto& line : log.Messages())
        logged |=
            line.rfind(std::string(TickTimeoutMovesPlayOn::kErrorPrefix) + "Popup cant found.",
                       0) == 0;
    EXPECT_TRUE(logged) << ::testing::PrintToString(log.Messages());
}

TEST_F(PlayOnTicksTest, ADeclinedGameLiteBarEndsItsStep) {
    Start();
    // No game-lite bar ships; a shipped bar under the variant's answer.
    auto variant = std::make_shared<FixedName<IHardLevelPlayOnVariant>>("Bar_PlayOn_TimeOut");
    auto* tick = Make<TickShowGameLitePlayOn>(std::shared_ptr<IHardLevelPlayOnVariant>(variant));
    // Either fail signal has to end the wait. The rounds share one tick and one scene, so the
    // second also shows that the step can offer its bar again after a decline.
    for (bool bareSignal : {false, true}) {
        SCOPED_TRACE(bareSignal ? "SignalPlayOnFail" : "the bar's PevSignalPlayOnFail");
        engine::Coroutine run = tick->StartCoroutine(tick->Tick());
        Settle();
        ASSERT_TRUE(TopIs("Bar_PlayOn_TimeOut"));
        if (bareSignal) {
            Bus()->Fire(SignalPlayOnFail{});
        } else {
            Bus()->Fire(PevSignalPlayOnFail{});
        }
        Settle();
        EXPECT_TRUE(run.IsDone());
        EXPECT_TRUE(NoPopup());
    }
}

}  // namespace
}  // namespace pev
