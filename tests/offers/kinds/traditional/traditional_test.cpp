/*
 * Follows the Traditional offer, which sells one product for the player's current tier, from its
 * start through purchase, restore, expiry and the arrival of a newer document. The document is
 * frozen when the offer starts; the converter and the controller answer from that copy, and the
 * handler decides when the next one is taken. Other kinds are probes that a test can give a range.
 * Documents and probe ranges for the first offer are set before Boot, and time passes only when a
 * test moves the shared clock.
 */
#include "offers/kinds/traditional/traditional_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "offers/offers_test_support.h"

namespace pev {
namespace {

constexpr const char* kTraditional = OfferKindNames::Traditional;

class TraditionalOfferTest : public test::OffersWorld {
  protected:
    TraditionalOfferTest() {
        // Indexing the map is enough to create a probe for the name; a test that wants another
        // kind to run fills in its ranges.
        for (const char* name : OfferKindNames::InPriority) probes[name];
        WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
    }
    // One hour has passed and 24 remain, which is why the duration right after Boot is 24 * 3600
    // seconds.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    test::Range Tomorrow() const {
        return {clock->now + TimeSpan::FromDays(1), clock->now + TimeSpan::FromDays(3)};
    }
    // Past the end of today's offer, then the countdown's end.
    void EndTodaysOffer() {
        // Counts from the present clock. After an earlier advance of 3 hours it lands 3 hours past
        // the end, still well inside a range that began at that end and lasts two days.
        clock->now += TimeSpan::FromDays(1);
        handler->OnTimerFinished();
    }
};

TEST_F(TraditionalOfferTest, APurchaseOfTheCurrentTiersProductEndsTheOffer) {
    tier = std::make_unique<TierDataProvider>();
    tier->Model->SetTierLevel(2);
    tier.reset();
    Boot();
    ASSERT_EQ(ActiveName(), kTraditional);
    EXPECT_TRUE(traditional->IsAvailable());
    EXPECT_EQ(traditional->PopupName(), "Popup_LiveOpsOffers_Traditional");
    EXPECT_EQ(traditional->GetDuration(), 24 * 3600);
    // Ordinal ids of the current tier only.
    EXPECT_TRUE(traditional->CanPurchaseSucceeded("trad_v1_t2"));
    // The refused ids are the neighbouring tiers, the right id in capitals, which shows that case
    // matters, and a product the offer does not sell.
    for (const char* other : {"trad_v1_t1", "trad_v1_t3", "TRAD_V1_T2", "kestro_101_coins"})
        EXPECT_FALSE(handler->CanPurchaseSucceeded(other).CanPurchase) << other;

    handler->PurchaseSucceeded();
    EXPECT_TRUE(odm->Model->Purchased());
    EXPECT_EQ(odm->Model->PurchasedCount(), 1);
    EXPECT_TRUE(tradm->Model->Purchased());
    EXPECT_FALSE(traditional->IsAvailable());
    // The file is read as well as the model, since the file is what carries the purchase over a
    // restart.
    EXPECT_NE(DecryptFile("tradm").find(R"("_purchased":true)"), std::string::npos);

    // Still the running offer after a restart, and still done.
    clock->now += TimeSpan::FromHours(2);
    Restart();
    EXPECT_EQ(ActiveName(), kTraditional);
    EXPECT_FALSE(traditional->IsAvailable());
    // The end is fixed when the offer starts: 24 hours less the 2 that passed leaves 22, so the
    // restart has not begun a new offer.
    EXPECT_EQ(traditional->GetDuration(), 22 * 3600);
}

// A restore with no earlier success does the full work of a purchase: it marks the kind, raises
// the count and names the latest purchased controller.
TEST_F(TraditionalOfferTest, ARestoredPurchaseMarksTheOfferDone) {
    Boot();
    ASSERT_TRUE(handler->CanPurchaseSucceeded("trad_v1_t1").CanPurchase);
    handler->PurchaseRestored();
    EXPECT_TRUE(tradm->Model->Purchased());
    EXPECT_EQ(odm->Model->PurchasedCount(), 1);
    EXPECT_FALSE(traditional->IsAvailable());
    EXPECT_EQ(holder->GetLatestPurchasedOfferController(), traditional.get());
}

TEST_F(TraditionalOfferTest, TheConverterAnswersFromTheFrozenCopy) {
    WriteTraditionalResource(
        test::TraditionalDocument(1, {Today()}, {1, 2, 3, 4}, {{1, 0.0f}, {2, 0.5f}, {3, 1e-7f}}));
    Boot();
    struct Row {
        int tier;
        bool hasDiscount;
        float percentage;
    };
    // An entry of zero means no discount, while one as small as 1e-7 still counts as one. Tier 4
    // is not in the discount list above and comes out with 50; tier 5 has no package and so no
    // discount.
    for (const Row& row : {Row{1, false, 0.0f}, Row{2, true, 0.5f}, Row{3, true, 1e-7f},
                           Row{4, true, 50.0f}, Row{5, false, 0.0f}}) {
        SCOPED_TRACE(row.tier);
        const DiscountModel discount = traditionalConverter->GetOfferDiscountModel(row.tier);
        EXPECT_EQ(discount.HasDiscount, row.hasDiscount);
        EXPECT_FLOAT_EQ(discount.DiscountPercentage, row.percentage);
    }
    auto product = traditionalConverter->GetOfferProduct(3);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->ProductID(), "trad_v1_t3");
    EXPECT_FLOAT_EQ(product->DefaultPrice(), 1.99f * 3);
    EXPECT_EQ(product->ConsumableDataPackage.Item("VirtualCurrency")->Amount(), 300);
    // A new product at each call: a buyer's change to one leaves the next untouched.
    product->ConsumableDataPackage.Item("VirtualCurrency")->SetAmount(1);
    EXPECT_NE(traditionalConverter->GetOfferProduct(3), product);
    EXPECT_EQ(traditionalConverter->GetOfferProduct(3)
                  ->ConsumableDataPackage.Item("VirtualCurrency")
                  ->Amount(),
              300);
    EXPECT_EQ(traditionalConverter->GetOfferData(4)->OffersBase.ProductID.GetProductID(),
              "trad_v1_t4");
    // Cleared first, so that the message found below must come from the lookup of tier 9.
    log.Clear();
    EXPECT_EQ(traditionalConverter->GetOfferProduct(9), nullptr);
    EXPECT_TRUE(log.Contains("no package for tier 9"));
    EXPECT_EQ(traditionalConverter->GetOfferLocalizedHeaderKey(), "Header_v1");
    EXPECT_EQ(traditionalConverter->GetFeatureType(), "Traditional");
    EXPECT_TRUE(traditionalConverter->CanOfferShowStore());
}

