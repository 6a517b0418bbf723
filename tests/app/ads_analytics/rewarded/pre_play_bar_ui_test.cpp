/*
 * Runs the pre-play bar in a composed level scene with local ad mediation, and checks when the bar
 * closes and what a watched ad leaves behind. The bar closes when its countdown ends, or earlier
 * when a tap gets an ad that is then watched or fails. The tests move engine time forward in steps
 * and count close requests in the log. The last one follows the reward into the placement, whose
 * rocket mark lasts until a scene load is signalled.
 */
#include "levelend/pre_play/pre_play_bar_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ads_analytics/rewarded/rewarded_ad_pre_play.h"
#include "ads_analytics/test_ads.h"
#include "app/ticks/lose/lose_fixture.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Uses the manager's own prefix, so Logged() counts how often closing was asked for, which the
// popup stack alone cannot tell.
const std::string kCloseRequest =
    std::string(PopupManager::kLogPrefix) + "popup close request : Bar_PrePlayADS";

// The shipped bar opened in the composed level scene (level 1), with the local ad stand-in.
class PrePlayBarTest : public losetest::LoseTicksFixture {
  protected:
    // The driver needs the running world and the project's ad service, so it is made after Start.
    void SetUp() override {
        Start();
        ads = std::make_unique<test::LocalAdsDriver>(*world, Project().Resolve<IAdsController>());
    }
    test::LocalAdsDriver* Ads() { return ads.get(); }
    // Runs one frame after the request before looking for the bar. Callers check the result for
    // null.
    PrePlayBarUI* Open(const std::string& name = "Bar_PrePlayADS") {
        Popups()->OpenPopup(name);
        world->RunFrame();
        return Find<PrePlayBarUI>();
    }
    void Tap(PrePlayBarUI& bar) { bar.watchAdButton->Press(); }

    std::unique_ptr<test::LocalAdsDriver> ads;
};

TEST_F(PrePlayBarTest, TheBarAlwaysClosesSoTheLevelCanStart) {
    using Outcome = test::LocalAdsDriver::RewardedOutcome;
    struct Case {
        const char* name;
        bool readyAtOpen;
        double tapAt;  // below 0: no tap
        bool readyAtTap;
        Outcome outcome;
        double openUntil;  // still open just before, closed just after
        bool emptyRewardLogged;
    };
    // A tap shortens the wait only when an ad can be shown: rows two and three end at about 2 s,
    // whether the ad pays or fails. Without an ad at the tap, the countdown runs on to 5 s.
    const Case cases[] = {
        {"an ad and no tap: the countdown", true, -1, true, Outcome::Reward, 5.0, false},
        {"a tap at 2 s and a watched ad", true, 2.0, true, Outcome::Reward, 2.0, true},
        {"a tap at 2 s and a failed ad", true, 2.0, true, Outcome::Fail, 2.0, false},
        {"no ad at the open, a tap at 2 s", false, 2.0, false, Outcome::Reward, 5.0, false},
        {"an ad at the open but none at the tap", true, 2.0, false, Outcome::Reward, 5.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With true, this runs frames until an ad is loaded, so it has to come before the bar
        // opens and its time starts.
        Ads()->SetRewardedReady(c.readyAtOpen);
        Ads()->SetRewardedOutcome(c.outcome);
        log.Clear();
        PrePlayBarUI* bar = Open();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->AdLoaded(), c.readyAtOpen);
        if (c.tapAt >= 0) {
            // Stops at 1.95 s for a tap at 2 s; SetRewardedReady may then run more frames before
            // the tap.
            world->RunSeconds(c.tapAt - 0.05);
            Ads()->SetRewardedReady(c.readyAtTap);
            Tap(*bar);
        }
        if (c.openUntil > 2.0) {
            // For a tap at 2 s this adds 5.0 - 0.3 - 2.0 = 2.7 s, reaching about 4.65 s with the
            // bar still open; 0.6 s more passes the 5 s mark. Without a tap, max turns the -1 into
            // 0 and the wait is 4.7 s.
            world->RunSeconds(c.openUntil - 0.3 - std::max(0.0, c.tapAt));
            EXPECT_TRUE(TopIs("Bar_PrePlayADS")) << "not before its time";
            world->RunSeconds(0.6);
        } else {
            world->RunSeconds(0.3);
        }
        Settle();
        EXPECT_TRUE(NoPopup());
        EXPECT_EQ(Logged(PrePlayBarUI::kEmptyReward), c.emptyRewardLogged ? 1 : 0);
        EXPECT_EQ(Logged(kCloseRequest), 1) << "the bar asks once to close";
    }
}

// A bar covered by another popup when its countdown ends cannot close; uncovered, it counts
// down again and goes with one request, so a refused request never leaves it standing.
TEST_F(PrePlayBarTest, ABarCoveredWhenItsCountdownEndsStillClosesOnceUncovered) {
    Ads()->SetRewardedReady(false);
    ASSERT_NE(Open(), nullptr);
    Popups()->OpenPopup("Popup_Pause");
    // Longer than the 5 s countdown, so it ends while the pause popup is on top.
    world->RunSeconds(6.0);
    EXPECT_TRUE(TopIs("Popup_Pause"));
    Popups()->ClosePopup("Popup_Pause");
    world->RunSeconds(1.0);
    EXPECT_TRUE(TopIs("Bar_PrePlayADS"));
    // Drops whatever was logged while the bar was covered, so the count below is for the new
    // countdown alone. Together with the second already run, 6 s pass after uncovering.
    log.Clear();
    world->RunSeconds(5.0);
    Settle();
    EXPECT_TRUE(NoPopup());
    EXPECT_EQ(Logged(kCloseRequest), 1);
}

TEST_F(PrePlayBarTest, AWatchedAdMarksTheRocketsUntilTheLevelIsLeft) {
    auto placement = Project().Resolve<RewardedAdPrePlay>();
    EXPECT_FALSE(placement->CanSpawnRocket());
    Ads()->SetRewardedReady(true);
    PrePlayBarUI* bar = Open();
    ASSERT_NE(bar, nullptr);
    Tap(*bar);
    // The driver sets load and watch times to zero, so the ad answers within a few frames.
    world->RunFrames(3);
    EXPECT_TRUE(placement->CanSpawnRocket());
    EXPECT_EQ(Project().Resolve<IRewardedAdPrePlay>().get(),
              static_cast<IRewardedAdPrePlay*>(placement.get()))
        << "the level start asks the same placement";
    // Leaving the level spends the volley (on a bus of its own, so no scene loads here).
    auto bus = std::make_shared<di::SignalBus>();
    // This signal clears the mark, so it is declared on the private bus before the placement
    // receives that bus.
    bus->DeclareSignal<PevSignalLoadScene>();
    PreGamePlayObjects gifts;
    // The reference points at the local gifts object, which is declared earlier and so outlives
    // both the initializer and the placement.
    auto initializer = std::make_shared<RewardedAdPrePlayInitializer>(
        PathData("", "", ""), engine::Ref<PreGamePlayObjects>(&gifts));
    RewardedAdPrePlay own(initializer, {}, {}, bus);
    own.OnRewardedSuccess();
    ASSERT_TRUE(own.CanSpawnRocket());
    bus->Fire(PevSignalLoadScene{"Main"});
    EXPECT_FALSE(own.CanSpawnRocket());
}

}  // namespace
}  // namespace pev
