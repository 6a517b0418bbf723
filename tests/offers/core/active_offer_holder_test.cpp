/*
 * Checks how the one active offer is chosen, stored, restored and ended. Most tests give some
 * kinds date ranges, call `Boot` or `Restart`, then compare the active name, the stored offer
 * data, the tier and the popup flags. Selection walks the kinds in priority order and stops at the
 * first whose range contains the current time, while a stored offer that is still running is
 * restored without a walk. Time moves only when a test changes `clock->now`, so the tests end an
 * offer by advancing the clock and calling `OnTimerFinished`.
 */
#include "offers/core/active_offer_holder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "offers/offers_test_support.h"

namespace pev {
namespace {

constexpr const char* kBogt = OfferKindNames::BuyOneGetTwo;
constexpr const char* kChooseOne = OfferKindNames::ChooseOne;
constexpr const char* kGrowing = OfferKindNames::Growing;
constexpr const char* kPoba = OfferKindNames::PickOneBuyAll;

class ActiveOfferHolderTest : public test::OffersWorld {
  protected:
    ActiveOfferHolderTest() {
        // Traditional out of range unless a test puts it in.
        WriteTraditionalResource(test::TraditionalDocument(1, {}));
        // Indexing creates an empty probe for each kind, so `Resets` also lists the kinds that
        // were never visited, with a zero.
        for (const char* name : OfferKindNames::InPriority) probes[name];
    }

