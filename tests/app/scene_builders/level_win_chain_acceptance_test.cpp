// The shipped first level won in the composed level scene with the shipped default loop
// template: the whole win chain runs and the player's progress shows the win.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ads_analytics/attribution_analytics_event.h"
#include "app/ads_analytics/tracked_tokens.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "levelend/results/level_result_data_model.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/preferences.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "startup/signals/analytics_signals.h"
#include "ticks/win/win_screen_ticks.h"
#include "ui/popup/popup_manager.h"
#include "ui/views/level_popup_views.h"

namespace pev {
namespace {

// Adds one polled check to the shared level fixture; loading, playing and the owned amounts come
// from the base class.
class LevelWinChainAcceptanceTest : public test::LevelSceneFixture {
  protected:
    // The win screen counts as reached only when it is the active popup, not when it merely lies
    // in the stack. The null test comes first: with no popup open, a lookup that also gave null
    // would otherwise compare equal and read as a win screen on top.
    bool WinScreenOnTop() {
        auto popups = Scene().Resolve<PopupManager>();
        return popups->ActivePopup() != nullptr &&
               popups->ActivePopup() == popups->GetPopupWithGiveName(win_popups::kGameWin);
    }
};

TEST_F(LevelWinChainAcceptanceTest, WinningTheFirstLevelEndsOnTheWinScreenWithTheWinSaved) {
    UseShippedLevel(1);
    auto core = Project().Resolve<CoreDataModel>();
    ASSERT_EQ(core->CurrentLevel(), 1);
    // Amounts owned before the scene loads. The later checks add to these, so they measure what
    // this one win paid and do not depend on what the player starts with.
    const auto stars = Owned(ConsumableNames::MetaCurrency);
    const auto points = Owned(ConsumableNames::CollectablePoint1);
    LoadUntilPlay();

    PlayUntilWin();
    // The state turns to Win before the win screen is on top. Waiting for the two separately tells
    // from the failing line which half of the chain stalled.
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Win; }, 600));
    ASSERT_TRUE(world->RunUntil([&] { return WinScreenOnTop(); }, 1200))
        << ::testing::PrintToString(log.Messages());

    EXPECT_EQ(core->CurrentLevel(), 2);
    const auto& results = Project().Resolve<LevelResultDataModel>()->LevelResults();
    // The results are searched for a win instead of compared as a whole, so other entries in the
    // list do not matter here.
    EXPECT_NE(std::find(results.begin(), results.end(), LevelResult::Win), results.end());
    // The level's record holds 1 to 3 stars after a win, and the same number is what the points
    // payout below must match.
    const int earned = Record()->LevelStar;
    EXPECT_GE(earned, 1);
    EXPECT_LE(earned, 3);
    // The two payouts follow different rules: the meta currency grows by one per win, the points
    // by the stars earned. A win with 3 stars therefore adds 1 and 3.
    EXPECT_EQ(Owned(ConsumableNames::MetaCurrency), stars + 1);
    EXPECT_EQ(Owned(ConsumableNames::CollectablePoint1), points + earned);
    // The 0 is the answer for a missing key, so reading 1 proves that the win wrote the counter.
    EXPECT_EQ(engine::Preferences::GetInt("Zoduru_Int", 0), 1);
    // An exact count, since a chain that ran its win tick twice would log 2.
    EXPECT_EQ(Logged(TickLogGameWin::kLog), 1);
    // The tap-to-skip and pre-win screens are gone; only the win screen is left.
    EXPECT_EQ(Scene().Resolve<PopupManager>()->PopupStack().size(), 1u);
    // The level-count token went out once, then level 1's own token.
    auto attribution =
        Project().ResolveId<IAttributionAnalyticsEvent>(IAttributionAnalyticsEvent::kAttributionId);
    // The id resolves to an interface, so the cast makes sure that the project bound this
    // implementation before its tokens are compared.
    ASSERT_NE(std::dynamic_pointer_cast<AttributionAnalyticsEvent>(attribution), nullptr);
    const auto& tokens = attribution->TokenCollection();
    // The whole list is compared, so a repeated token, a missing one or the reverse order fails.
    EXPECT_EQ(test::TrackedTokens(*attribution),
              (std::vector<std::string>{tokens.LevelCount, tokens.LevelTokens.at(1)}));
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

