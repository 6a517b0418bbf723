/*
 * Covers the picture shown over the loading screen while a level starts. A hub passes start, retry
 * and fade-out events to its listeners; the manager answers by creating, fading and removing a
 * picture chosen by the current level or, on retry, by a random draw. The hub is first tested
 * alone with counting listeners. The other tests set the level in the core data, fire the hub and
 * look at the manager's current screen as time advances.
 */
#include "startup/loading/loading_to_game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "platform/base/random.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/transform.h"
#include "startup/loading/loading_effect_event_handler.h"
#include "startup/loading/loading_fixture.h"
#include "startup/loading/loading_level_so.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using test::LoadingWorld;

// Counts its calls; a listener target for the hub.
struct Counter {
    // One letter for each call in order, so both the number and the sequence of calls can be
    // compared.
    std::vector<std::string> calls;
    void A() { calls.push_back("a"); }
    void B() { calls.push_back("b"); }
};

TEST(LoadingEffectEventHandlerTest, ListenersAreAddedAndRemovedByTargetAndMethod) {
    LoadingEffectEventHandler hub;
    Counter one, two;
    using L = LoadingEffectEventHandler::Listener;

    hub.FireStartGame();  // nobody listens: nothing happens
    hub.AddStartEventListener(L(&one, &Counter::A));
    hub.AddStartEventListener(L(&two, &Counter::A));
    // The same target twice with different methods makes two separate listeners, hence "a" and "b"
    // for one, in the order they were added.
    hub.AddStartEventListener(L(&one, &Counter::B));
    hub.AddRetryEventListener(L(&one, &Counter::A));
    hub.FireStartGame();
    EXPECT_EQ(one.calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(two.calls, (std::vector<std::string>{"a"}));

    // Same method of another target, or another method of the same target, stay.
    hub.RemoveStartEventListener(L(&one, &Counter::A));
    hub.RemoveStartEventListener(L(&one, &Counter::A));  // absent now: nothing
    one.calls.clear();
    two.calls.clear();
    hub.FireStartGame();
    EXPECT_EQ(one.calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(two.calls, (std::vector<std::string>{"a"}));

    // Each event keeps its own list.
    one.calls.clear();
    hub.FireRetryGame();
    // Has no listener, and the list below must still hold just the retry call.
    hub.FireFadeOut();
    EXPECT_EQ(one.calls, (std::vector<std::string>{"a"}));
    hub.RemoveRetryEventListener(L(&one, &Counter::A));
    hub.FireRetryGame();
    EXPECT_EQ(one.calls, (std::vector<std::string>{"a"}));
}

class LoadingToGameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = world.InstantiateLoadingScreen();
        ASSERT_TRUE(screen);
        manager = screen->GetComponent<LoadingToGameManager>();
        ASSERT_TRUE(manager);
    }
    // The retry test seeds the shared random generator; resetting it keeps that seed from carrying
    // over into other tests.
    void TearDown() override { Random::SetGenerator(nullptr); }

    // An empty string stands for no picture, so tests can compare names without a null check.
    std::string Shown() const {
        engine::CanvasGroup* shown = manager->CurrentScreen();
        return shown ? shown->gameObject()->name() : "";
    }
    // Call only while a picture is shown, because the current screen is used without a check.
    float Alpha() const { return manager->CurrentScreen()->alpha(); }

    // Declared before core and hub, which are initialised from it; members are initialised in
    // declaration order.
    LoadingWorld world;
    std::shared_ptr<CoreDataModel> core = world.core;
    std::shared_ptr<LoadingEffectEventHandler> hub = world.hub;
    engine::Ref<LoadingScreenController> screen;
    engine::Ref<LoadingToGameManager> manager;
};

TEST_F(LoadingToGameManagerTest, ShipsOnePictureForEachLevelFromTwoToTwenty) {
    const LoadingLevelSO& data = *manager->loadingData;
    EXPECT_EQ(data.MinIndex, 2);
    // Levels 2 to 20 inclusive make 20 - 2 + 1 = 19 entries.
    EXPECT_EQ(data.loadingData.Count(), 19);
    for (int level = LoadingToGameManager::MinLoadingScreenLevel;
         level <= LoadingToGameManager::MaxLoadingScreenLevel; ++level) {
        const LoadingScreenData* entry = data.GetCurrentScreen(level);
        ASSERT_NE(entry, nullptr) << level;
        EXPECT_EQ(entry->ScreenName, "LoadingLevel_" + std::to_string(level));
        EXPECT_TRUE(entry->LoadingScreen) << level;
    }
    // Just outside both ends the lookup gives null instead of the nearest picture.
    EXPECT_EQ(data.GetCurrentScreen(1), nullptr);
    EXPECT_EQ(data.GetCurrentScreen(21), nullptr);
}

