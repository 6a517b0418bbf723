/*
 * Checks how OfferSystemController handles purchases, restores and timer ends: which products it
 * accepts, what it records, how the tier moves and which events it raises. The tests boot a
 * Traditional offer with a one-day window, call the hub as the store or the countdown would, and
 * compare the recorded events and a one-line tier summary. Failures thrown by a kind must end up
 * in the log and not reach the caller. A separate test at the end covers the source strings built
 * for offers and banners.
 */
#include "offers/core/offer_system_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offers/core/offers_source_helpers.h"
#include "offers/offers_test_support.h"

namespace pev {
namespace {

class OfferSystemControllerTest : public test::OffersWorld {
  protected:
    OfferSystemControllerTest() {
        // Creates a probe entry for each listed kind; a test can give one of them a range before
        // booting to make it run in place of Traditional.
        for (const char* name : OfferKindNames::InPriority) probes[name];
        WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
    }
    // Worked out from the clock at the moment of the call, so calling it again after time has
    // passed gives a new window.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    void BootWithHub() {
        Boot();
        // Events are recorded only from here on, so whatever starts during Boot leaves no entry in
        // the list.
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        subscriptions.push_back(hub->OnOfferPurchased([this] { events.push_back("purchased"); }));
        // The count is read inside the callback to show the order: a restore is announced before
        // it is added to the purchases, so the text holds the earlier count.
        subscriptions.push_back(hub->OnOfferRestored([this] {
            events.push_back("restored count=" + std::to_string(odm->Model->PurchasedCount()));
        }));
        // Reading the active kind inside the callback shows that the finished offer has already
        // been taken down when the event arrives.
        subscriptions.push_back(
            hub->OnOfferTimerFinished([this] { events.push_back("ended " + ActiveName()); }));
    }
    void Bought(const std::string& id) {
        hub->OnPurchaseSucceeded(
            IAPOffersProduct::CreateInstance(ProductID{id, id, id}, 1.99f, {}, ConsumableData{}),
            1.99, "USD");
    }
    // Gives the level, the kind last bought in quotes and the number of expired offers, for
    // example 2 'TraditionalController' 0.
    std::string Tier() const {
        return std::to_string(tier->Model->TierLevel()) + " '" +
               tier->Model->LastBoughtOfferType() + "' " +
               std::to_string(tier->Model->ExpiredOfferCount());
    }