// Version 2 is already cached at the restart, yet the running offer keeps its frozen version 1;
// the newer document is taken when today's offer ends and the next one is chosen.
TEST_F(TraditionalOfferTest, ANewerRemoteVersionWaitsForTheNextWalk) {
    Boot();
    ASSERT_EQ(ActiveName(), kTraditional);
    WriteTraditionalCache(test::TraditionalDocument(2, {Tomorrow()}));
    Restart();
    EXPECT_TRUE(traditional->CanPurchaseSucceeded("trad_v1_t1"));
    EXPECT_EQ(traditionalConverter->GetOfferLocalizedHeaderKey(), "Header_v1");

    // Taken before the clock moves, because Tomorrow() would give a range one day later
    // afterwards.
    const std::int64_t newFinish = test::Unix(Tomorrow().end);
    EndTodaysOffer();
    EXPECT_EQ(ActiveName(), kTraditional);
    EXPECT_TRUE(traditional->CanPurchaseSucceeded("trad_v2_t1"));
    EXPECT_EQ(traditionalConverter->GetOfferLocalizedHeaderKey(), "Header_v2");
    EXPECT_EQ(odm->Model->CurrentOfferFinishUtcUnixSeconds(), newFinish);
}

// Tiers 1 to 4 need exactly one entry each. A newer document that breaks this is logged with its
// reason and passed over, and the copy already in use goes on answering.
TEST_F(TraditionalOfferTest, ARemoteDocumentWithoutOneEntryPerTierIsRefused) {
    struct Row {
        const char* name;
        std::vector<int> tiers;
        const char* reason;
    };
    const Row rows[] = {
        {"a repeated tier", {1, 2, 2, 3, 4}, "repeats tier level 2"},
        {"a missing tier", {1, 2, 4}, "has no entry for tier level 3"},
        {"a tier out of range", {0, 1, 2, 3, 4}, "names tier level 0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
        // Removes the copy frozen by the row before, so this row's Boot takes version 1 from the
        // resource just written.
        File::Delete(data.File("tradjx"));
        Boot();
        // Written after Boot, so it is first considered when today's offer ends; its version 7 is
        // newer than 1, which leaves the tier list as the ground for refusal.
        WriteTraditionalCache(test::TraditionalDocument(7, {Tomorrow()}, row.tiers));
        log.Clear();
        const DateTime started = clock->now;
        EndTodaysOffer();
        EXPECT_TRUE(log.Contains(row.reason));
        // The previous copy serves; it has no range tomorrow, so nothing runs.
        EXPECT_EQ(ActiveName(), "none");
        EXPECT_EQ(traditionalConverter->GetOfferLocalizedHeaderKey(), "Header_v1");
        EXPECT_TRUE(traditionalConverter->GetOfferProduct(1) != nullptr);
        // Puts the clock back so that Today() and Tomorrow() mean the same for the next row.
        clock->now = started;
        Shutdown();
    }
}

TEST_F(TraditionalOfferTest, AnOfferThatEndedUnboughtStopsAdvertisingItself) {
    probes[OfferKindNames::Growing].ranges = {Tomorrow()};
    Boot();
    ASSERT_EQ(ActiveName(), kTraditional);
    EXPECT_TRUE(traditional->IsAvailable());
    clock->now += TimeSpan::FromHours(3);
    Restart();
    EXPECT_TRUE(traditional->IsAvailable());

    EndTodaysOffer();
    EXPECT_EQ(ActiveName(), OfferKindNames::Growing);
    // The active flag outlives the offer, so IsAvailable must also ask whether this kind is the
    // one running.
    EXPECT_TRUE(traditional->IsActive());
    EXPECT_FALSE(traditional->IsAvailable());
    EXPECT_TRUE(Kind(OfferKindNames::Growing).IsAvailable());
}

TEST_F(TraditionalOfferTest, TheLevelGateAndTheClockAlsoDecideAvailability) {
    Boot();
    ASSERT_TRUE(traditional->IsAvailable());
    // 15 is the first level at which the offer shows, so 14 and 15 test both sides of the gate.
    core->SetCurrentLevel(14);
    EXPECT_FALSE(traditional->IsAvailable());
    core->SetCurrentLevel(15);
    EXPECT_TRUE(traditional->IsAvailable());
    // Asking while the clock fails has a lasting effect: the kind turns inactive and stays so
    // after the clock recovers, until Initialize runs again.
    clock->throws = true;
    EXPECT_FALSE(traditional->IsAvailable());
    clock->throws = false;
    EXPECT_FALSE(traditional->IsAvailable());  // inactive until the next start
    traditional->Initialize(false);
    EXPECT_TRUE(traditional->IsAvailable());
}

TEST_F(TraditionalOfferTest, TheClaimButtonRaisesTheKindsClaimEvent) {
    Boot();
    // Raising the event with nobody subscribed must simply do nothing.
    traditional->OnPurchaseCompletePopupClaimButtonClick();  // no listener yet
    int claims = 0;
    auto subscription =
        traditional->OnTraditionalPurchaseCompletePopupClaimButtonClick([&] { ++claims; });
    traditional->OnPurchaseCompletePopupClaimButtonClick();
    EXPECT_EQ(claims, 1);
    // This name differs from the converter's feature type, which is plain Traditional, so the two
    // cannot be swapped as keys.
    EXPECT_EQ(traditional->GetOfferType().name, "TraditionalController");
}

}  // namespace
}  // namespace pev