TEST_F(LevelWinChainAcceptanceTest, OnlyTheLevelSceneThatRunsReportsItsWin) {
    UseShippedLevel(1);
    UseTemplate({});
    LoadUntilPlay();
    // Loading again without leaving the test is the point here: both loads share one project, and
    // whatever the first one left listening would still be there.
    LoadUntilPlay(SceneNames::Game);  // a retry: the first scene's sender is gone with it
    // The win signal is fired by hand, so no level has to be won. A sender left from the first
    // load could answer it as well and bring the counter to 2 instead of 1.
    Scene().Resolve<di::SignalBus>()->Fire<ISendLevelDesignEvents::SendLevelDesignWinEvents>();
    EXPECT_EQ(engine::Preferences::GetInt("Zoduru_Int", 0), 1);
}

// The tap-to-skip, pre-win and close steps in the level scene, played in list order.
class WinPresentationTest : public test::LevelSceneFixture {
  protected:
    // The level and the template are chosen in the constructor because they must be set before
    // Start loads the scene.
    WinPresentationTest() {
        UseShippedLevel(1);
        UseTemplate({});  // a probe in the win list: these steps are played by hand
    }
    // The asset library is shared by the whole process, so a replaced pre-win asset would outlast
    // this test. Unloading it keeps later tests from getting the substitute.
    ~WinPresentationTest() override {
        if (replaced_) engine::AssetLibrary::Instance().Unload(kPreWinKey);
    }
    static constexpr const char* kPreWinKey = "popups/Screen_PreGameWin";

    // The pre-win screen of this test shows a view without the pre-win animation.
    void UsePreWinScreenWithoutView() {
        // Call this before Start, which opens the screen. The loaded asset is dropped first, then
        // a popup is loaded under the same key whose prefab is the tap-to-skip view, so the
        // pre-win step finds no view of its own to ask for a length.
        auto& library = engine::AssetLibrary::Instance();
        library.Unload(kPreWinKey);
        library.LoadFromJson(
            kPreWinKey, {{"type", "Popup"},
                         {"fields", {{"prefab", {{"asset", "popups/views/View_TapToSkip"}}}}}});
        replaced_ = true;
    }

    // Brings both screens up and leaves the pre-win step running. The subscription is made before
    // the first step so that the opened list misses no popup; the show step is run through, while
    // the pre-win step is only started, which lets a test act in the middle of it.
    void Start() {
        LoadUntilPlay();
        popups = Scene().Resolve<PopupManager>();
        opened_ = popups->PopupOpened().Subscribe([this](Popup* p) { opened.push_back(p); });
        show = MakeTick<TickShowTapToSkip>();
        preWin = MakeTick<TickShowPreWinScreen>();
        close = MakeTick<TickCloseTapToSkip>();
        Run(*show);
        // Taken right before the pre-win coroutine starts, so elapsed times measure that step
        // without the loading or the show step.
        started = engine::Time::time();
        preWinRun = preWin->StartCoroutine(preWin->Tick());
    }
    Popup* Named(const char* name) { return popups->GetPopupWithGiveName(name); }
    // True also for a screen that another one covers, which a comparison with the active popup
    // would miss.
    bool InStack(const char* name) { return popups->IsPopupInStack(Named(name)); }
    int OpenedCount(const char* name) {
        return static_cast<int>(std::count(opened.begin(), opened.end(), Named(name)));
    }

    std::shared_ptr<PopupManager> popups;
    std::vector<Popup*> opened;
    // The three steps are null until Start makes them.
    TickShowTapToSkip* show = nullptr;
    TickShowPreWinScreen* preWin = nullptr;
    TickCloseTapToSkip* close = nullptr;
    engine::Coroutine preWinRun;
    float started = 0.0f;

  private:
    // Declared after the opened list, so it is destroyed before the list that its callback writes
    // to.
    Subscription opened_;
    bool replaced_ = false;
};

