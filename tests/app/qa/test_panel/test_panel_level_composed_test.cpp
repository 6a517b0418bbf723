/*
 * Plays the shipped first level and uses the test panel inside it. One test checks that the win
 * and lose handlers each start their own chain, and only that one, and close the panel; the other
 * follows the debug clicker through its label, its text object and its signal. PlayingPanel loads
 * the level and opens the panel for both. The active scene name is static state, which the second
 * test changes to show that the clicker depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "qa/test_panel/test_popup_manager.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/ui_signals.h"

namespace pev {
namespace {

// The panel's level buttons in the composed level scene, loaded as "Game" from the map.
class TestPanelLevelComposedTest : public test::LevelSceneFixture {
  protected:
    // Subscribed before any scene loads, so the listener hears the level being loaded.
    TestPanelLevelComposedTest() { SceneListener::SubscribeToSceneManager(); }
    // The scene names are static, so they are blanked here to keep this test's names from reaching
    // the next one.
    ~TestPanelLevelComposedTest() override {
        SceneListener::SetActiveSceneName("");
        SceneListener::SetPreviousSceneName("");
    }
    // Loads the level anew on each call, so a caller gets a running level even after an earlier
    // one was won or lost.
    TestPopupManager& PlayingPanel() {
        UseShippedLevel(1);
        UseTemplate({});
        LoadUntilPlay(SceneNames::Game);
        auto* panel = TestPopupManager::Instance();
        EXPECT_NE(panel, nullptr);
        panel->OpenPopup();
        EXPECT_TRUE(panel->mainPanel->activeSelf());
        return *panel;
    }
};

TEST_F(TestPanelLevelComposedTest, WinAndLoseStartTheirChainsAndCloseThePanel) {
    struct Case {
        void (TestPopupManager::*press)();
        const char* started;
        const char* notStarted;
    };
    // Each row swaps the two probes: what one handler must log, the other must not.
    const Case cases[] = {
        {&TestPopupManager::GameWin, kWinProbe, kLoseProbe},
        {&TestPopupManager::GameLose, kLoseProbe, kWinProbe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        TestPopupManager& panel = PlayingPanel();
        // Cleared after the load, so the counts below hold only what this press logged.
        log.Clear();
        (panel.*c.press)();
        EXPECT_TRUE(world->RunUntil([&] { return Logged(c.started) == 1; }, 600));
        EXPECT_EQ(Logged(c.notStarted), 0);
        EXPECT_FALSE(panel.mainPanel->activeSelf());
    }
}

TEST_F(TestPanelLevelComposedTest, TheDebugClickerFollowsEachPressOnlyInTheLevel) {
    TestPopupManager& panel = PlayingPanel();
    // Declared before the subscription, so it is destroyed after it; the handler writes to it by
    // reference.
    std::vector<bool> heard;
    Subscription signal =
        Scene().Resolve<di::SignalBus>()->Subscribe<ITestPopupEvents::OnToggleRightClicker>(
            [&](const ITestPopupEvents::OnToggleRightClicker& s) { heard.push_back(s.IsOn); });

    panel.ToggleRightClicker();
    EXPECT_TRUE(panel.debugClickerTextObj->activeSelf());
    EXPECT_EQ(panel.debugClickerButtonText->text(),
              "<color=white>Debug Clicker:<color=green> ON </color>");
    panel.ToggleRightClicker();
    EXPECT_FALSE(panel.debugClickerTextObj->activeSelf());
    EXPECT_EQ(panel.debugClickerButtonText->text(),
              "<color=white>Debug Clicker:<color=#9a9a9a> OFF </color>");
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // Under the level's other name the button changes nothing.
    SceneListener::SetActiveSceneName(SceneNames::LevelCommon);
    // A third press that worked would switch the clicker on again and make three signals; the text
    // object stays off and the count stays at 2.
    panel.ToggleRightClicker();
    EXPECT_FALSE(panel.debugClickerTextObj->activeSelf());
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace pev
