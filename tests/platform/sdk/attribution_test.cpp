/*
 * Follows the local attribution service from its delayed start to the tracking calls it records.
 * Start returns a task and takes a callback for the deferred link; both are served as the test
 * advances time, and the device id is empty until the start succeeds. The id is also written to a
 * file in the data folder, which is how a later service instance comes to have the same one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ad_mediation_local.h"
#include "platform/sdk/attribution_local.h"
#include "platform/sdk/sdk_files.h"
#include "sdk_fixture.h"

namespace pev::sdk {
namespace {

class AttributionTest : public test::SdkTest {};

TEST_F(AttributionTest, StartsLaterKeepsItsDeviceIdAndHandsOverTheDeferredLink) {
    AttributionControls controls;
    // Timeline with these numbers: at 0.25 s the start is pending, at 0.5 s it completes with no
    // link yet, and after one more second the link has been handed over exactly once.
    controls.startDelaySeconds = 0.5;
    controls.deferredDeepLink = "pevrona://open=vip&campaignsource=spring";
    controls.deferredDeepLinkDelaySeconds = 1;
    std::string id;
    {
        // The scope ends this service before the next one is built, so the id can only be carried
        // over through the file.
        LocalAttribution attribution(controls);
        std::vector<std::string> links;
        AttributionConfig config;
        config.appToken = "abc123";
        auto started = attribution.Start(config, [&](const std::string& l) { links.push_back(l); });
        EXPECT_EQ(attribution.AdId(), "");
        Run(0.25);
        EXPECT_FALSE(started.IsCompleted());
        Run(0.25);
        ASSERT_TRUE(started.IsCompletedSuccessfully());
        EXPECT_TRUE(attribution.IsInitialized());
        id = attribution.AdId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_TRUE(links.empty());
        Run(1);
        EXPECT_EQ(links, (std::vector<std::string>{controls.deferredDeepLink}));
        EXPECT_EQ(File::ReadAllText(data.File(files::kAttributionId)).value_or(""), id);
    }
    LocalAttribution again(AttributionControls{});
    auto started = again.Start({}, {});
    app.RunFrame();
    EXPECT_EQ(again.AdId(), id);  // kept

    AttributionControls told;
    // The file still holds the id from the first service, and an id set in the controls wins over
    // it.
    told.adId = "given-id";
    LocalAttribution given(told);
    auto s = given.Start({}, {});
    app.RunFrame();
    EXPECT_EQ(given.AdId(), "given-id");
}

TEST_F(AttributionTest, AFailingStartFaultsAndLeavesItUninitialised) {
    AttributionControls controls;
    controls.startFails = true;
    LocalAttribution attribution(controls);
    auto started = attribution.Start({}, {});
    app.RunFrame();
    // The failure arrives through the task one frame later; Start itself does not throw.
    EXPECT_TRUE(started.IsFaulted());
    EXPECT_NE(started.Exception(), nullptr);
    EXPECT_FALSE(attribution.IsInitialized());
    EXPECT_EQ(attribution.AdId(), "");
}

TEST_F(AttributionTest, EventsAndAdRevenueAreRecorded) {
    LocalAttribution attribution(AttributionControls{});
    // Start is not called in this test: tracking, opening a link and pausing are recorded all the
    // same.
    AttributionEvent purchase("a1b2c3");
    purchase.SetRevenue(4.99, "USD");
    attribution.TrackEvent(purchase);
    attribution.TrackEvent(AttributionEvent("d4e5f6"));
    // Reading the source from the ad mediation settings keeps this test valid when the settings
    // change.
    const std::string source = LocalAdMediation::ControlsFromSettings().adRevenueSource;
    attribution.TrackAdRevenue(
        {source, 0.01, "USD", "LocalNetwork", "0123456789abcdef", "GameWin"});
    attribution.OpenUrl("pevrona://open");
    attribution.OnPause();
    EXPECT_TRUE(attribution.IsPaused());
    attribution.OnResume();

    const auto events = attribution.Record().Named("TrackEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].args,
              (nlohmann::json{{"token", "a1b2c3"}, {"revenue", 4.99}, {"currency", "USD"}}));
    // An event without revenue leaves both keys out instead of writing zero or null.
    EXPECT_EQ(events[1].args, (nlohmann::json{{"token", "d4e5f6"}}));
    const auto* revenue = attribution.Record().Last("TrackAdRevenue");
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->args["source"], source);
    EXPECT_EQ(revenue->args["placement"], "GameWin");
    EXPECT_EQ(attribution.Record().Sequence().back(), "call:OnResume");
}

}  // namespace
}  // namespace pev::sdk
