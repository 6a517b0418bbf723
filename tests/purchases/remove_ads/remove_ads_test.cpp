/*
 * Tests the service that frees a paying player from ads and decides when its popups may be shown.
 * The entitlement tests run the whole store from the base fixture: a purchase or restore event
 * adds one item to the player's model. The rule tests build the service without a controller and
 * feed it an interstitial count and a document with a list of counts and an interval.
 * CreateServices and DropServices tie the service to the store's starts and restarts.
 */
#include "purchases/remove_ads/remove_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "purchases/purchase_fixture.h"

namespace pev {
namespace {

// The initializer with a document the test chooses in place of the cache and the default.
class FixedRemoveAdsInitializer : public RemoveAdsInitializer {
  public:
    FixedRemoveAdsInitializer()
        : RemoveAdsInitializer(
              PathData(kPersistentFileName, kRemoteConfigKey, kResourcesFilePath)) {}
    // Installs a new document on each call and does not edit the one in use. counts is the list
    // for CanShowRemoveAdsPopup, every the interval that both popup rules use.
    void Use(std::vector<std::int32_t> counts, std::int32_t every) {
        auto data = std::make_shared<RemoveAdsRemoteData>();
        data->version = 1;
        data->showRemoveAdsOnInterstitialShownCounts = std::move(counts);
        data->showAfterEveryXInterstitialShown = every;
        SetCurrentData(std::move(data));
    }
};

class RemoveAdsTest : public test::PurchaseFixture {
  protected:
    std::shared_ptr<InterstitialShownModel> shown = std::make_shared<InterstitialShownModel>();
    std::shared_ptr<FixedRemoveAdsInitializer> initializer =
        std::make_shared<FixedRemoveAdsInitializer>();
    std::shared_ptr<RemoveAds> removeAds;

    void CreateServices() override {
        removeAds = std::make_shared<RemoveAds>(model, shown, initializer, controller);
    }
    void DropServices() override {
        // StopStore calls this while the controller still exists, so the service is disposed
        // before what it listens to goes away.
        if (removeAds) removeAds->Dispose();
        removeAds.reset();
    }
    // The services without a store, for the rules.
    void MakeOffline() {
        removeAds = std::make_shared<RemoveAds>(model, shown, initializer, nullptr);
    }
    std::int64_t RemoveAdsOf(const PlayerData& data) const {
        auto item = data.ConsumableData().Item(ConsumableNames::RemoveAds);
        return item ? item->Amount() : 0;
    }
    void Own(std::int64_t amount) {
        model->ConsumableData().Add(
            ConsumableData{ConsumableItem(ConsumableNames::RemoveAds, amount)});
    }
};

TEST_F(RemoveAdsTest, EveryPurchaseAndRestoreAddsOneEntitlement) {
    ASSERT_TRUE(StartStore());
    EXPECT_EQ(RemoveAdsOf(*model), 0);
    Buy(kCoins);  // a coin pack: any purchase frees the player from ads
    EXPECT_EQ(RemoveAdsOf(*model), 1);
    EXPECT_TRUE(removeAds->IsOwned());
    Buy(kPack);
    EXPECT_EQ(RemoveAdsOf(*model), 2);
    auto item = model->ConsumableData().Item(ConsumableNames::RemoveAds);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->MaxCount(), -1);

