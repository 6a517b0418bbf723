// The shipped win screen: the stars' animation, the reveal of its parts by the rewarded mode,
// the multiplier bar wired to the remote values, and the tap that leads to the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/rewarded/rewarded_ad_buttons.h"
#include "ads_analytics/rewarded/rewarded_ad_game_win_coin.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/models/win_streak_data_model.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "levelend/win_screen/basic_ticks.h"
#include "levelend/win_screen/game_win_rewarded_manager.h"
#include "levelend/win_screen/game_win_screen_buttons.h"
#include "levelend/win_screen/rewarded_multiplier.h"
#include "levelend/win_screen/win_screen_rig.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"
#include "ui/popup/popup.h"
#include "ui/views/level_popup_views.h"
#include "ui/views/view_rig.h"

namespace pev {
namespace {

using engine::GameObject;

// Takes a slash-separated path below the window and gives null when nothing is there. Inactive
// objects are found too, which the checks for hidden parts depend on.
GameObject* Find(GameObject* window, const std::string& path) {
    engine::Transform* found = window->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

// One container serves all the openings within a test. The settings, rewards, ads and carrier
// members are the same objects that were bound into it, so a test can change them between two
// openings without binding anything again.
class GameWinScreenViewTest : public ::testing::Test {
  protected:
    GameWinScreenViewTest() {
        auto& c = *v.container;
        v.bus->DeclareSignal<PevSignalLoadScene>();
        v.bus->DeclareSignal<PevSignalLevelReachChestClose>();
        v.bus->DeclareSignal<PevSignalStarReachChestClose>();
        v.bus->DeclareSignal<PevSignalStarRewardedSuccess>();
        c.Bind<IRewardedAdsRemoteConfigManager>().FromInstance(settings);
        c.Bind<GameWinRewardedManager>().AsSingle();
        c.Bind<RewardedAdGameWinCoin>().AsSingle();
        v.bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        // The rewards are bound twice under one id, directly and inside a carrier. Both lead to
        // the same object, so a change made through either shows up in the rewards member.
        c.Bind<ConsumableData>().WithId(DataCarrierIds::GameWinRewardsId).FromInstance(rewards);
        carrier->SetData(rewards);
        c.Bind<DataCarrier<std::shared_ptr<ConsumableData>>>()
            .WithId(DataCarrierIds::GameWinRewardsId)
            .FromInstance(carrier);
        c.Bind<IAdsController>().FromInstance(ads);
        c.Bind<SceneLoader>().FromInstance(std::make_shared<SceneLoader>(TimeSpan::FromSeconds(5)));
        c.Bind<LoadingScreenController>().FromInstance(
            GameObject::Create("Curtain")->AddComponent<LoadingScreenController>());
        c.Bind<PlayerData>().WithId("UIPlayerData").FromInstance(std::make_shared<PlayerData>());
        c.Bind<PlayerDataSynchronizer>().AsSingle();
        // The screen's win-streak block: no run is open, so it stays hidden.
        c.Bind<WinStreakDataModel>().FromInstance(std::make_shared<WinStreakDataModel>());
        c.Bind<WinStreakSystemController>().FromInstance(
            std::make_shared<WinStreakSystemController>());
        // Filled after the carrier took the pointer, which works because the object is shared. The
        // 20 coins are the base of the later figures: the label "20" and the doubled 40.
        rewards->Add(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 20),
                                    ConsumableItem(ConsumableNames::CollectablePoint1, 2)});
        // Only the scene names are recorded, in order. The handle is kept in loads, so the
        // subscription lasts as long as the fixture.
        loads = v.bus->Subscribe<PevSignalLoadScene>(
            [this](const PevSignalLoadScene& s) { requested.push_back(s.sceneName); });
    }
    // Clears the log first, so that the counts read afterwards cover this opening and what follows
    // it, not an earlier case. Gives null when the popup is not found, which the tests check
    // before they go on.
    GameObject* Open() {
        v.rig.log.Clear();
        v.manager->OpenPopup(level_popups::kGameWin);
        v.rig.Settle();
        Popup* popup = v.manager->GetPopupWithGiveName(level_popups::kGameWin);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }
    void Close() {
        v.manager->CloseAllPopups();
        // Lets the close run to its end, so that the next case opens the screen anew instead of
        // meeting the old one.
        v.rig.Settle();
    }