    // The range is computed from the clock at the moment of the call. Once a test moves the clock,
    // the same arguments give a later range.
    test::Range AroundNow(int daysBefore = 1, int daysAfter = 1) const {
        return {clock->now - TimeSpan::FromDays(daysBefore),
                clock->now + TimeSpan::FromDays(daysAfter)};
    }
    std::map<std::string, int> Resets() const {
        std::map<std::string, int> resets;
        for (const auto& [name, state] : probes) resets[name] = state.resets;
        return resets;
    }
    void ClearResets() {
        for (auto& [name, state] : probes) state.resets = 0;
    }
    // Joins the names of the flags that are set, so one comparison covers all three: "first 12h
    // lose" when all are set, an empty string when none is. The first two names bring their own
    // trailing space.
    std::string Flags() const {
        const auto& m = *osdm->Model;
        return std::string(m.IsPopupShownForAFirstTime() ? "first " : "") +
               (m.IsPopupShownForAtFirst12Hours() ? "12h " : "") +
               (m.IsPopupShownForFirstLoseInCurrentSession() ? "lose" : "");
    }
    void SetAllFlags() {
        osdm->Model->SetIsPopupShownForAFirstTime(true);
        osdm->Model->SetIsPopupShownForAtFirst12Hours(true);
        osdm->Model->SetIsPopupShownForFirstLoseInCurrentSession(true);
    }
    // Puts the tier level, the kind last bought, the expired count and a pending decrease in one
    // text. "2 'GrowingController' 0 due" is tier 2, no expired offers and a decrease waiting for
    // the next start.
    std::string Tier() const {
        const auto& m = *tier->Model;
        return std::to_string(m.TierLevel()) + " '" + m.LastBoughtOfferType() + "' " +
               std::to_string(m.ExpiredOfferCount()) +
               (m.MustTierDecreaseAtNextOffer() ? " due" : "");
    }
};

TEST_F(ActiveOfferHolderTest, AFreshStartWalksToTheFirstKindInRangeAndStartsIt) {
    // Ranges are set before `Boot`, because the selection runs during it.
    probes[kGrowing].ranges = {AroundNow(1, 2)};
    Boot();
    EXPECT_EQ(ActiveName(), kGrowing);
    // Growing is the fourth kind in priority, at index 3, so three kinds are visited before it.
    EXPECT_EQ(holder->GetActiveOfferDataConverter(),
              holder->Offers()[3].second.ActiveOfferDataConverter.get());
    EXPECT_TRUE(Kind(kGrowing).IsActive());
    // Only the kinds visited, up to the winner, adopted their newest configuration.
    EXPECT_EQ(Resets(), (std::map<std::string, int>{{kBogt, 1},
                                                    {kChooseOne, 1},
                                                    {OfferKindNames::EnchantedPath, 1},
                                                    {kGrowing, 1},
                                                    {kPoba, 0},
                                                    {OfferKindNames::Traditional, 0}}));
    EXPECT_EQ(odm->Model->ActiveOfferType(), kGrowing);
    EXPECT_EQ(odm->Model->CurrentOfferStartUtcUnixSeconds(), test::Unix(AroundNow(1, 2).start));
    EXPECT_EQ(odm->Model->CurrentOfferFinishUtcUnixSeconds(), test::Unix(AroundNow(1, 2).end));
    EXPECT_EQ(probes[kGrowing].finish, test::Unix(AroundNow(1, 2).end));
    // A new kind counts one more expired offer; the flags are cleared.
    EXPECT_EQ(Tier(), "1 '' 1");
    EXPECT_EQ(Flags(), "");
    EXPECT_TRUE(Exists("odm"));
}

TEST_F(ActiveOfferHolderTest, TheHigherPriorityWinsWhenTwoKindsAreInRange) {
    // Set in the opposite order to the priority, so the order of these lines cannot explain the
    // result.
    probes[kGrowing].ranges = {AroundNow()};
    probes[kBogt].ranges = {AroundNow()};
    Boot();
    EXPECT_EQ(ActiveName(), kBogt);
    // The walk ends at the winner, so the next kind in line does not adopt a new configuration.
    EXPECT_EQ(probes[kChooseOne].resets, 0);
    EXPECT_FALSE(Kind(kGrowing).IsActive());
}

TEST_F(ActiveOfferHolderTest, ARestartDuringAnOfferRestoresItAsItWas) {
    probes[kGrowing].ranges = {AroundNow(1, 2)};
    Boot();
    SetAllFlags();
    const std::string tierBefore = Tier();
    // The remote configuration no longer lists the range.
    probes[kGrowing].ranges.clear();
    // A kind of higher priority is in range now and would win a new walk; the stored offer must
    // still be kept.
    probes[kBogt].ranges = {AroundNow()};
    ClearResets();
    clock->now += TimeSpan::FromHours(5);
    Restart();
    EXPECT_EQ(ActiveName(), kGrowing);
    EXPECT_TRUE(Kind(kGrowing).IsActive());
    // The clock has moved five hours, which shifts `AroundNow` by as much. Taking them off again
    // gives the original end.
    EXPECT_EQ(Kind(kGrowing).FinishDate(), AroundNow(1, 2).end - TimeSpan::FromHours(5));
    // Restoring uses the configuration the offer began with, so no kind is reset.
    for (const auto& [name, resets] : Resets()) EXPECT_EQ(resets, 0) << name;
    EXPECT_EQ(Tier(), tierBefore);
    // Only the first-lose flag is per app run.
    EXPECT_EQ(Flags(), "first 12h ");
    // A stored offer still running keeps the availability control from starting another.
    EXPECT_FALSE(holder->ControlAvailability());
    EXPECT_EQ(ActiveName(), kGrowing);
}

TEST_F(ActiveOfferHolderTest, AnOfferOfTheKindLastBoughtDefersTheDecreaseToTheNextStart) {
    // Prepares a stored tier before the first start: a purchase of the Growing kind is recorded,
    // then the provider is released so that `Boot` loads the state anew.
    tier = std::make_unique<TierDataProvider>();
    TierManager(tier->Model).IncreaseTierLevel(kGrowing);
    tier.reset();
    probes[kGrowing].ranges = {AroundNow(1, 1)};
    // This range opens exactly when the Growing offer ends, one day from now, so there is a next
    // offer to start.
    probes[kChooseOne].ranges = {
        {clock->now + TimeSpan::FromDays(1), clock->now + TimeSpan::FromDays(3)}};
    Boot();
    EXPECT_EQ(ActiveName(), kGrowing);
    // The level is still 2 and no expired offer is counted; the decrease is only noted as due.
    EXPECT_EQ(Tier(), "2 'GrowingController' 0 due");
    // The countdown ends the unbought offer; the next start lowers the tier by one.
    clock->now += TimeSpan::FromDays(1);
    handler->OnTimerFinished();
    EXPECT_EQ(ActiveName(), kChooseOne);
    // The noted decrease is carried out once, from 2 to 1, and the kind last bought is forgotten.
    EXPECT_EQ(Tier(), "1 '' 0");
}

TEST_F(ActiveOfferHolderTest, NoKindInRangeClearsTheFlagsAndLeavesTheTier) {
    Boot();
    EXPECT_EQ(ActiveName(), "none");
    // The flags are set by hand after the start, so the control below has something to clear.
    SetAllFlags();
    const std::string tierBefore = Tier();
    EXPECT_FALSE(handler->ControlAvailability());
    EXPECT_EQ(ActiveName(), "none");
    EXPECT_EQ(Flags(), "");
    EXPECT_EQ(Tier(), tierBefore);
    EXPECT_EQ(odm->Model->ActiveOfferType(), "");
    // Nothing runs: a purchase of any product is not the offers'.
    auto answer = handler->CanPurchaseSucceeded("probe_GrowingController");
    EXPECT_FALSE(answer.CanPurchase);
    // The type is empty as well, so a caller can tell that the product belongs to no running
    // offer.
    EXPECT_FALSE(answer.Type.has_value());
    // A kind coming into range is started by the next control.
    probes[kPoba].ranges = {AroundNow()};
    EXPECT_TRUE(handler->ControlAvailability());
    EXPECT_EQ(ActiveName(), kPoba);
    EXPECT_EQ(odm->Model->ActiveOfferType(), kPoba);
}

TEST_F(ActiveOfferHolderTest, AnUnknownStoredKindIsLoggedAndTheSelectionWalks) {
    Boot();
    // The stored times run from 10 seconds ago to an hour ahead, so the offer would count as
    // running. Its unknown name is the only reason not to restore it.
    odm->Model->SetCurrentOffer("RetiredController", test::Unix(clock->now) - 10,
                                test::Unix(clock->now) + 3600, false);
    probes[kGrowing].ranges = {AroundNow()};
    // Drops the messages of the first start, so that the count below covers the restart alone.
    log.Clear();
    Restart();
    EXPECT_TRUE(log.Contains("'RetiredController' is not one of the offers"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(ActiveName(), kGrowing);
    EXPECT_EQ(odm->Model->ActiveOfferType(), kGrowing);
}

TEST_F(ActiveOfferHolderTest, TheEndOfAnOfferSelectsTheNextOne) {
    // The first range ends after one day and the second after five. When the clock moves by one
    // day, the first kind is out and the second is still in range.
    probes[kBogt].ranges = {AroundNow(1, 1)};
    probes[kPoba].ranges = {AroundNow(1, 5)};
    Boot();
    ASSERT_EQ(ActiveName(), kBogt);
    auto answer = handler->CanPurchaseSucceeded("probe_BuyOneGetTwoController");
    EXPECT_TRUE(answer.CanPurchase);
    ASSERT_TRUE(answer.Type.has_value());
    EXPECT_EQ(answer.Type->name, kBogt);
    handler->PurchaseSucceeded();
    // The purchase is tied to the kind that was active when it happened.
    EXPECT_EQ(holder->GetLatestPurchasedOfferController(), &Kind(kBogt));
    EXPECT_EQ(odm->Model->PurchasedCount(), 1);

    clock->now += TimeSpan::FromDays(1);
    handler->OnTimerFinished();
    EXPECT_EQ(ActiveName(), kPoba);
    // The count belongs to the running offer and starts again at 0 with the new one.
    EXPECT_EQ(odm->Model->PurchasedCount(), 0);
    // The purchase of the earlier offer is remembered for its claim.
    EXPECT_EQ(holder->GetLatestPurchasedOfferController(), &Kind(kBogt));
}

TEST_F(ActiveOfferHolderTest, TheTestPopupForcesAKindForSixDaysAroundNow) {
    probes[kGrowing].ranges = {AroundNow()};
    Boot();
    SetAllFlags();
    const std::string tierBefore = Tier();
    ClearResets();
    // The forced kind has no range of its own and replaces an offer that is still running.
    holder->SetOfferViaTestPopup(kChooseOne);
    EXPECT_EQ(ActiveName(), kChooseOne);
    EXPECT_EQ(probes[kChooseOne].resets, 1);
    EXPECT_EQ(probes[kChooseOne].start, test::Unix(clock->now - TimeSpan::FromDays(1)));
    // One day back and five days ahead make the six days.
    EXPECT_EQ(odm->Model->CurrentOfferFinishUtcUnixSeconds(),
              test::Unix(clock->now + TimeSpan::FromDays(5)));
    // Unlike a start by selection, forcing clears only the first-lose flag and leaves the tier
    // alone.
    EXPECT_EQ(Flags(), "first 12h ");
    EXPECT_EQ(Tier(), tierBefore);

    log.Clear();
    holder->SetOfferViaTestPopup("NoSuchController");
    EXPECT_TRUE(log.Contains("'NoSuchController' is not one of the offers"));
    // An unknown name is logged and the running offer stays as it was.
    EXPECT_EQ(ActiveName(), kChooseOne);
}

TEST_F(ActiveOfferHolderTest, TheSequenceFlagsAreResetOnRequest) {
    Boot();
    SetAllFlags();
    holder->ResetIsPopupShownForFirstLoseInCurrentSession();
    // The narrow reset drops one flag; the full reset below clears the other two.
    EXPECT_EQ(Flags(), "first 12h ");
    holder->ResetOfferSequenceDataModel();
    EXPECT_EQ(Flags(), "");
    // The comparison is strict: one second ahead still counts as remaining, while an end equal to
    // the current time is over.
    EXPECT_TRUE(holder->IsStillRemaining(test::Unix(clock->now) + 1));
    EXPECT_FALSE(holder->IsStillRemaining(test::Unix(clock->now)));
}

}  // namespace
}  // namespace pev
