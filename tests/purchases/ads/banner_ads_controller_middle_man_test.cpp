// The banner connector: shown, destroyed or left alone by the segment's record and the
// player's purchases; one refresh loop per run; nothing decided before the record loads.
#include "purchases/ads/banner_ads_controller_middle_man.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// The banner calls the connector makes, in order; a loaded banner is raised by the test.
class BannerAds : public IAdsController {
  public:
    // Fails at once through the callback, if there is one; the banner tests do not depend on it.
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        if (onFailed) onFailed();
    }
    void ShowBannerAds() override { calls.push_back("show"); }
    void DestroyBannerAds() override { calls.push_back("destroy"); }
    // The loaded event is raised before this returns, so whatever its listeners call is recorded
    // right after "load".
    void LoadBanner() override {
        calls.push_back("load");
        onBannerAdLoaded_.Invoke();
    }
    // Raises the event without adding a call, as if a banner had loaded without the connector
    // asking.
    void RaiseBannerLoaded() { onBannerAdLoaded_.Invoke(); }

    std::vector<std::string> calls;
};

// A record source whose start stays open until the test calls Settle, which makes the time before
// the record has loaded testable. The record holds one "Default" segment with the given active
// flag.
class HeldBanner : public BannerAdsDataInitializer {
  public:
    explicit HeldBanner(bool active)
        : BannerAdsDataInitializer(PathData("held_banner", "", "")),
          data_(std::make_shared<BannerAdsData>(
              1, std::vector<BannerAdsWithDeepLinks>{{"Default", active}})) {}
    void Settle() { CompleteStart(); }

  protected:
    void InitializeCurrentData() override { SetCurrentData(data_); }

  private:
    std::shared_ptr<BannerAdsData> data_;
};

class BannerAdsControllerMiddleManTest : public ::testing::Test {
  protected:
    // The timer flag is static and outlives a connector, so it is reset before and after each test
    // to keep one run from affecting the next.
    BannerAdsControllerMiddleManTest() { BannerAdsControllerMiddleMan::ResetForTests(); }
    ~BannerAdsControllerMiddleManTest() override {
        middleMan.reset();
        BannerAdsControllerMiddleMan::ResetForTests();
    }

    // With `settle` the record is loaded before the connector exists, so the connector's check has
    // already run when Make returns. Without it the connector starts on a record that is still
    // loading.
    void Make(bool active, bool settle = true) {
        held = std::make_shared<HeldBanner>(active);
        manager = std::make_shared<BannerAdsRemoteConfigManager>(held, nullptr, 5000);
        if (settle) Settle();
        middleMan = std::make_shared<BannerAdsControllerMiddleMan>(
            manager, core, player, ads, di::Optional<IAPController<PlayerData>>());
    }
    void Settle() {
        held->Settle();
        // The frames give whatever waits on the finished start a chance to run before the test
        // looks.
        world.RunFrames(2);
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<BannerAds> ads = std::make_shared<BannerAds>();
    std::shared_ptr<HeldBanner> held;
    std::shared_ptr<BannerAdsRemoteConfigManager> manager;
    std::shared_ptr<BannerAdsControllerMiddleMan> middleMan;
};

TEST_F(BannerAdsControllerMiddleManTest, TheCheckShowsDestroysOrLeavesTheBanner) {
    struct Case {
        const char* name;
        bool active;
        bool buyer;
        std::int64_t removeAds;
        std::vector<std::string> calls;
        bool timer;
        std::string text;
    };
    // Only an inactive segment destroys the banner. A buyer or an owner of RemoveAds causes no
    // call at all. The "shown" row logs the timer as False because the text is written before the
    // loop starts, while the flag reads true afterwards.
    const Case cases[] = {
        {"inactive", false, false, 0, {"destroy"}, false, "Banner | Is banner ads active :False"},
        {"buyer", true, true, 0, {}, false, "Banner | has RemoveAds Or Buyer :True"},
        {"remove-ads", true, false, 1, {}, false, "Banner | has RemoveAds Or Buyer :True"},
        {"shown", true, false, 0, {"show"}, true, "Banner | is timer start False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BannerAdsControllerMiddleMan::ResetForTests();
        log.Clear();
        ads->calls.clear();
        core->SetIsBuyer(c.buyer);
        // A fresh player for each row keeps the RemoveAds item of one row out of the next.
        player = std::make_shared<PlayerData>();
        if (c.removeAds > 0)
            player->ConsumableData().Add(ConsumableData{{ConsumableNames::RemoveAds, c.removeAds}});
        Make(c.active);
        EXPECT_EQ(ads->calls, c.calls);
        EXPECT_EQ(BannerAdsControllerMiddleMan::IsTimerStarted(), c.timer);
        EXPECT_TRUE(log.Contains(c.text)) << ::testing::PrintToString(log.Messages());
        // The rows share one `ads` object, so the old connector goes before the next row starts.
        middleMan.reset();
    }
}

TEST_F(BannerAdsControllerMiddleManTest, TheLoopStartsOnceAndEachRefreshReloadsAndReshows) {
    Make(true);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"show"}));
    // A banner loaded while the loop runs finds the timer already started, hence True in the log.
    ads->RaiseBannerLoaded();
    EXPECT_TRUE(log.Contains("Banner | is timer start True"));
    ads->calls.clear();
    // One refresh fits into this time. It loads the banner, and the loaded event raised inside
    // that call leads to the show.
    world.App().RunSeconds(5.1, 0.1);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"load", "show"}));
    EXPECT_TRUE(log.Contains(BannerAdsControllerMiddleMan::kRefresh));
    // A second connector in the same run starts no second loop.
    auto another = std::make_shared<BannerAdsControllerMiddleMan>(
        manager, core, player, ads, di::Optional<IAPController<PlayerData>>());
    // Cleared only after the second connector is built, so that calls made during its construction
    // are not counted.
    ads->calls.clear();
    world.App().RunSeconds(5.2, 0.1);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"load", "show", "show"}))
        << "one reload, seen by both connectors";
}

TEST_F(BannerAdsControllerMiddleManTest, APurchaseDestroysTheBannerAndStopsTheLoop) {
    Make(true);
    ads->calls.clear();
    // The purchase is handled without a product: the null pointer does not keep the banner from
    // being destroyed.
    middleMan->OnPurchaseSuccess(nullptr, 1.99, "USD");
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"destroy"}));
    EXPECT_TRUE(log.Contains(BannerAdsControllerMiddleMan::kPurchase));
    // Long enough for several refreshes at the pace seen in the loop test, so a loop still running
    // would add "load" calls.
    world.App().RunSeconds(15, 0.1);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"destroy"})) << "no refresh after it";
}

TEST_F(BannerAdsControllerMiddleManTest, NothingIsDecidedBeforeTheRecordLoadsThenItIs) {
    Make(true, false);
    ads->RaiseBannerLoaded();
    EXPECT_TRUE(ads->calls.empty()) << "the empty record must not destroy the banner";
    EXPECT_TRUE(log.Contains(BannerAdsControllerMiddleMan::kNotLoaded));
    Settle();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"show"})) << "checked when it loaded";

    // The same wait with an inactive segment: again nothing happens until the record has loaded,
    // and then the banner is destroyed.
    BannerAdsControllerMiddleMan::ResetForTests();
    ads->calls.clear();
    Make(false, false);
    EXPECT_TRUE(ads->calls.empty());
    Settle();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"destroy"}));
}

}  // namespace
}  // namespace pev