    std::shared_ptr<OfferSystemController> hub;
    std::vector<Subscription> subscriptions;
    std::vector<std::string> events;
};

TEST_F(OfferSystemControllerTest, PurchasesOfTheRunningOfferAreRecordedAndRaiseTheTierOnce) {
    BootWithHub();
    ASSERT_EQ(ActiveName(), OfferKindNames::Traditional);
    // The start of an offer already adds one to the expired count, hence 1 before anything has
    // ended.
    EXPECT_EQ(Tier(), "1 '' 1");

    Bought("kestro_101_coins");  // a shop product
    Bought("trad_v1_t2");        // another tier's package
    // A product that is not the running offer's package for the current tier is ignored without a
    // record or an event.
    EXPECT_EQ(odm->Model->PurchasedCount(), 0);
    EXPECT_TRUE(events.empty());

    Bought("trad_v1_t1");
    EXPECT_EQ(odm->Model->PurchasedCount(), 1);
    // The purchase lifts the level from 1 to 2, stores the kind and sets the expired count back to
    // 0.
    EXPECT_EQ(Tier(), "2 'TraditionalController' 0");
    EXPECT_EQ(holder->GetLatestPurchasedOfferController(), traditional.get());
    // A second accepted purchase of the same offer leaves the tier.
    hub->OnPurchaseRestored(ConsumableData{}, "trad_v1_t2", true);
    EXPECT_EQ(odm->Model->PurchasedCount(), 2);
    EXPECT_EQ(Tier(), "2 'TraditionalController' 0");
    EXPECT_EQ(events, (std::vector<std::string>{"purchased", "restored count=1"}));
}

TEST_F(OfferSystemControllerTest, TheTierStaysAtItsTopAndARestoreCountsAsAFirstPurchase) {
    tier = std::make_unique<TierDataProvider>();
    // Written before Boot through a provider of its own, which is then released, so that the world
    // starts from the stored level.
    tier->Model->SetTierLevel(4);
    tier.reset();
    BootWithHub();
    hub->OnPurchaseRestored(ConsumableData{}, "trad_v1_t4", false);
    EXPECT_EQ(events, (std::vector<std::string>{"restored count=0"}));
    EXPECT_TRUE(tradm->Model->Purchased());
    // Level 4 is the top: the purchase does not lift it further, yet the kind last bought is still
    // stored.
    EXPECT_EQ(tier->Model->TierLevel(), 4);
    EXPECT_EQ(tier->Model->LastBoughtOfferType(), "TraditionalController");
}

TEST_F(OfferSystemControllerTest, AnEndLowersTheTierOnlyWhenUnboughtAndOnlyByTheTierRules) {
    // Bought, then ended: never lowered at its end.
    tier = std::make_unique<TierDataProvider>();
    tier->Model->SetTierLevel(2);
    tier.reset();
    BootWithHub();
    Bought("trad_v1_t2");
    EXPECT_EQ(Tier(), "3 'TraditionalController' 0");
    // The clock now equals the stored finish exactly. The finish is not part of the window, so the
    // end is accepted.
    clock->now += TimeSpan::FromDays(1);
    EXPECT_TRUE(hub->OnTimerFinished());
    EXPECT_EQ(ActiveName(), "none");
    EXPECT_EQ(Tier(), "3 'TraditionalController' 0");

    // The same kind again, unbought: the deferred decrease lowers it once at its end.
    WriteTraditionalResource(test::TraditionalDocument(2, {Today()}));
    // The new window was worked out before this hour passed, so the day added below leads one hour
    // beyond its finish.
    clock->now += TimeSpan::FromHours(1);
    hub->ControlAvailability();
    ASSERT_EQ(ActiveName(), OfferKindNames::Traditional);
    // The decrease is noted while the offer runs and carried out at its end, which takes the level
    // from 3 to 2.
    EXPECT_TRUE(tier->Model->MustTierDecreaseAtNextOffer());
    clock->now += TimeSpan::FromDays(1);
    events.clear();
    EXPECT_TRUE(hub->OnTimerFinished());
    EXPECT_EQ(events, (std::vector<std::string>{"ended none"}));
    EXPECT_EQ(tier->Model->TierLevel(), 2);
}

TEST_F(OfferSystemControllerTest, AnEndReportedBeforeTheStoredFinishChangesNothing) {
    BootWithHub();
    const std::string tierBefore = Tier();
    clock->now += TimeSpan::FromHours(23);  // the countdown ran an hour ahead
    // False means the end was refused. One of the 24 hours is left, so the offer keeps running
    // with a positive duration.
    EXPECT_FALSE(hub->OnTimerFinished());
    EXPECT_EQ(ActiveName(), OfferKindNames::Traditional);
    EXPECT_EQ(Tier(), tierBefore);
    EXPECT_TRUE(events.empty());
    EXPECT_GT(traditional->GetDuration(), 0);
}

TEST_F(OfferSystemControllerTest, AKindsFailureIsCaughtAndLoggedWithItsText) {
    // Traditional's window is open as well, but Growing comes before it in priority and becomes
    // the active kind.
    probes[OfferKindNames::Growing].ranges = {Today()};
    probes[OfferKindNames::Growing].throwsOnPurchase = true;
    BootWithHub();
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    Bought("probe_GrowingController");
    EXPECT_TRUE(
        log.ContainsExact("Exception on OfferSystemController OnPurchaseSuccess. the kind failed"))
        << ::testing::PrintToString(log.Messages());
    // The logged method names differ from those of the hub: a restore is logged as
    // OnRestoreSucceeded and a purchase as OnPurchaseSuccess.
    hub->OnPurchaseRestored(ConsumableData{}, "probe_GrowingController", false);
    EXPECT_TRUE(
        log.Contains("Exception on OfferSystemController OnRestoreSucceeded. the kind failed"));
    // A purchase the kind failed to handle must not raise the tier.
    EXPECT_EQ(tier->Model->TierLevel(), 1);
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

// Offers put the section first, as in chooseone_map, while banners put the place first, as in
// map_banner_hard. The names are matched with their exact case; an unknown one gives an empty
// section but keeps the underscore, as in _map.
TEST(OffersSourceHelpers, SourcesAreTheSectionAnUnderscoreAndThePlace) {
    struct Row {
        std::string source;
        std::string expected;
    };
    const Row rows[] = {
        {OffersSourceHelpers::GetOffersSource("map", "ChooseOneController"), "chooseone_map"},
        {OffersSourceHelpers::GetOffersSource("reminder", "GrowingController"),
         "growingoffer_reminder"},
        {OffersSourceHelpers::GetOffersSource("lose", "PickOneBuyAllController"),
         "pickonebuyall_lose"},
        {OffersSourceHelpers::GetOffersSource("start", "TraditionalController"),
         "traditional_start"},
        {OffersSourceHelpers::GetOffersSource("map", "traditionalcontroller"), "_map"},
        {OffersSourceHelpers::GetBannersSource("map", "VeryHardLevel"), "map_banner_veryhard"},
        {OffersSourceHelpers::GetBannersSource("map", "Other"), "map_banner_"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.source, row.expected);
    EXPECT_EQ(OffersSourceHelpers::GetOfferTypeSection("EnchantedPathController"), "enchantedpath");
    EXPECT_EQ(OffersSourceHelpers::GetOfferTypeSection("BuyOneGetTwoController"), "buyonegettwo");
    EXPECT_EQ(OffersSourceHelpers::GetBannerTypeSection("Life"), "life");
    EXPECT_EQ(OffersSourceHelpers::GetBannerTypeSection("HardLevel"), "hard");
    EXPECT_EQ(OffersSourceHelpers::GetBannerTypeSection("Normal"), "normal");
}

}  // namespace
}  // namespace pev
