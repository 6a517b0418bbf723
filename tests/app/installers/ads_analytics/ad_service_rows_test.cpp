// The ad service's rows of the ads controller installer and the remove-ads installer's
// shown-count row, composed in the project context.
#include <gtest/gtest.h>

#include <memory>

#include "ads_analytics/interstitial/interstitial_per_data.h"
#include "ads_analytics/interstitial/interstitial_show_per_time.h"
#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "ads_analytics/mediation/mediation_ads_controller.h"
#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/models/core_data_model.h"
#include "platform/di/container.h"
#include "platform/sdk/ad_mediation_local.h"
#include "startup/contexts/pev_project_context.h"

namespace pev {
namespace {

class AdServiceRowsTest : public test::InstallerFixture {
  protected:
    // The last-show time is static, so it outlives each test's world. Without this reset, the
    // value of -100000 set by the second test would still be there for whichever test runs next.
    ~AdServiceRowsTest() override { InterstitialShowPerTime::ResetAdTimer(); }
};

// The checks before the first RunUntil look only at the bindings. The later ones need frames to
// run, because the service finishes its start and the pacing record loads over time.
TEST_F(AdServiceRowsTest, TheServiceStartsAtBuildOutsideTheBootCheckOverTheShippedPacing) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto ads = container.Resolve<IAdsController>();
    auto mediation = std::dynamic_pointer_cast<MediationAdsController>(ads);
    ASSERT_NE(mediation, nullptr);
    EXPECT_EQ(container.Resolve<MediationAdsController>(), mediation);
    // A list lookup returns what the boot check would wait for, so the ad service must not turn up
    // in it under any entry.
    for (const auto& awaited : container.ResolveAll<IInitializeAsync>())
        EXPECT_EQ(std::dynamic_pointer_cast<MediationAdsController>(awaited), nullptr);
    // The cast proves which condition is bound and gives the test the pacing record, which it
    // reads below.
    auto gate = std::dynamic_pointer_cast<InterstitialShowPerTime>(
        container.Resolve<IInterstitialShowCondition>());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(ads->InterstitialShowCondition(), gate);
    // The model and the provider's model are compared by address: two equal but separate objects
    // would let the shown count be raised in one and saved from the other.
    EXPECT_EQ(container.Resolve<InterstitialShownModel>().get(),
              container.Resolve<InterstitialShownDataProvider>()->Model.get());

    ASSERT_TRUE(world->RunUntil([&] { return mediation->IsInitialized(); }, 120))
        << "started while the container was built";
    // The record may still be null while loading, so it is checked before its label is read. A
    // label that is not empty marks the loaded record.
    ASSERT_TRUE(world->RunUntil(
        [&] { return gate->GetPerTimeData() && !gate->GetPerTimeData()->DeepLinkLabel.empty(); },
        300));
    EXPECT_EQ(gate->GetPerTimeData()->DeepLinkLabel, "Default");
    EXPECT_EQ(gate->DataVersion(), 1) << "the shipped data";
    EXPECT_TRUE(gate->CanShowInterstitial());
    // An opening level above 1 means that a player on level 1 has not reached it, which is why the
    // next test raises the level before it shows an ad.
    EXPECT_GT(gate->GetPerTimeData()->OpeningLevel, 1);
}

// The service adds one and the remove-ads installer's shown actions one more.
TEST_F(AdServiceRowsTest, OneClosedInterstitialRaisesTheSavedCountByTwo) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto ads = container.Resolve<IAdsController>();
    auto gate = std::dynamic_pointer_cast<InterstitialShowPerTime>(
        container.Resolve<IInterstitialShowCondition>());
    // Readiness of the ad and permission from the gate are separate conditions, so the test waits
    // for both before it changes the level and the timer.
    ASSERT_TRUE(world->RunUntil([&] { return ads->IsInterstitialAdReady(""); }, 300));
    ASSERT_TRUE(world->RunUntil([&] { return gate->CanShowInterstitial(); }, 300));
    container.Resolve<CoreDataModel>()->SetCurrentLevel(60);
    // Puts the last show far in the past, so that the time since the last ad does not hold this
    // one back.
    InterstitialShowPerTime::SetLastAdsShowTime(-100000);
    int closed = 0;
    // No failure callback is passed. A refused show leaves closed at 0, and the wait below then
    // fails the test.
    ads->ShowInterstitialAds([&] { ++closed; }, nullptr, "", "GameWin");
    ASSERT_TRUE(world->RunUntil([&] { return closed == 1; }, 600));
    // A count of 1 here would mean that only one of the two listeners is connected, and 3 that one
    // of them is connected twice.
    EXPECT_EQ(container.Resolve<InterstitialShownModel>()->ShownInterstitialCount(), 2);
}

}  // namespace
}  // namespace pev
