// The win screen's reveal: one step at a time, each showing its part and holding the rest
// for its delay; steps with nothing to show add no pause.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "levelend/win_screen/basic_ticks.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/time.h"
#include "win_screen_rig.h"

namespace pev {
namespace {

using engine::GameObject;

// Holds an inactive screen with a tick runner on it. Tests add steps to the runner's list, and
// enabling the screen starts the reveal.
class BasicTicksTest : public ::testing::Test {
  protected:
    BasicTicksTest() {
        engine::RegisterRenderingTypes();
        // The reach controllers are bound before rig.Build(), and the runner is added after it, so
        // that the container can supply them to the runner and its steps. The rig is constructed
        // with false to leave room for this.
        rig.container->Bind<ILevelReachController>().FromInstance(levelReach);
        rig.container->Bind<IStarReachController>().FromInstance(starReach);
        rig.Build();
        screen = test::WinScreenRig::NewObject("Screen");
        runner = rig.Add<BasicTickControllerGameWin>(*screen);
    }
    // Parts start hidden, so a part that is active after the reveal must have been shown by a
    // step, unless the test activated it itself.
    GameObject* Part(const char* name) {
        auto* go = GameObject::CreateUI(name, screen->transform());
        go->SetActive(false);
        return go;
    }
    // Steps run in the order they are appended here, so the order of the Step calls in a test is
    // the order of its reveal.
    template <class T>
    T* Step(float delay) {
        auto* step = rig.Add<T>(*GameObject::CreateUI("Step", screen->transform()));
        step->delay = delay;
        runner->tickList.emplace_back(step);
        return step;
    }
    // Game time from the enable to the end of the reveal, in frames of 0.05 s.
    double RevealTime() {
        // Read before the screen is enabled, because the first step already runs inside SetActive.
        const float start = engine::Time::time();
        screen->SetActive(true);
        int frames = 0;
        // The cap of 400 frames, 20 s of game time, keeps a reveal that doesn't end from hanging
        // the test; the check after the loop then reports it.
        while (runner->IsRunning() && frames < 400) {
            rig.world.RunFrame(0.05);
            ++frames;
        }
        EXPECT_FALSE(runner->IsRunning());
        return engine::Time::time() - start;
    }