    // Only the model: the display copy follows the purchase popups.
    EXPECT_EQ(RemoveAdsOf(*display), 0);
}

// The entitlement is added on the refused delivery as well, so the count is 1 before the restart.
// Restart keeps the same model object, so the restored delivery makes it 2.
TEST_F(RemoveAdsTest, ARestoreAddsOne) {
    // Another grant refuses the first delivery, so the store delivers it again at the next
    // start, with no click pending: a restore.
    ASSERT_TRUE(StartStore());
    auto refuse = controller->OnPurchaseSucceededAction().Subscribe(
        [this](const IAPControllerBase::ProductPtr&, double, const std::string&) {
            controller->ReportGrantRefused();
        });
    Buy(kCoins);
    refuse.Reset();
    ASSERT_EQ(RemoveAdsOf(*model), 1);
    ASSERT_TRUE(Restart());
    Run(2);
    EXPECT_EQ(RemoveAdsOf(*model), 2);
}

TEST_F(RemoveAdsTest, ACapFromTheCatalogueHoldsAndAFailedPurchaseGrantsNothing) {
    // Amount 0 with a maximum of 1: the two completed purchases below would make 2 but stop at 1.
    model->ConsumableData() = ConsumableData{ConsumableItem(ConsumableNames::RemoveAds, 0, 1)};
    controls.answer = sdk::PurchaseAnswer::Decline;
    ASSERT_TRUE(StartStore());
    Buy(kCoins);
    EXPECT_EQ(RemoveAdsOf(*model), 0);
    controls.answer = sdk::PurchaseAnswer::Complete;
    ASSERT_TRUE(Restart());
    Buy(kCoins);
    Buy(kPack);
    EXPECT_EQ(RemoveAdsOf(*model), 1);
}

TEST_F(RemoveAdsTest, DisposedItGrantsNoMore) {
    ASSERT_TRUE(StartStore());
    removeAds->Dispose();
    Buy(kCoins);
    EXPECT_EQ(RemoveAdsOf(*model), 0);
}

// Due when the count is a positive multiple of a positive interval and the player owns nothing: 6
// and 9 with 3, 10 with 5. A count of 0 is not due although 0 divides evenly, and neither is 6
// with an interval of 0.
TEST_F(RemoveAdsTest, TheTickRuleIsAMultipleOfTheIntervalForPlayersWithAds) {
    MakeOffline();
    struct Case {
        int count;
        int every;
        bool owned;
        bool due;
    };
    for (const Case& c :
         {Case{6, 3, false, true}, Case{9, 3, false, true}, Case{7, 3, false, false},
          Case{0, 3, false, false}, Case{6, 5, false, false}, Case{10, 5, false, true},
          Case{6, 0, false, false}, Case{6, 3, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "count " << c.count << " every " << c.every << (c.owned ? " owned" : ""));
        model->ConsumableData() = ConsumableData{};
        if (c.owned) Own(1);
        initializer->Use({}, c.every);
        shown->SetShownInterstitialCount(c.count);
        EXPECT_EQ(removeAds->CanShowRemoveAdsTickPopup(), c.due);
    }
}

// The distance from the last listed count must be a multiple of X, in either direction. With {2,
// 5} and 3, counts 8 and 11 lie 3 and 6 past 5, and 2 lies 3 before it; with {10} and 3, count 4
// lies 6 before. With X 0 just a distance of 0 is due, and an empty list counts from 0.
TEST_F(RemoveAdsTest, TheListRuleCountsFromTheLastListedCountBothWays) {
    MakeOffline();
    struct Case {
        std::vector<std::int32_t> counts;
        int every;
        int count;
        bool due;
    };
    const std::vector<Case> cases = {
        {{2, 5}, 3, 2, true},  {{2, 5}, 3, 5, true},  {{2, 5}, 3, 8, true}, {{2, 5}, 3, 11, true},
        {{2, 5}, 3, 6, false}, {{2, 5}, 3, 3, false}, {{10}, 3, 4, true},   {{10}, 3, 5, false},
        {{10}, 0, 10, true},   {{10}, 0, 13, false},  {{}, 0, 0, true},     {{}, 0, 4, false},
        {{}, 4, 8, true},      {{}, 4, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "X " << c.every << " count " << c.count);
        initializer->Use(c.counts, c.every);
        shown->SetShownInterstitialCount(c.count);
        EXPECT_EQ(removeAds->CanShowRemoveAdsPopup(), c.due);
    }
    // The same list, interval and count of 5 were due in the table, so ownership alone turns this
    // to false.
    Own(1);
    initializer->Use({2, 5}, 3);
    shown->SetShownInterstitialCount(5);
    EXPECT_FALSE(removeAds->CanShowRemoveAdsPopup());
}

TEST_F(RemoveAdsTest, TheStepsIntervalReplacesTheRemoteOneInMemoryOnly) {
    MakeOffline();
    initializer->Use({6}, 7);
    // Held across the change: a reader that fetched the data earlier keeps interval 7 while
    // CurrentData reads 3.
    const auto before = removeAds->GetRemoveAdsRemoteData();
    initializer->SetShowAfterEveryXInterstitialShown(3);
    EXPECT_EQ(removeAds->CurrentData()->showAfterEveryXInterstitialShown, 3);
    EXPECT_EQ(removeAds->CurrentData()->showRemoveAdsOnInterstitialShownCounts,
              std::vector<std::int32_t>{6});
    EXPECT_EQ(before->showAfterEveryXInterstitialShown, 7) << "a reader's copy stays as it was";
}

}  // namespace
}  // namespace pev
