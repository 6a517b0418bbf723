/*
 * Checks the win streak's remaining-time text and the component that shows it. The first two tests
 * compare formatted strings; the others put a timer on a game object and drive it with a fake
 * clock and the app's frame loop. Those are two separate times: the timer reads the clock when it
 * is made and again at a resume, and counts by itself in between, so a test has to move both. What
 * the timer reports, such as the end of the run, is read back from the shared model.
 */
#include "live_events/win_streak/timers/win_streak_timers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/date/timer_formatter.h"
#include "foundation/localization/localization_editor_classes.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/timers/win_streak_extensions.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/text.h"

namespace pev {
namespace {

using test::Anchor;

// A span of a day or more is shown as days and hours and the rest is dropped: 90061 is 86400 +
// 3600 + 60 + 1 and reads 01d 01h. Below a day the hours appear from 3600 up, so 3599 is 59:59,
// and a negative span reads as zero.
TEST(WinStreakExtensionsTest, TheTimeTextShowsDaysAndHoursOrTheClock) {
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{90061, "01d 01h"}, Case{2 * 86400 + 5 * 3600 + 4 * 60, "02d 05h"},
          Case{3600, "01:00:00"}, Case{5 * 3600 + 4 * 60 + 3, "05:04:03"}, Case{3599, "59:59"},
          Case{4 * 60 + 3, "04:03"}, Case{0, "00:00"}, Case{-5, "00:00"}}) {
        EXPECT_EQ(WinStreakExtensions::GetFormattedTimerStringWithDays(c.seconds), c.text)
            << c.seconds;
    }
    LocalizationEditorClasses::Unload();
}

// The campaigns' countdowns and the win streak's show one text, in every language and up to
// spans longer than any clock gives.
TEST(WinStreakExtensionsTest, TheTimeTextIsTheTimerFormattersCountdown) {
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Turkish}) {
        LocalizationEditorClasses::LoadLocalization(language);
        // The spans sit on both sides of each change of form: 3599 and 3600 for the hours, 86399
        // and 86400 for the days.
        for (std::int64_t seconds :
             {std::int64_t{-1}, std::int64_t{0}, std::int64_t{59}, std::int64_t{3599},
              std::int64_t{3600}, std::int64_t{86399}, std::int64_t{86400},
              std::int64_t{100} * 86400 + 7 * 3600, INT64_MAX}) {
            EXPECT_EQ(WinStreakExtensions::GetFormattedTimerStringWithDays(seconds),
                      TimerFormatter::GetFormattedTimerStringWithDays(seconds))
                << seconds;
        }
    }
    LocalizationEditorClasses::Unload();
}

// A countdown on a screen over the rules of an open run (the week's first window ends on
// Thursday 08:00).
class WinStreakTimerTest : public test::WinStreakDocumentFixture {
  protected:
    void SetUp() override {
        runtime->AttachTo(app.Loop());
        LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
        // The document has to be in the cache before the initializer starts, since it is read from
        // there.
        WriteCache(
            test::DocumentText(1, test::MakeData(test::TwoWindows(), {{3}, {5}, {8, true}})));
        initializer = StartInitializer();
        // Three days after the Monday anchor is the window's end, so this leaves 3 seconds to
        // count.
        clock->now = Anchor().AddDays(3).AddSeconds(-3);
        schedule = std::make_shared<WinStreakDataController>(initializer, model, clock);
        rules = std::make_shared<WinStreakSystemController>();
        rules->Construct(schedule, clock, results, model, std::make_shared<PlayerData>(),
                         std::make_shared<CoreDataModel>(), nullptr, nullptr);
        // Without a finished first streak the timer leaves its text alone, as the last test shows.
        model->SetIsFirstStreakDone(true);
    }
    void TearDown() override {
        // Ends the object world while the base fixture's app, to whose loop it is attached, still
        // exists.
        runtime.reset();
        LocalizationEditorClasses::Unload();
    }