    test::WinScreenRig rig{false};
    std::shared_ptr<test::TestReach> levelReach = std::make_shared<test::TestReach>();
    std::shared_ptr<test::TestReach> starReach = std::make_shared<test::TestReach>();
    GameObject* screen;
    BasicTickControllerGameWin* runner;
};

// No frame is run here: with nothing in the list the runner must be finished by the time SetActive
// returns.
TEST_F(BasicTicksTest, AnEmptyListEndsAtOnceAndLeavesTheScreenAsLaidOut) {
    auto* title = Part("Title");
    screen->SetActive(true);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_FALSE(title->activeSelf());
}

// Mixes steps that wait with steps that are skipped. The title and tap-to-continue steps get no
// object from the test and still take their delay, while a star step without an object doesn't.
TEST_F(BasicTicksTest, TheRevealLastsTheDelaysOfTheStepsThatShowedSomething) {
    auto* title = Step<BasicTickOpenTitleAndPlayAnimation>(0.5f);
    (void)title;
    auto* bar = Part("LevelReachBar");
    Step<BasicTickCheckAndOpenLevelReach>(1.0f)->levelReachBarObject = bar;
    auto* star = Part("StarBonus");
    Step<BasicTickOpenStarRewarded>(0.25f)->starRewarded = star;
    Step<BasicTickOpenStarRewarded>(2.0f);  // no object: no pause
    auto* gem = Step<BasicTickOpenGem>(3.0f);
    // The image has no sprite, which is what makes the gem step count as having nothing to show;
    // its 3 s must not appear in the total.
    gem->gemImage = GameObject::CreateUI("Gem", screen->transform())->AddComponent<engine::Image>();
    auto* hidden = Part("Hidden");
    hidden->SetActive(true);
    // Hiding is done at once and its 5 s delay is ignored, although the object really does change
    // state.
    auto* off = Step<BasicTickOpenObject>(5.0f);
    off->Object = hidden;
    off->enable = false;
    Step<BasicTickOpenTapToContuneText>(0.25f);

    // The level reach is not running and the gem has no picture: 0.5 + 0.25 + 0.25.
    // At most one frame more per step that waited.
    EXPECT_NEAR(RevealTime(), 1.0, 0.05 * 4 + 1e-3);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(star->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
}

// With both features running, the two delays of 0.5 s add up to 1 s; the steps wait one after the
// other, not side by side.
TEST_F(BasicTicksTest, ARunningFeatureShowsItsBarAndHoldsTheRevealForItsDelay) {
    // This flag is what the reach steps look at. Left at its default, as in the test above, the
    // bar stays hidden and adds no pause.
    levelReach->system = true;
    starReach->system = true;
    auto* level = Part("LevelReachBar");
    auto* stars = Part("StarReachBar");
    Step<BasicTickCheckAndOpenLevelReach>(0.5f)->levelReachBarObject = level;
    Step<BasicTickCheckAndOpenStarReach>(0.5f)->starReachBarObject = stars;
    EXPECT_NEAR(RevealTime(), 1.0, 0.05 * 2 + 1e-3);
    EXPECT_TRUE(level->activeSelf());
    EXPECT_TRUE(stars->activeSelf());
}

// Mode 1 shows the standard offer with the coins, and mode 2 shows only the bar. Other values,
// here 0 and 7, show the coins alone.
TEST_F(BasicTicksTest, TheRewardedModeChoosesTheOfferAndTheCoins) {
    struct Case {
        int mode;
        bool standard;
        bool coins;
        bool bar;
    };
    for (const Case c : {Case{1, true, true, false}, Case{2, false, false, true},
                         Case{0, false, true, false}, Case{7, false, true, false}}) {
        SCOPED_TRACE(c.mode);
        rig.settings->entry.GameWinRewardedType = c.mode;
        auto* standard = Part("Standard");
        auto* coins = Part("Coins");
        auto* bar = Part("Bar");
        // For the fallback modes the two offers start out visible, so the test fails if the step
        // merely leaves them alone instead of hiding them.
        if (c.mode != 1 && c.mode != 2) {
            standard->SetActive(true);
            bar->SetActive(true);
        }
        runner->tickList.clear();
        auto* step = Step<BasicTickOpenCoinAndRewarded>(0.1f);
        step->standartRewarded = standard;
        step->coinParent = coins;
        step->barRewarded = bar;
        // The screen is still enabled from the previous case. Without this, SetActive(true) in
        // RevealTime would change nothing and the new step would not run.
        screen->SetActive(false);
        RevealTime();
        EXPECT_EQ(standard->activeSelf(), c.standard);
        EXPECT_EQ(coins->activeSelf(), c.coins);
        EXPECT_EQ(bar->activeSelf(), c.bar);
    }
}

// Disabling the screen abandons the reveal instead of pausing it: the next enable begins again at
// step one and doesn't resume the wait.
TEST_F(BasicTicksTest, ReEnablingRestartsFromTheFirstStep) {
    auto* first = Part("First");
    auto* second = Part("Second");
    Step<BasicTickOpenObjectWithScale>(0.5f)->object = first;
    Step<BasicTickOpenObjectWithScale>(0.5f)->object = second;
    screen->SetActive(true);
    rig.world.RunFrame(0.05);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    screen->SetActive(false);
    // Hidden by hand so that its return below can only come from the first step running again.
    first->SetActive(false);
    // One second is longer than the first step's 0.5 s delay, so a wait that kept running while
    // disabled would have shown the second part here.
    rig.world.RunFrame(1.0);
    EXPECT_FALSE(second->activeSelf()) << "a disabled screen runs no step";
    screen->SetActive(true);
    EXPECT_TRUE(first->activeSelf()) << "the first step again, at once";
    EXPECT_FALSE(second->activeSelf());
    // Two frames of 0.3 s pass the 0.5 s delay, and the short third one gives the runner a frame
    // to move on to the next step.
    rig.world.RunFrame(0.3);
    rig.world.RunFrame(0.3);
    rig.world.RunFrame(0.05);
    EXPECT_TRUE(second->activeSelf());
}

// A 10 s delay makes the point clear: if hiding waited at all, the runner would still be busy when
// SetActive returns.
TEST_F(BasicTicksTest, HidingAnObjectTakesNoPause) {
    auto* shown = Part("Shown");
    shown->SetActive(true);
    auto* step = Step<BasicTickOpenObject>(10.0f);
    step->Object = shown;
    step->enable = false;
    screen->SetActive(true);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(runner->IsRunning()) << "ended in the enabling frame";
}

TEST_F(BasicTicksTest, AGemWithAPictureFadesInAndWaits) {
    auto* gem = GameObject::CreateUI("Gem", screen->transform())->AddComponent<engine::Image>();
    gem->SetSprite(engine::AssetLibrary::Instance().Load<engine::Sprite>("ui/atlases/Icon_Star"));
    // Without a sprite the step would skip its pause and the timing check below would fail for the
    // wrong reason, so the test stops here if the picture didn't load.
    ASSERT_NE(gem->sprite(), nullptr);
    auto color = gem->color();
    // Starts fully transparent, so reaching an alpha of 1 proves that the step did the fade.
    color.a = 0.0f;
    gem->SetColor(color);
    Step<BasicTickOpenGem>(1.0f)->gemImage = gem;
    EXPECT_NEAR(RevealTime(), 1.0, 0.05 + 1e-3);
    EXPECT_FLOAT_EQ(gem->color().a, 1.0f);
}

}  // namespace
}  // namespace pev
