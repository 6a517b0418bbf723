/*
 * Drives the offer kinds that sell several packages through purchases, restores and restarts, and
 * checks which documents those kinds accept. A test writes a document whose range covers now,
 * boots the world, then asks the handler about a product and reports its purchase as the hub
 * would. The kind's controller answers from its own saved model, while the purchase count and the
 * tier are shared by the kinds. Documents have to be written before Boot, and the clock moved
 * before the countdown's end is reported. The final test needs no world and feeds document text
 * straight to the parser and the kind's check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offers/offers_test_support.h"

namespace pev {
namespace {

// The kinds in code, each out of range unless a test puts it in range today.
class OfferKindsTest : public test::OffersWorld {
  protected:
    // The empty range list keeps Traditional from being picked, so the kind whose document a test
    // puts in range is the one that runs.
    OfferKindsTest() {
        UseRealKinds();
        WriteTraditionalResource(test::TraditionalDocument(1, {}));
    }
    // Computed from the clock at the time of the call, so the same call gives a later range once a
    // test has moved the clock.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    // Starts at the very instant Today ends, so a clock moved on by one day leaves the first range
    // and enters this one without a gap.
    test::Range Tomorrow() const {
        return {clock->now + TimeSpan::FromDays(1), clock->now + TimeSpan::FromDays(3)};
    }
    // The clock moves first, because the handler picks the next offer by the time it finds when
    // the countdown ends.
    void EndTodaysOffer() {
        clock->now += TimeSpan::FromDays(1);
        handler->OnTimerFinished();
    }
    // What the purchase hub does with an accepted purchase of the running offer.
    void Buy(const std::string& productId) {
        // PurchaseSucceeded takes no product id, so this question is where the id is tested. A
        // failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(handler->CanPurchaseSucceeded(productId).CanPurchase) << productId;
        handler->PurchaseSucceeded();
        // The tier rises once per offer, at its first purchase. A growing series bought to its end
        // brings the count to 3 but lifts the tier by one.
        if (odm->Model->PurchasedCount() == 1)
            tierManager->IncreaseTierLevel(holder->GetActiveOfferController()->GetOfferType().name);
    }
};

TEST_F(OfferKindsTest, AnyPackageOfTheChoiceKindsEndsTheirOffer) {
    struct Row {
        const char* kind;
        const char* listKey;
        const char* prefix;
        int packages;
    };
    // 3 and 4 packages are the fewest these two kinds accept, as the document checks at the end of
    // this file show.
    const Row rows[] = {{OfferKindNames::ChooseOne, "ChooseOneOfferTierList", "co", 3},
                        {OfferKindNames::PickOneBuyAll, "PickOneBuyAllOfferTierList", "poba", 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        const bool chooseOneRow = std::string(row.kind) == OfferKindNames::ChooseOne;
        // The rows share one world, so the kinds are set up anew before this row puts its own
        // document in range.
        UseRealKinds();
        WriteResource(
            chooseOneRow ? OfferConfigPaths::ChooseOne : OfferConfigPaths::PickOneBuyAll,
            test::PackageListDocument(row.listKey, row.prefix, 1, {Today()}, row.packages));
        // Flushed before the deletions, so that a write still waiting cannot bring a deleted file
        // back.
        Flush();
        // Without these deletions the second row would boot from the first row's saved offer and
        // from a purchase count already at 2, and the expected count of 1 would not hold.
        for (const char* name : {"codjx", "pobadjx"}) File::Delete(data.File(name));
        for (const char* file : {"odm", "ofrts", "codm", "pobadm"}) File::Delete(PathOf(file));
        Boot();
        ASSERT_EQ(ActiveName(), row.kind);
        IOfferController& kind = Kind(row.kind);
        // Ids name the version, the tier and a package index that starts at zero: with 3 packages
        // the last choose-one id of tier 1 is co_v1_t1_2.
        const std::string prefix = std::string(row.prefix) + "_v1_t1_";
        EXPECT_TRUE(kind.IsAvailable());
        EXPECT_FALSE(kind.CanPurchaseSucceeded(std::string(row.prefix) + "_v1_t2_0"));
        // The last package (the buy-all bundle of pick one buy all) is a package like the others.
        EXPECT_TRUE(kind.CanPurchaseSucceeded(prefix + std::to_string(row.packages - 1)));
        // One purchase from the middle of the list closes the whole offer; as it is the first of
        // this offer, Buy also lifts the tier from 1 to 2.
        Buy(prefix + "1");
        EXPECT_FALSE(kind.IsAvailable());
        EXPECT_EQ(odm->Model->PurchasedCount(), 1);
        EXPECT_EQ(tierManager->TierLevel(), 2);
        // A restore after the purchase is recorded again; the offer stays done.
        handler->PurchaseRestored();
        EXPECT_EQ(odm->Model->PurchasedCount(), 2);
        EXPECT_FALSE(kind.IsAvailable());
        Shutdown();
    }
}

// No PurchaseSucceeded comes before the restore, so the purchased flag checked here can come from
// the restore alone.
TEST_F(OfferKindsTest, ARestoredChoicePurchaseMarksTheOfferDone) {
    WriteResource(OfferConfigPaths::ChooseOne,
                  test::PackageListDocument("ChooseOneOfferTierList", "co", 1, {Today()}, 3));
    Boot();
    ASSERT_EQ(ActiveName(), OfferKindNames::ChooseOne);
    ASSERT_TRUE(handler->CanPurchaseSucceeded("co_v1_t1_2").CanPurchase);
    handler->PurchaseRestored();
    EXPECT_TRUE(codm->Model->Purchased());
    EXPECT_FALSE(chooseOne->IsAvailable());
    // The popup name does not depend on the running offer: pick one buy all is out of range here
    // and still answers.
    EXPECT_EQ(chooseOne->PopupName(), "Screen_LiveOpsOffers_ChooseOne");
    EXPECT_EQ(pickOne->PopupName(), "Screen_LiveOpsOffers_PickOneBuyAll");
}

// The order number counts the packages bought so far, 0 to 1 to 2, and the kind is marked
// purchased at the third. The start tier is stored when the offer begins and decides which ids are
// accepted until it ends.
TEST_F(OfferKindsTest, TheGrowingSeriesStaysTheStartTiersAndEndsWithItsLastPackage) {
    // The second range lets the same kind run again once today's offer has ended.
    WriteResource(
        OfferConfigPaths::Growing,
        test::PackageListDocument("GrowingOfferTierList", "grw", 1, {Today(), Tomorrow()}, 3));
    Boot();
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    EXPECT_EQ(growing->GetCurrentTierGrowingOfferProductCount(), 3);
    Buy("grw_v1_t1_0");
    EXPECT_EQ(tierManager->TierLevel(), 2);
    EXPECT_EQ(grwdm->Model->CurrentOrderNumber(), 1);
    // The tier rose, the series did not.
    EXPECT_TRUE(growing->CanPurchaseSucceeded("grw_v1_t1_2"));
    EXPECT_FALSE(growing->CanPurchaseSucceeded("grw_v1_t2_1"));
    Buy("grw_v1_t1_1");
    EXPECT_TRUE(growing->IsAvailable());

    // The player's tier is 2 by now, so a start tier of 1 after the restart shows it was read back
    // and not taken from the current tier.
    Restart();
    EXPECT_EQ(grwdm->Model->CurrentOrderNumber(), 2);
    EXPECT_EQ(grwdm->Model->CurrentGrowingStartTier(), 1);
    EXPECT_TRUE(growing->IsAvailable());
    Buy("grw_v1_t1_2");
    EXPECT_TRUE(grwdm->Model->Purchased());
    EXPECT_FALSE(growing->IsAvailable());
    EXPECT_EQ(odm->Model->PurchasedCount(), 3);

    // The next growing offer starts over with the then current tier.
    EndTodaysOffer();
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    EXPECT_EQ(grwdm->Model->CurrentOrderNumber(), 0);
    EXPECT_EQ(grwdm->Model->GrowingOfferUIOrder(), 0);
    // Compared with the tier manager and not with a fixed number, so the check holds whatever tier
    // the player has reached; the id below is built the same way.
    EXPECT_EQ(grwdm->Model->CurrentGrowingStartTier(), tierManager->TierLevel());
    EXPECT_TRUE(growing->CanPurchaseSucceeded("grw_v1_t" +
                                              std::to_string(tierManager->TierLevel()) + "_0"));

    int redraws = 0;
    // The result is kept in a variable so that the subscription lasts while the handler passes the
    // finished animation on to the running kind.
    auto subscription = growing->OnAnimationDone([&] { ++redraws; });
    handler->OnOfferAnimationDone();
    EXPECT_EQ(redraws, 1);
}

// Purchase and claim are separate steps. The purchase sets IsOfferDone and leaves Purchased false,
// so the offer stays available; the claim sets Purchased and closes it.
TEST_F(OfferKindsTest, BuyOneGetTwoEndsOnlyWithTheClaimOfItsFreeRewards) {
    WriteResource(OfferConfigPaths::BuyOneGetTwo, test::BuyOneGetTwoDocument(1, {Today()}));
    // The tier is stored through a provider of its own, which is let go before Boot so that the
    // world starts from the saved tier 2.
    tier = std::make_unique<TierDataProvider>();
    tier->Model->SetTierLevel(2);
    tier.reset();
    Boot();
    ASSERT_EQ(ActiveName(), OfferKindNames::BuyOneGetTwo);
    EXPECT_EQ(bogtdm->Model->CurrentBuyOneGetTwoStartTier(), 2);
    EXPECT_FALSE(bogt->CanPurchaseSucceeded("bogt_v1_t1"));
    Buy("bogt_v1_t2");
    EXPECT_TRUE(bogtdm->Model->IsOfferDone());
    EXPECT_FALSE(bogtdm->Model->Purchased());
    EXPECT_TRUE(bogt->IsAvailable());
    EXPECT_EQ(tierManager->TierLevel(), 3);
    // The free rewards are the start tier's, after the tier rose.
    const auto* free =
        bogtConverter->GetBuyOneGetTwoFreeData(bogtdm->Model->CurrentBuyOneGetTwoStartTier(), 1);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->FreeConsumableData.Item("VirtualCurrency")->Amount(), 21);
    // The second argument picks one of the free rewards: 1 still answers, while 2 lies past the
    // end and gives null.
    EXPECT_EQ(bogtConverter->GetBuyOneGetTwoFreeData(2, 2), nullptr);

    // Restarting between purchase and claim covers a player who quits before collecting: the paid
    // offer is still there and its animation still to be shown.
    Restart();
    EXPECT_TRUE(bogtdm->Model->IsOfferDone());
    EXPECT_FALSE(bogtdm->Model->IsAnimationDone());
    EXPECT_TRUE(bogt->IsAvailable());
    handler->OnOfferAnimationDone();
    EXPECT_TRUE(bogtdm->Model->IsAnimationDone());
    EXPECT_TRUE(bogt->IsAvailable());
    bogt->OnBuyOneGetTwoFreeConsumableClaimed();
    EXPECT_TRUE(bogtdm->Model->IsFreeConsumableClaimed());
    EXPECT_TRUE(bogtdm->Model->Purchased());
    EXPECT_FALSE(bogt->IsAvailable());
    // Pins the saved text exactly, key names and key order included, so a renamed or reordered
    // field fails here. Today() still gives the offer's range because this test does not move the
    // clock.
    EXPECT_EQ(
        DecryptFile("bogtdm"),
        "{\"_purchased\":true,\"_currentOfferStartUtcUnixSeconds\":" +
            std::to_string(test::Unix(Today().start)) +
            ",\"_currentOfferFinishUtcUnixSeconds\":" + std::to_string(test::Unix(Today().end)) +
            ",\"_isOfferDone\":true,\"_currentBuyOneGetTwoStartTier\":2,"
            "\"_isFreeConsumableClaimed\":true,\"_isAnimationDone\":true}");
}

TEST(OfferKindChecks, EachKindRefusesADocumentItsScreenCannotShow) {
    struct Row {
        const char* name;
        std::optional<std::string> problem;
        const char* expected;  // part of the reason, or "" when accepted
    };
    // The pointer serves as a type tag: callers pass null, it is not dereferenced, and its type
    // selects the record to parse.
    auto check = [](auto* record, const std::string& text) {
        auto parsed =
            CurrentDataProvider<std::remove_pointer_t<decltype(record)>>::ParseRecord(text);
        // Text that does not parse gets a reason of its own, so a broken document fails an
        // accepted row instead of being dereferenced as null.
        return parsed ? parsed->ConfigurationProblem()
                      : std::optional<std::string>("does not parse");
    };
    // The package counts sit on both sides of each minimum, such as 3 accepted and 2 refused for
    // choose one. The trailing lists name the tiers in the document: {1, 2, 3} leaves tier 4 out
    // and {1, 2, 3, 4, 4} has it twice.
    const Row rows[] = {
        {"choose one with 3",
         check((ChooseOneOfferBase*)nullptr,
               test::PackageListDocument("ChooseOneOfferTierList", "co", 1, {}, 3)),
         ""},
        {"choose one with 2",
         check((ChooseOneOfferBase*)nullptr,
               test::PackageListDocument("ChooseOneOfferTierList", "co", 1, {}, 2)),
         "has 2 packages, fewer than 3"},
        {"choose one without tier 4",
         check((ChooseOneOfferBase*)nullptr,
               test::PackageListDocument("ChooseOneOfferTierList", "co", 1, {}, 3, {1, 2, 3})),
         "no entry for tier level 4"},
        {"pick one buy all with 4",
         check((PickOneBuyAllOfferBase*)nullptr,
               test::PackageListDocument("PickOneBuyAllOfferTierList", "p", 1, {}, 4)),
         ""},
        {"pick one buy all with 3",
         check((PickOneBuyAllOfferBase*)nullptr,
               test::PackageListDocument("PickOneBuyAllOfferTierList", "p", 1, {}, 3)),
         "fewer than 4"},
        {"growing with 2",
         check((GrowingOfferBase*)nullptr,
               test::PackageListDocument("GrowingOfferTierList", "g", 1, {}, 2)),
         "fewer than 3"},
        {"growing repeating a tier",
         check((GrowingOfferBase*)nullptr,
               test::PackageListDocument("GrowingOfferTierList", "g", 1, {}, 3, {1, 2, 3, 4, 4})),
         "repeats tier level 4"},
        {"buy one get two with 2 free",
         check((BuyOneGetTwoOfferBase*)nullptr, test::BuyOneGetTwoDocument(1, {}, 2)), ""},
        {"buy one get two with 1 free",
         check((BuyOneGetTwoOfferBase*)nullptr, test::BuyOneGetTwoDocument(1, {}, 1)),
         "has 1 free rewards, fewer than 2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An accepted row must give no reason at all; a refused one is searched for a fragment,
        // since the full reason may say more.
        if (std::string(row.expected).empty()) {
            EXPECT_EQ(row.problem, std::nullopt);
        } else {
            ASSERT_TRUE(row.problem.has_value());
            EXPECT_NE(row.problem->find(row.expected), std::string::npos) << *row.problem;
        }
    }
}

}  // namespace
}  // namespace pev