TEST_F(LoadingToGameManagerTest, StartShowsTheLevelsPictureFadingInThenFadeOutRemovesIt) {
    core->SetCurrentLevel(7);
    hub->FireStartGame();
    // The "(Clone)" suffix shows that an instance was made and the shipped asset itself is not in
    // use.
    ASSERT_EQ(Shown(), "LoadingLevel_7(Clone)");
    EXPECT_EQ(manager->CurrentScreen()->transform()->parent(), manager->transform());
    // Still fully transparent, as no frame has run since the event.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    world.world.RunSeconds(0.2);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    // After 0.4 seconds in total the fade-in has to be complete.
    world.world.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // Held apart from CurrentScreen so the test can follow this very object until it is destroyed.
    engine::Ref<engine::CanvasGroup> picture = manager->CurrentScreen();
    hub->FireFadeOut();
    // Near the end of the fade the picture must still exist, only faint; it is removed once the
    // fade is over.
    world.world.RunSeconds(0.4);
    ASSERT_TRUE(picture);
    EXPECT_LT(picture->alpha(), 0.5f);
    // Brings the total to 0.5 seconds plus two frames, the spare frames covering rounding and the
    // destruction of the object.
    world.world.RunSeconds(0.1 + 2 * test::TestApp::kDefaultDelta);
    EXPECT_FALSE(picture);
    EXPECT_EQ(Shown(), "");

    hub->FireFadeOut();  // nothing shown: nothing happens
    world.world.RunFrame();
    EXPECT_EQ(Shown(), "");
}

TEST_F(LoadingToGameManagerTest, OnlyLevelsTwoToTwentyGetAPicture) {
    struct Case {
        int level;
        bool shown;
    };
    // Takes both sides of each limit: 1 and 21 fall just outside, 2 and 20 just inside.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{20, true}, Case{21, false}}) {
        core->SetCurrentLevel(c.level);
        hub->FireStartGame();
        EXPECT_EQ(Shown().empty(), !c.shown) << "start at level " << c.level;
        hub->FireFadeOut();
        // Longer than the fade-out checked above, so the old picture is gone and cannot be
        // mistaken for the result of the retry.
        world.world.RunSeconds(0.6);
        // Retry draws its picture at random, yet the current level still decides whether one is
        // shown at all.
        hub->FireRetryGame();
        EXPECT_EQ(Shown().empty(), !c.shown) << "retry at level " << c.level;
        hub->FireFadeOut();
        world.world.RunSeconds(0.6);
        EXPECT_EQ(Shown(), "");
    }
}

TEST_F(LoadingToGameManagerTest, RetryDrawsAKeyFromMinIndexBelowTheEntryCount) {
    core->SetCurrentLevel(5);
    for (int seed = 0; seed < 20; ++seed) {
        // A fixed seed for each round makes the draws repeatable, so a failure comes back on the
        // next run.
        Random::InitState(seed);
        hub->FireRetryGame();
        const std::string shown = Shown();
        ASSERT_FALSE(shown.empty());
        // Cuts off the 13 characters of the prefix; stoi then stops at the bracket, so
        // "LoadingLevel_7(Clone)" gives 7.
        const int level = std::stoi(shown.substr(std::string("LoadingLevel_").size()));
        EXPECT_GE(level, 2);
        EXPECT_LT(level, 19);  // 19 entries: keys 2 to 18 are drawn
        hub->FireFadeOut();
        world.world.RunSeconds(0.6);
    }
}

TEST_F(LoadingToGameManagerTest, ALevelWithoutEntryShowsNothingAndADrawnMissingKeyIsLogged) {
    LoadingLevelSO sparse;
    sparse.MinIndex = 5;
    // A single entry under key 2 makes the count 1, which lies below MinIndex and leaves the retry
    // draw with an empty range.
    sparse.loadingData.Set(2, manager->loadingData->loadingData[2]);
    manager->loadingData = engine::Ref<LoadingLevelSO>(&sparse);

    // Level 3 is within the limits for showing a picture, so it is the missing entry that leaves
    // the screen empty.
    core->SetCurrentLevel(3);
    hub->FireStartGame();
    EXPECT_EQ(Shown(), "");

    test::LogCapture logs;
    hub->FireRetryGame();  // draws 5 from [5, 1): no such key
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(logs.ContainsExact("LoadingLevelSO | No loading screen under the drawn key 5."));
}

TEST_F(LoadingToGameManagerTest, AFadeOutAfterThePictureWasDestroyedDoesNothing) {
    core->SetCurrentLevel(3);
    hub->FireStartGame();
    // The picture is destroyed from outside while the manager still refers to it; the frame that
    // follows lets the destruction take effect.
    engine::Object::Destroy(manager->CurrentScreen()->gameObject());
    world.world.RunFrame();
    // Capturing starts only here, so the empty log below speaks for the fade-out alone.
    test::LogCapture logs;
    hub->FireFadeOut();
    world.world.RunSeconds(0.6);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(LoadingToGameManagerTest, AnotherStartReplacesThePictureShown) {
    core->SetCurrentLevel(3);
    hub->FireStartGame();
    engine::Ref<engine::CanvasGroup> first = manager->CurrentScreen();
    core->SetCurrentLevel(4);
    hub->FireStartGame();
    // Gives the replaced picture a frame to be destroyed before its Ref is checked.
    world.world.RunFrame();
    EXPECT_FALSE(first);
    EXPECT_EQ(Shown(), "LoadingLevel_4(Clone)");
}

TEST_F(LoadingToGameManagerTest, ListensOnlyWhileEnabled) {
    core->SetCurrentLevel(3);
    // Disabling must detach the manager from the hub, and enabling it again must attach it, or the
    // second start would show nothing.
    manager->SetEnabled(false);
    hub->FireStartGame();
    EXPECT_EQ(Shown(), "");
    manager->SetEnabled(true);
    hub->FireStartGame();
    EXPECT_EQ(Shown(), "LoadingLevel_3(Clone)");
}

}  // namespace
}  // namespace pev