TEST_F(WinPresentationTest, WithoutASkipThePreWinScreenPlaysInFullAndTheCloseStepTakesTheRest) {
    Start();
    ASSERT_TRUE(InStack(win_popups::kTapToSkip));
    ASSERT_TRUE(InStack(win_popups::kPreGameWin));
    // The view has to be fetched now, while the pre-win screen is on top; once it closes, the
    // active popup is a different one. The argument includes inactive children in the search.
    auto* view = popups->ActivePopupObjectInScene()->GetComponentInChildren<PreWinScreenUI>(true);
    ASSERT_NE(view, nullptr);
    const float length = view->GetAnimLength();
    // Guards the duration check below: with a length near zero, a step that did not wait at all
    // would pass it.
    ASSERT_GT(length, 0.5f);
    ASSERT_TRUE(world->RunUntil([&] { return preWinRun.IsDone(); }, 600));
    EXPECT_GE(engine::Time::time() - started, length);
    EXPECT_FALSE(InStack(win_popups::kPreGameWin));
    // The pre-win step removes just its own screen. The tap-to-skip screen stays until the close
    // step or a tap takes it.
    EXPECT_TRUE(InStack(win_popups::kTapToSkip));
    EXPECT_FALSE(popups->PopupBackground()->activeSelf());

    engine::Coroutine closing = close->StartCoroutine(close->Tick());
    ASSERT_TRUE(world->RunUntil([&] { return closing.IsDone(); }, 60));
    EXPECT_TRUE(popups->PopupStack().empty());
    // The stack was emptied by the close step and not by a press, so the flag must still be false.
    EXPECT_FALSE(show->IsTapToSkipButtonPressed());
}

TEST_F(WinPresentationTest, ATapCutsThePreWinScreenShortAndTakesTheSkipScreenFromUnderIt) {
    Start();
    world->RunFrames(10);  // the screens are up, the animation runs
    // If the animation had already ended, the tap would have nothing to cut short and the timing
    // check would prove nothing.
    ASSERT_FALSE(preWinRun.IsDone());
    // Removing a popup from under another could make the upper one open again. Comparing the count
    // before and after the tap catches that.
    const int openedBefore = OpenedCount(win_popups::kPreGameWin);
    // The tap goes in as screen input at the centre instead of a call to the button, so it also
    // has to get past the pre-win screen lying on top.
    test::BoardTapDriver::TapScreen(
        {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
    ASSERT_TRUE(world->RunUntil([&] { return !InStack(win_popups::kTapToSkip); }, 30))
        << "the tap did not reach the tap-to-skip screen through the pre-win screen";
    // Taken from under the pre-win screen, which stays as it was.
    EXPECT_EQ(popups->ActivePopup(), Named(win_popups::kPreGameWin));
    EXPECT_EQ(OpenedCount(win_popups::kPreGameWin), openedBefore) << "shown again";
    ASSERT_TRUE(world->RunUntil([&] { return preWinRun.IsDone(); }, 30));
    // The limit covers the ten frames, the tap and the closing together.
    EXPECT_LT(engine::Time::time() - started, 1.0f);
    EXPECT_TRUE(popups->PopupStack().empty());
    EXPECT_TRUE(show->IsTapToSkipButtonPressed());
    EXPECT_EQ(Logged(TickShowTapToSkip::kClosed), 1);

    // The close step leaves it to the tap.
    engine::Coroutine closing = close->StartCoroutine(close->Tick());
    // Checked with no frame in between: after a tap the close step ends within its first pass,
    // where the run without a tap has to wait for it.
    EXPECT_TRUE(closing.IsDone());
}

TEST_F(WinPresentationTest, APreWinScreenWithoutItsViewClosesAtOnceAndHidesTheBackground) {
    UsePreWinScreenWithoutView();
    Start();
    ASSERT_TRUE(world->RunUntil([&] { return preWinRun.IsDone(); }, 30));
    // The full-length test requires an animation longer than 0.5, so staying below that shows the
    // step did not wait for one.
    EXPECT_LT(engine::Time::time() - started, 0.5f);
    EXPECT_FALSE(InStack(win_popups::kPreGameWin));
    EXPECT_FALSE(popups->PopupBackground()->activeSelf());
}

}  // namespace
}  // namespace pev
