// The level-play popup's play button and the short build's play button.
#include "levelend/level_play/level_play_buttons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/life/life_test_support.h"
#include "foundation/time/mocked_now_scope.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/ui_signals.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

using test::kS;
using Names = std::vector<std::string>;

// The button can load in two ways, and the fixture watches both: scene loads sent as a signal land
// in events, while loads started directly show on the loader itself.
class LevelPlayButtonTest : public ::testing::Test {
  protected:
    LevelPlayButtonTest() {
        rig.world.Scenes().RegisterScene("Game", [](engine::Scene) {});
        rig.bus->DeclareSignal<PevSignalLoadScene>();
        rig.bus->DeclareSignal<ILoadingEffectEvent::OnStartGame>();
        rig.bus->DeclareSignal<ILoadingEffectEvent::OnRetryGame>();
        rig.bus->DeclareSignal<ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed>();
        subs += rig.bus->Subscribe<PevSignalLoadScene>([this](const PevSignalLoadScene& s) {
            events.push_back("LoadScene(" + s.sceneName + ")");
        });
        subs += rig.bus->Subscribe<ILoadingEffectEvent::OnStartGame>(
            [this](const auto&) { events.push_back("OnStartGame"); });
        subs += rig.bus->Subscribe<ILoadingEffectEvent::OnRetryGame>(
            [this](const auto&) { events.push_back("OnRetryGame"); });
        subs += rig.bus->Subscribe<ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed>(
            [this](const auto& e) { events.push_back("PowerUp(" + e.powerUpType + ")"); });
        rig.container->Bind<SceneLoader>().FromInstance(loader);
        rig.container->Bind<PlayerData>().FromInstance(model);
        rig.container->Bind<MenuPlayPowerUpsCarrier>()
            .WithId("MenuPlayPowerUps")
            .FromInstance(carrier);
        // The active scene name is static and would carry over from an earlier test, so each test
        // starts from the map.
        SceneListener::SetActiveSceneName("Map");
    }
    // Leaving out the second argument means no unlimited time, so only the lives count.
    void SetLives(std::int64_t lives, std::int64_t unlimitedEnd = 0) {
        model->SetConsumableData(test::LifeBalances(lives, 5, kS, unlimitedEnd));
    }
    LevelPlayButtonListener* Button() { return rig.OnNewButton<LevelPlayButtonListener>(); }
    std::string Top() {
        Popup* top = rig.manager->ActivePopup();
        return top ? top->name() : "";
    }

    // Declared first, so the device time is already fixed while the rig and the model are built.
    test::MockedNowScope deviceClock{kS};
    test::ButtonRig rig{false, {"Popup_LifeShop"}};
    SubscriptionBag subs;
    Names events;
    std::shared_ptr<SceneLoader> loader = std::make_shared<SceneLoader>(TimeSpan::FromSeconds(5));
    std::shared_ptr<PlayerData> model = test::LifeModel(3, 5, kS);
    std::shared_ptr<MenuPlayPowerUpsCarrier> carrier = std::make_shared<MenuPlayPowerUpsCarrier>();
};

TEST_F(LevelPlayButtonTest, WithoutALifeOrUnlimitedTimeTheLifeShopOpensAndNothingElse) {
    SetLives(0, kS - 1);  // an unlimited period that has just ended
    // A power-up is chosen on purpose: its use must not be reported when the press is stopped for
    // want of a life.
    carrier->SetData(std::make_shared<MPPowerUpList>(MPPowerUpList{{{"Rocket", "Normal"}}}));
    Button()->Button()->Press();
    rig.Settle();
    EXPECT_EQ(Top(), "Popup_LifeShop");
    EXPECT_EQ(events, Names{});
    EXPECT_FALSE(loader->IsLoading());
}

// From the map the button cues the start effect, waits and then drives the loader itself; no
// LoadScene signal appears in events.
TEST_F(LevelPlayButtonTest, FromTheMapItCuesTheEffectWaitsAndLoadsTheLevelSceneOnce) {
    SetLives(0, kS + 60);  // no life, but unlimited time runs
    // Two entries that differ in their flag: Rocket, with false, is reported and Hourglass, with
    // true, is not.
    carrier->SetData(std::make_shared<MPPowerUpList>(
        MPPowerUpList{{{"Rocket", "Normal"}, false}, {{"Hourglass", "Normal"}, true}}));
    auto* play = Button();
    play->Button()->Press();
    play->Button()->Press();  // a double tap: the report again, no second load
    EXPECT_EQ(events, (Names{"PowerUp(Rocket)", "OnStartGame", "PowerUp(Rocket)"}));
    // Still false after two presses, so the load waits for frames to pass; it has started by the
    // end of the second one.
    EXPECT_FALSE(loader->IsLoading());
    rig.RunFrames(2);  // 0.25 s
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_EQ(loader->SceneToLoad(), "Game");
    EXPECT_EQ(Top(), "");
}

// Both names count as being inside a level, yet the restart asks for Game in either case. The
// carrier holds no power-ups here, so no use is reported.
TEST_F(LevelPlayButtonTest, InsideTheLevelSceneUnderEitherNameItRestartsTheLevel) {
    for (const char* scene : {"Game", "LevelCommon"}) {
        SCOPED_TRACE(scene);
        events.clear();
        SceneListener::SetActiveSceneName(scene);
        auto* play = Button();
        play->Button()->Press();
        // Here a second press adds nothing at all to events.
        play->Button()->Press();
        rig.RunFrames(2);
        EXPECT_EQ(events, (Names{"OnRetryGame", "LoadScene(Game)"}));
        // A restart goes out as a signal and leaves the loader idle, the reverse of the way from
        // the map.
        EXPECT_FALSE(loader->IsLoading());
    }
}

// The test sets up no lives and no loader of its own: this button only has to send the scene name.
TEST(GameLiteLevelPlayButtonTest, LoadsTheLiteSceneWithoutALife) {
    test::ButtonRig rig;
    rig.bus->DeclareSignal<PevSignalLoadScene>();
    Names loads;
    // The subscription is kept in a variable so that it lasts until the press, and it ends before
    // the list it writes to.
    auto sub = rig.bus->Subscribe<PevSignalLoadScene>(
        [&](const PevSignalLoadScene& s) { loads.push_back(s.sceneName); });
    rig.OnNewButton<GameLiteLevelPlayButtonListener>()->Button()->Press();
    EXPECT_EQ(loads, Names{"Scenes/GameLite.scene"});
}

}  // namespace
}  // namespace pev
