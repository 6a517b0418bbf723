// The level timer and top bar on the manual clock, with the shipped top bar view: the
// countdown, its colours and texts, freezes, added time, the end of time and the signals.
#include "gameplay/topbar/game_top_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../goals/goal_fixture.h"
#include "../loop/loop_fixture.h"
#include "./top_bar_fixture.h"
#include "foundation/fly_text/fly_text.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "startup/signals/match3d_signals.h"

namespace pev {
namespace {

using Carrier = GameTopBar::LevelEndCarrier;

// The loop holds a single tick named "pass", so each pass of the looper adds one "pass>" line to
// the trace. The record in the carrier is shared by the view, the top bar and the test, which
// reads the results from it.
class GameTopBarTest : public topbartest::TopBarFixture {
  protected:
    // The view has to exist before Make is called, because NewTopBar hands it to the top bar.
    GameTopBarTest() {
        pauses = bus->Subscribe<SignalPauseGameplay>([this] { ++pauseSignals; });
        Use({{"loop", {looptest::Tick("pass")}}});
        MakeView();
    }
    ~GameTopBarTest() override {
        // Runs before the base fixture is torn down, so the top bar lets go of the bus, view and
        // state while they still exist. The pointer is null if a test never called Make.
        if (topBar) topBar->Dispose();
    }

    // A top bar for a level of this number and time, set up as the level start does.
    void Make(int levelNumber, int levelTime) {
        // Some tests call this repeatedly over the same view and bus. If the old top bar were left
        // listening, both would react to one signal and drive the same timer. `endings` is not
        // reset here, so it adds up over the calls.
        if (topBar) topBar->Dispose();
        provider->levelNumber = levelNumber;
        provider->levelTime = levelTime;
        topBar = NewTopBar();
        ended = topBar->OnGameTimeEnded().Subscribe([this] { ++endings; });
        topBar->SetUIData();
    }
    LevelEndDataVared3A& Record() { return *carrier->Data; }
    int Passes() { return looptest::TraceCount("pass>"); }