    // Declared first and therefore destroyed last: the subscription in loads is released before
    // the rig's own members go.
    test::ViewRig v;
    std::shared_ptr<test::TestRewardedSettings> settings =
        std::make_shared<test::TestRewardedSettings>();
    std::shared_ptr<ConsumableData> rewards = std::make_shared<ConsumableData>();
    std::shared_ptr<DataCarrier<std::shared_ptr<ConsumableData>>> carrier =
        std::make_shared<DataCarrier<std::shared_ptr<ConsumableData>>>();
    std::shared_ptr<test::TestAds> ads = std::make_shared<test::TestAds>();
    std::vector<std::string> requested;
    Subscription loads;
};

TEST_F(GameWinScreenViewTest, TheWinScreenPlaysTheStarsItWasGivenAndLeadsToTheMap) {
    struct Case {
        int stars;
        const char* state;
    };
    // Counts 1 to 3 each have a state of their own. Both 0 and 4 must rest in Idle, so a count
    // above three is not cut down to ThreeStars.
    for (const Case c : {Case{0, "Idle"}, Case{1, "OneStar"}, Case{2, "TwoStars"},
                         Case{3, "ThreeStars"}, Case{4, "Idle"}}) {
        SCOPED_TRACE(c.stars);
        // Set before Open, so that the screen finds the number when it starts its animation.
        v.stars->stars = c.stars;
        GameObject* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(v.rig.log.Count(engine::LogType::Error), 0)
            << testing::PrintToString(v.rig.log.Messages());
        EXPECT_EQ(v.rig.log.Count(engine::LogType::Exception), 0);
        auto* screen = window->GetComponentInChildren<GameWinScreenUI>();
        ASSERT_NE(screen, nullptr);
        // Gives the animator a second to move on from its first state before the current one is
        // compared.
        v.rig.world.RunSeconds(1.0);
        EXPECT_TRUE(screen->animator->GetCurrentAnimatorStateInfo(0).IsName(c.state))
            << screen->animator->GetCurrentAnimatorStateInfo(0).name;
        auto* tap = window->GetComponentInChildren<GameWinTapToContinueButtonListener>();
        ASSERT_NE(tap, nullptr);
        EXPECT_EQ(tap->nextScene, "Map");
        // The fixture lives through all five cases, so the "Map" of the tap before has to go, or
        // the list would hold two entries.
        requested.clear();
        tap->Button()->Press();
        // Read right after the press with no frame in between, so the request has to go out within
        // the click, and only once.
        EXPECT_EQ(requested, std::vector<std::string>{"Map"});
        Close();
    }
}

TEST_F(GameWinScreenViewTest, TheRevealShowsTheOfferOfTheRewardedModeAndThenTheMapButton) {
    struct Case {
        int mode;
        bool coins;
        bool standard;
        bool bar;
    };
    settings->entry.RewardedMultiplies = {1, 2, 3, 2, 1};
    // Mode 2 shows only the multiplier bar, mode 1 the coins with the standard offer, and mode 0
    // the coins alone. The cases run from 2 down to 0 on the same container, so each opening must
    // follow the new mode and keep nothing of the last.
    for (const Case c :
         {Case{2, false, false, true}, Case{1, true, true, false}, Case{0, true, false, false}}) {
        SCOPED_TRACE(c.mode);
        settings->entry.GameWinRewardedType = c.mode;
        GameObject* popupWindow = Open();
        ASSERT_NE(popupWindow, nullptr);
        auto* runner = popupWindow->GetComponentInChildren<BasicTickControllerGameWin>();
        ASSERT_NE(runner, nullptr);
        // The paths below start at the runner's own object, which need not be the popup's root.
        GameObject* window = runner->gameObject();
        // The length is the same in all three modes, so the mode changes what the ticks show and
        // not how many there are.
        ASSERT_EQ(runner->tickList.size(), 7u);
        GameObject* map = Find(window, "Popup_Container/Content/MapButton");
        ASSERT_NE(map, nullptr);
        // The parts appear while the ticks run, so nothing is judged before the runner stops. The
        // limit of 600 turns a reveal that never ends into a failure instead of an endless wait.
        ASSERT_TRUE(v.rig.world.RunUntil([&] { return !runner->IsRunning(); }, 600));
        EXPECT_EQ(Find(window, "Popup_Container/Content/Coins")->activeSelf(), c.coins);
        EXPECT_EQ(Find(window, "Popup_Container/Content/StandardRewarded")->activeSelf(),
                  c.standard);
        GameObject* bar = Find(window, "Popup_Container/Content/MultiplierBar");
        EXPECT_EQ(bar->activeSelf(), c.bar);
        EXPECT_TRUE(Find(window, "Popup_Container/Content/StarBonus")->activeSelf());
        // No reach feature is bound: their bars stay hidden.
        EXPECT_FALSE(Find(window, "Popup_Container/Content/LevelReachBar")->activeSelf());
        EXPECT_FALSE(Find(window, "Popup_Container/Content/StarReachBar")->activeSelf());
        // The map button is required in each mode and the next-level button in none, whatever the
        // offer was.
        EXPECT_TRUE(map->activeSelf());
        EXPECT_FALSE(Find(window, "Popup_Container/Content/NextLevelButton")->activeSelf());
        if (c.bar) {
            std::vector<std::string> labels;
            for (const char* slot : {"Slot1", "Slot2", "Slot3", "Slot4", "Slot5"}) {
                // Each slot shows its own entry of RewardedMultiplies with a plus sign in front:
                // the third entry, 3, becomes "+3" in Slot3.
                labels.push_back(
                    Find(bar, std::string(slot) + "/Value")->GetComponent<engine::Text>()->text());
            }
            EXPECT_EQ(labels, (std::vector<std::string>{"+1", "+2", "+3", "+2", "+1"}));
            auto* controller = bar->GetComponent<RewardedMultiplierControllerVared3A>();
            ASSERT_NE(controller, nullptr);
            // The reveal is over by now, so this shows that the arrow goes on moving afterwards.
            // Only a difference is asked for, as the arrow may be going either way.
            const float before = controller->ArrowPosValue();
            v.rig.world.RunFrames(3);
            EXPECT_NE(controller->ArrowPosValue(), before) << "the arrow swings";
        }
        // Modes 1 and 0 get here. The label shows the plain 20 from the constructor, before any
        // offer has changed it.
        if (c.coins) {
            EXPECT_EQ(Find(window, "Popup_Container/Content/Coins/Amount")
                          ->GetComponent<engine::Text>()
                          ->text(),
                      "20");
        }
        EXPECT_EQ(v.rig.log.Count(engine::LogType::Error), 0)
            << testing::PrintToString(v.rig.log.Messages());
        Close();
    }
}

// The standard offer's watch button of the shipped screen doubles the won coins, and its
// badge ends the offer after its life time.
TEST_F(GameWinScreenViewTest, TheStandardWatchButtonDoublesTheCoinsUntilItsBadgeRunsOut) {
    settings->entry.GameWinRewardedType = 1;
    ads->SetRewardedReady(true);
    // Starts the player at 5 coins, so that the amount paid by the button can be told apart from
    // what was there before.
    v.player->SetConsumableData(
        ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 5)});
    GameObject* popupWindow = Open();
    ASSERT_NE(popupWindow, nullptr);
    auto* button = popupWindow->GetComponentInChildren<RewardedAdGameWinCoinButton>(true);
    ASSERT_NE(button, nullptr);
    auto* runner = popupWindow->GetComponentInChildren<BasicTickControllerGameWin>();
    // The press has to wait for the end of the reveal, which is what brings the offer into view.
    ASSERT_TRUE(v.rig.world.RunUntil([&] { return !runner->IsRunning(); }, 600));
    ASSERT_TRUE(button->IsShown());
    button->Button()->Press();
    EXPECT_EQ(ads->RewardedShows(), std::vector<std::string>{"LevelWin"});
    // The video pays the won 20 once more: 5 + 20 = 25. The rewards object goes from 20 to 40, but
    // that full 40 is not added to the player here.
    EXPECT_EQ(v.player->ConsumableData()[ConsumableNames::VirtualCurrency]->Amount(), 25);
    EXPECT_EQ((*rewards)[ConsumableNames::VirtualCurrency]->Amount(), 40);
    // The wait is read from the button itself, so the test follows a changed life time. It starts
    // after the press, and by its end the offer must be gone.
    v.rig.world.RunSeconds(button->videoLifeTime);
    EXPECT_FALSE(button->IsShown());
    EXPECT_EQ(v.rig.log.Count(engine::LogType::Error) + v.rig.log.Count(engine::LogType::Exception),
              0)
        << testing::PrintToString(v.rig.log.Messages());
    Close();
}

}  // namespace
}  // namespace pev