    // Puts a text and a timer on a new object. The callback supplies the text and the rules before
    // the timer is enabled, so RemainingTime is already set on return. Each call points text at
    // the newest object's text, and "before" marks a text that no tick has written.
    WinStreakWhileActiveDurationTimer* MakeTimer() {
        auto* object = engine::GameObject::Create("Timer");
        text = object->AddComponent<engine::Text>();
        text->SetText("before");
        return object->AddComponent<WinStreakWhileActiveDurationTimer>(
            [&](WinStreakWhileActiveDurationTimer& t) {
                t._timerText = engine::Ref<engine::Text>(text);
                t.Construct(rules, model);
            });
    }
    // One slow tick: the clock moves with the game's second.
    void Tick() {
        clock->now = clock->now.AddSeconds(1);
        app.RunSeconds(1.0, 0.25);
    }

    std::shared_ptr<WinStreakInitializer> initializer;
    std::shared_ptr<WinStreakDataModel> model = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<test::FakeWinStreakClock> clock = std::make_shared<test::FakeWinStreakClock>();
    std::shared_ptr<WinStreakDataController> schedule;
    std::shared_ptr<LevelResultDataModel> results = std::make_shared<LevelResultDataModel>();
    std::shared_ptr<WinStreakSystemController> rules;
    // Points into the object world and must not be used once the runtime is reset.
    engine::Text* text = nullptr;
    // The object world on the fixture's frame loop.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

// The first tick shows the 3 fetched when the timer was made, although the clock has by then moved
// to 2 seconds before the end: the count is the timer's own.
TEST_F(WinStreakTimerTest, TheLastSecondsCountDownThenTheEndIsReportedAndFinishedShows) {
    auto* timer = MakeTimer();
    EXPECT_EQ(timer->RemainingTime, 3);
    std::vector<std::string> shown;
    for (int i = 0; i < 6 && shown.size() < 6; ++i) {
        Tick();
        shown.push_back(text->text());
    }
    // 3 s, 2 s, 1 s, 0 s (the end reported), then "Finished".
    EXPECT_EQ(shown[0], "00:03");
    EXPECT_EQ(shown[3], "00:00");
    EXPECT_EQ(shown[4], "Finished");
    EXPECT_TRUE(model->IsFinished());
}

// The completed flag stays set to the end of the test, so the second half also shows that Finished
// wins over Completed once the time is up.
TEST_F(WinStreakTimerTest, ACompletedRunShowsCompletedAndAViewEnabledAfterTheFinishReportsAtOnce) {
    model->SetIsCompleted(true);
    MakeTimer();
    Tick();
    EXPECT_EQ(text->text(), "Completed");

    clock->now = Anchor().AddDays(3).AddSeconds(10);
    auto* late = MakeTimer();
    EXPECT_LT(late->RemainingTime, 0);
    EXPECT_TRUE(model->IsFinished()) << "reported when the view was enabled";
    app.RunSeconds(1.0, 0.25);
    EXPECT_EQ(text->text(), "Finished");
}

TEST_F(WinStreakTimerTest, AHiddenRunKeepsItsTextAndAResumeFetchesTheTimeAgain) {
    model->SetIsFirstStreakDone(false);
    clock->now = Anchor().AddHours(1);
    auto* timer = MakeTimer();
    Tick();
    EXPECT_EQ(text->text(), "before") << "a run not yet shown keeps the text";
    model->SetIsFirstStreakDone(true);
    // The clock now stands 1 h + 1 s + 5 h after the anchor, with no frames run for the jump. A
    // fresh fetch gives 259200 - 21600 - 1 = 237599 seconds, while the timer's own count would
    // still be near 71 hours.
    clock->now = clock->now.AddHours(5);
    runtime->SendApplicationPause(true);
    runtime->SendApplicationPause(false);
    EXPECT_EQ(timer->RemainingTime, 3 * 86400 - 6 * 3600 - 1) << "fetched again at the resume";
}

}  // namespace
}  // namespace pev