    std::shared_ptr<GameTopBar> topBar;
    Subscription ended;
    Subscription pauses;
    int endings = 0;
    int pauseSignals = 0;
};

// Sum of the four channel differences, so a tolerance applies to the whole colour and not to each
// channel. For example, (1, 0, 0, 1) and (0.98, 0.01, 0, 1) are 0.03 apart.
float Distance(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) +
           std::fabs(a.a - b.a);
}

TEST_F(GameTopBarTest, TheFillColourFollowsTheRampAndTheLastThirtySecondsAreRed) {
    Make(1, 90);
    struct Case {
        float t;
        engine::Color expected;
        float tolerance;
    };
    // 60 s and 31 s lie close to a fixed colour of the ramp but not on it, hence the tolerance of
    // 0.05. From 30 s down the tolerance is 0: the colour must be exactly the one for no time.
    for (const Case& c : {Case{90, ui->fullTimeColor, 1e-4f}, Case{60, ui->midTimeColor, 0.05f},
                          Case{31, ui->noTimeColor, 0.05f}, Case{30, ui->noTimeColor, 0.0f},
                          Case{12.5f, ui->noTimeColor, 0.0f}, Case{0.2f, ui->noTimeColor, 0.0f}}) {
        ui->SetLevelPlayTimer(c.t, 90);
        // A blink started at 30 s owns the alpha; the colour is in the other channels.
        EXPECT_LE(Distance(ui->timerFillImage->color().WithAlpha(1), c.expected), c.tolerance)
            << c.t;
        EXPECT_FLOAT_EQ(Record().LevelTime, c.t);
        EXPECT_FLOAT_EQ(ui->timerSlider->value(), c.t);
    }
    // At 60 s the ramp has only just left the middle colour towards full.
    EXPECT_GT(Distance(ui->RampColor(60, 90), ui->midTimeColor), 0.0f);
    // One second above the limit the ramp still differs from the red, so the exact match at 30 s
    // comes from the switch to it and not from the ramp having arrived there.
    EXPECT_GT(Distance(ui->RampColor(31, 90), ui->noTimeColor), 0.0f);
}

TEST_F(GameTopBarTest, TheTimeTextShowsWholeSecondsInMinutesOrHours) {
    Make(1, 90);
    // Fractions are dropped, not rounded: 125.7 s is two minutes and five seconds, and 59.99 s
    // stays "00:59". The hours part appears at 3600 s.
    for (const auto& [t, text] : std::vector<std::pair<float, std::string>>{
             {125.7f, "02:05"}, {3600.0f, "01:00:00"}, {59.99f, "00:59"}}) {
        ui->SetLevelPlayTimer(t, 3600);
        EXPECT_EQ(ui->timeText->text(), text) << t;
    }
}

TEST_F(GameTopBarTest, ABlinkStartsOnlyAtItsSecondsAndNeverTwiceAtOnce) {
    Make(1, 90);
    // The continuous run goes on while the time left is at most 10 s.
    ui->SetUIData(10, 1, nullptr);
    // The values sit around the limits: 30.0 blinks while 30.5 and 29.5 do not, 20.9 blinks while
    // 25.0 and 15.0 do not, 9.5 and 0.4 fall in the continuous run, and at 0 nothing blinks any
    // more.
    for (const auto& [t, blinks] : std::vector<std::pair<float, bool>>{{30.0f, true},
                                                                       {30.5f, false},
                                                                       {29.5f, false},
                                                                       {25.0f, false},
                                                                       {20.9f, true},
                                                                       {15.0f, false},
                                                                       {9.5f, true},
                                                                       {0.4f, true},
                                                                       {31.0f, false},
                                                                       {0.0f, false}}) {
        // Without this, the blink begun at 30.0 could still be running at 30.5 and make that case
        // read true.
        ui->gameObject()->SetActive(false);  // ends any run of the case before
        ui->gameObject()->SetActive(true);
        ui->SetLevelPlayTimer(t, 90);
        EXPECT_EQ(ui->IsBlinking(), blinks) << t;
    }
}

TEST_F(GameTopBarTest, InTheLastTenSecondsTheFillFadesOutAndInOverTwoSeconds) {
    Make(1, 11);
    topBar->StartTimeCounting();
    world.RunSeconds(1.0);  // now just under 10 s: one continuous run
    float lowest = 1.0f;
    // At 60 frames a second this is 1.1 s, a little over half of the two-second fade, so a single
    // undisturbed run must pass its lowest point here. The minimum is kept because the exact frame
    // does not matter.
    for (int i = 0; i < 66; ++i) {
        world.RunFrame();
        lowest = std::min(lowest, ui->timerFillImage->color().a);
    }
    EXPECT_LT(lowest, 0.05f) << "a restarted fade would never reach 0 within 1.1 s";
    // About 2.1 s of the run have now passed, one whole fade out and in, so the alpha is close to
    // 1 again.
    world.RunSeconds(1.0);
    EXPECT_GT(ui->timerFillImage->color().a, 0.9f);
}

TEST_F(GameTopBarTest, ReachingZeroMarksTheRecordOnceAndStartsOnePass) {
    Make(1, 2);
    // Make alone has filled in the maximum; the countdown has not started yet.
    EXPECT_FLOAT_EQ(Record().MaxLevelTime, 2.0f);
    topBar->StartTimeCounting();
    world.RunSeconds(1.9);
    EXPECT_FALSE(Record().IsLevelTimeEnded);
    EXPECT_EQ(Passes(), 0);
    world.RunSeconds(0.5);
    EXPECT_TRUE(Record().IsLevelTimeEnded);
    EXPECT_FLOAT_EQ(Record().LevelTime, 0.0f);
    // The end of time starts the looper, whose one tick has written its line. Two more seconds
    // below must not add another.
    EXPECT_EQ(Passes(), 1);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(ui->IsCounting());
    world.RunSeconds(2.0);
    EXPECT_EQ(Passes(), 1);
    EXPECT_LE(ui->RemainingTime(), 0.0f);
    // The last frame can carry the timer past zero by up to 1/60 s, about 0.017, which the bound
    // of -0.02 allows. The record, in contrast, holds exactly 0.
    EXPECT_GT(ui->RemainingTime(), -0.02f) << "keeps the value it reached";

    // Starting again with no time left ends at once and reports again.
    Record().IsLevelTimeEnded = false;
    topBar->StartTimeCounting();
    EXPECT_TRUE(Record().IsLevelTimeEnded);
    EXPECT_EQ(endings, 2);
    // The report and the flag are checked before any frame has run; the second pass is given one
    // frame to begin.
    world.RunFrame();
    EXPECT_EQ(Passes(), 2);
}

TEST_F(GameTopBarTest, FreezesStackAndTheCountdownResumesAfterThem) {
    Make(1, 100);
    topBar->StartTimeCounting();
    world.RunSeconds(1.0);
    bus->Fire(IPevSignalBottomBoosterEvents::FreezeStart{10.0f});
    const float frozenAt = ui->RemainingTime();
    world.RunSeconds(4.0);
    // Comes 4 s into the first freeze and adds its 10 s to the 6 s still left, making 20 s in all.
    // After another 15.8 s, 19.8 s have passed and the timer still stands; 1.2 s later it has been
    // running for about a second, hence the 0.5 s margin below.
    bus->Fire(IPevSignalBottomBoosterEvents::FreezeStart{10.0f});
    world.RunSeconds(15.8);
    EXPECT_FLOAT_EQ(ui->RemainingTime(), frozenAt) << "stopped for 20 s in all";
    EXPECT_TRUE(ui->IsFreezing());
    world.RunSeconds(1.2);
    EXPECT_FALSE(ui->IsFreezing());
    EXPECT_TRUE(ui->IsCounting());
    EXPECT_LT(ui->RemainingTime(), frozenAt - 0.5f);

    // A later freeze, after the first have ended, stops the countdown for its full time.
    bus->Fire(IPevSignalBottomBoosterEvents::FreezeStart{10.0f});
    const float again = ui->RemainingTime();
    // 9.8 s into a 10 s freeze the timer still stands, and at 10.8 s it is running, so nothing of
    // the earlier freezes shortens or lengthens this one.
    world.RunSeconds(9.8);
    EXPECT_FLOAT_EQ(ui->RemainingTime(), again);
    world.RunSeconds(1.0);
    EXPECT_LT(ui->RemainingTime(), again);
}

TEST_F(GameTopBarTest, ATimePlayOnRisesOverOneSecondAndTheCountdownWaitsForARestart) {
    // Each way of restarting gets its own level of one second, run down to zero before the time is
    // added.
    for (const std::string restart : {"Resume", "StartTimeCounting"}) {
        Make(1, 1);
        state->SetGameState(GameState::Play);
        world.RunSeconds(1.5);
        ASSERT_TRUE(Record().IsLevelTimeEnded) << restart;
        state->SetGameState(GameState::Lose);
        bus->Fire(PevSignalPlayOnSuccessTimeout{60});
        world.RunSeconds(0.5);
        // Halfway through the rise from 0 to 60. Each frame adds about one second of level time,
        // so 1.1 allows for one frame either way.
        EXPECT_NEAR(ui->RemainingTime(), 30.0f, 1.1f) << restart;
        world.RunSeconds(0.6);
        // 1.1 s after the signal the rise is over, and the value stays at 60 because nothing has
        // restarted the countdown.
        EXPECT_NEAR(ui->RemainingTime(), 60.0f, 0.02f) << restart;
        EXPECT_FALSE(ui->IsCounting());
        if (restart == "Resume") {
            state->SetGameState(GameState::Resume);
        } else {
            topBar->StartTimeCounting();
        }
        world.RunSeconds(2.0);
        EXPECT_TRUE(ui->IsCounting()) << restart;
        // 60 s less the two seconds just run.
        EXPECT_NEAR(ui->RemainingTime(), 58.0f, 0.1f) << restart;
        topBar->StopTimeCounting();
    }
}

TEST_F(GameTopBarTest, OverlappingAdditionsAllCountInFull) {
    Make(1, 90);
    ui->SetTestTimer(50);  // total and time left 50, counting
    bus->Fire(IPevSignalCrownItemsEvents::HourglassMoveDone{10});
    world.RunSeconds(0.5);
    // Arrives halfway through the first rise, with about 55 s showing. Both additions must count,
    // giving 50 + 10 + 10 = 70; a second rise that replaced the first would end near 65.
    bus->Fire(PevSignalPlayOnSuccessTimeoutRewarded{10});
    EXPECT_TRUE(ui->IsIncreasing());
    ASSERT_TRUE(world.RunUntil([&] { return !ui->IsIncreasing(); }, 200));
    EXPECT_NEAR(ui->RemainingTime(), 70.0f, 0.02f);
    // The countdown was running before the additions, so it goes on by itself, unlike after a
    // play-on at zero.
    EXPECT_TRUE(ui->IsCounting());
    world.RunSeconds(1.0);
    EXPECT_NEAR(ui->RemainingTime(), 69.0f, 0.05f);
}

TEST_F(GameTopBarTest, AddedTimeFliesUpBesideTheHourglassAsItsNumber) {
    const auto* flyTemplate =
        engine::AssetLibrary::Instance().LoadTemplate("ui/AnimationTextPrefab");
    ASSERT_NE(flyTemplate, nullptr);
    auto flyContainer = di::Container::Create();
    // Disposes the container on every way out of the test, including the early return of a failed
    // ASSERT.
    struct Disposer {
        std::shared_ptr<di::Container> container;
        ~Disposer() { container->Dispose(); }
    } disposer{flyContainer};
    flyContainer->Bind<FlyTextProvider>().AsSingle().WithArguments(
        engine::Ref<engine::GameObject>(flyTemplate->root()));
    // MakeView constructed the view without a fly text provider. This second call supplies one,
    // and it comes before Make so that the new top bar works with it.
    ui->Construct(carrier, nullptr, bus, flyContainer->Resolve<FlyTextProvider>());
    Make(1, 90);
    engine::Transform* place = ui->hourglassTimerPosition.Get();
    ASSERT_NE(place, nullptr);
    struct Case {
        const char* name;
        std::function<void()> add;
        const char* shown;
    };
    const Case cases[] = {
        {"a time play-on", [&] { bus->Fire(PevSignalPlayOnSuccessTimeout{60}); }, "60"},
        {"an hourglass", [&] { bus->Fire(IPevSignalCrownItemsEvents::HourglassMoveDone{10}); },
         "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Confines the exception count below to this case.
        log.Clear();
        c.add();
        ASSERT_EQ(place->childCount(), 1u);
        auto* fly = place->GetChild(0)->gameObject()->GetComponent<FlyText>();
        ASSERT_NE(fly, nullptr);
        EXPECT_EQ(fly->GetComponent<engine::Text>()->text(), c.shown);
        world.RunSeconds(0.5);  // a language refill or late fill would show here
        EXPECT_EQ(fly->GetComponent<engine::Text>()->text(), c.shown);
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0)
            << ::testing::PrintToString(log.Messages());
        // Two seconds after the signal the place must be empty again; the next case relies on this
        // when it expects exactly one child.
        world.RunSeconds(1.5);  // it shrinks away and removes itself
        EXPECT_EQ(place->childCount(), 0u);
    }
}

TEST_F(GameTopBarTest, TheDailyEventCounterShowsFromLevelEleven) {
    // 10 and 11 are the two sides of the limit. The view is reused, so the group must really be
    // switched for each level rather than keep its first state.
    for (const auto& [level, shown] :
         std::vector<std::pair<int, bool>>{{1, false}, {10, false}, {11, true}, {40, true}}) {
        Make(level, 60);
        EXPECT_EQ(ui->collectibleGroup->activeSelf(), shown) << level;
        EXPECT_EQ(topBar->IsDailyEventAvailable(), shown) << level;
        EXPECT_EQ(ui->levelText->text(), "Level " + std::to_string(level));
    }
    bus->Fire(IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount{3});
    EXPECT_EQ(ui->countText->text(), "3");
}

TEST_F(GameTopBarTest, ThePauseButtonGetsItsOneHandlerWhenTheTimerStarts) {
    Make(1, 60);
    ui->pauseButton->Press();
    EXPECT_EQ(pauseSignals, 0) << "no handler before the timer starts";
    topBar->StartTimeCounting();
    topBar->StopTimeCounting();
    // A handler added on every start would now be there twice, and the one press below would give
    // two signals and two log lines.
    topBar->StartTimeCounting();
    ui->pauseButton->Press();
    EXPECT_EQ(pauseSignals, 1);
    int clickedLines = 0;
    for (const auto& m : log.Messages()) clickedLines += m == GameTopBarUI::kPauseClicked;
    EXPECT_EQ(clickedLines, 1);

    bus->Fire(SignalEnableSettingsButton{false});
    EXPECT_FALSE(ui->pauseButton->interactable());
    bus->Fire(SignalEnableSettingsButton{true});
    EXPECT_TRUE(ui->pauseButton->interactable());
}

TEST_F(GameTopBarTest, OnlyThePlayStatesRunTheTimerAndADisabledTimerStaysStopped) {
    Make(1, 60);
    state->SetGameState(GameState::Play);
    EXPECT_TRUE(ui->IsCounting());
    state->SetGameState(GameState::Pause);
    EXPECT_FALSE(ui->IsCounting());
    const float paused = ui->RemainingTime();
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(ui->RemainingTime(), paused);

    // Disabled while paused, so the Resume that would normally restart the countdown must leave it
    // stopped.
    topBar->DisableTimer();
    state->SetGameState(GameState::Resume);
    EXPECT_FALSE(ui->IsCounting());
    topBar->EnableTimer();
    EXPECT_FALSE(ui->IsCounting()) << "enabling does not start it by itself";
    topBar->StartTimeCounting();
    EXPECT_TRUE(ui->IsCounting());

    // Once disposed, the top bar hears neither the state nor the signals.
    topBar->Dispose();
    state->SetGameState(GameState::Pause);
    EXPECT_TRUE(ui->IsCounting());
    bus->Fire(IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount{9});
    EXPECT_NE(ui->countText->text(), "9");
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

TEST_F(GameTopBarTest, TheHourglassRunsItsSandThenTurnsAndStartsAgain) {
    Make(1, 60);
    HourglassAnimation* glass = ui->hourglassAnimation.Get();
    ASSERT_NE(glass, nullptr);
    // Fixes the timeline of this test: sand for 2 s, then a half turn of about 1 s, then the next
    // cycle.
    glass->roundDuration = 2.0f;
    topBar->StartTimeCounting();
    world.RunSeconds(1.0);
    EXPECT_NEAR(glass->fillBottomImage->fillAmount(), 0.5f, 0.05f);
    EXPECT_NEAR(glass->fillTopImage->fillAmount(), 0.5f, 0.05f);
    // 2.5 s after the start, half a second into the turn, so about 90 of its 180 degrees.
    world.RunSeconds(1.5);  // half way through the half turn
    EXPECT_NEAR(glass->transform()->localEulerAngles().z, 90.0f, 10.0f);
    // 3.1 s after the start. The new sand has run for about 0.1 of its 2 s, a fill near 0.05, and
    // the angle is back at 0.
    world.RunSeconds(0.6);  // the turn has ended and a new cycle begun
    EXPECT_LT(glass->fillBottomImage->fillAmount(), 0.15f);
    EXPECT_NEAR(glass->transform()->localEulerAngles().z, 0.0f, 0.5f);
    // Stopping the timer ends the cycles: the running sand tween finishes, nothing turns.
    topBar->StopTimeCounting();
    world.RunSeconds(3.0);
    EXPECT_FLOAT_EQ(glass->fillBottomImage->fillAmount(), 1.0f);
    EXPECT_NEAR(glass->transform()->localEulerAngles().z, 0.0f, 0.5f);
}

}  // namespace
}  // namespace pev
