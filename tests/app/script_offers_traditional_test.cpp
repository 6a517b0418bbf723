// The Traditional offer end to end in the built game, the only offer in range: it starts at
// the first boot, its popup opens on the first return from a level at level 16, again from
// its map button, and one purchase of its tier-1 package is granted once, recorded once,
// raises the tier once and is claimed through the offers' purchase-complete popup. A restart
// during the offer grants nothing again and shows no offer popup.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "script_offer_steps.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kTraditionalTierOne = "offer_traditional_t1";

// The offers' schedule with the Traditional kind the only one in range; then a first start at
// level 1 and the player moved to level 16.
void WriteOfferPlayer(const TempFolder& data) {
    WriteOfferSchedule(data);
    WriteNoOfferCaches(data, "tradj");
}

TEST(ScriptOffersTraditionalTest, ShownBoughtOnceAndClaimedThenNotShownAgainAfterARestart) {
    TempFolder data;
    WriteOfferPlayer(data);
    if (HasFatalFailure()) return;
    const std::string clock = SetClock("2025-03-10 09:00:00");
    EXPECT_EQ(FirstStartThenLevelSixteen(data, clock), "TraditionalController");
    const OrderedJson before = ReadSave(data, "pyr");

    const GameRun run = RunScript(
        data,
        clock + kWaitMap + WinCurrentLevelForOffer() + WaitOfferPopup(kTraditionalPopup) + Wait(1) +
            TapUI(kTraditionalPopup, "CloseButton") + Wait(2) +
            Line("{\"do\": \"tapUI\", \"path\": \"" + std::string(kOffersMapButtonPath) + "\"}") +
            WaitOfferPopup(kTraditionalPopup) + Wait(1) +
            Line("{\"do\": \"tapProduct\", \"product\": \"" + std::string(kTraditionalTierOne) +
                 "\", \"timeout\": 20}") +
            WaitOfferPopup(kOfferCompletePopup, 20) + Wait(1) +
            TapUI(kOfferCompletePopup, "ClaimButton") + Wait(4) + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadSave(data, "osdm")["_isPopupShownForAFirstTime"], true);
    const OrderedJson offer = ReadSave(data, "odm");
    EXPECT_EQ(offer["_purchasedCount"], 1) << offer.dump();
    EXPECT_EQ(offer["_purchased"], true) << offer.dump();
    EXPECT_EQ(ReadSave(data, "tradm")["_purchased"], true) << ReadSave(data, "tradm").dump();
    EXPECT_EQ(ReadSave(data, "ofrts")["_tierLevel"], 2) << ReadSave(data, "ofrts").dump();
    const OrderedJson after = ReadSave(data, "pyr");
    EXPECT_EQ(Amount(after, "GPBooster1"), Amount(before, "GPBooster1") + 1) << "granted once";
    EXPECT_GE(Amount(after, "VirtualCurrency"), Amount(before, "VirtualCurrency") + 1000);
    const auto entries = ReadSessionLog(data.File("Logs/2.log"));
    EXPECT_EQ(CountEntries(entries, "Added data package successfully."), 1);
    // Opened by the list, closed, opened from the map button, bought, and every popup
    // closed by the claim.
    const std::string added = " added to popup stack.";
    ExpectEntriesInOrder(entries, {std::string("PopupManager | ") + kTraditionalPopup + added,
                                   "PopupManager | popup stack is empty.",
                                   std::string("PopupManager | ") + kTraditionalPopup + added,
                                   "PopupManager | Popup_PurchaseProcessing" + added,
                                   std::string("PopupManager | ") + kOfferCompletePopup + added,
                                   "PopupManager | popup stack is empty."});
    EXPECT_EQ(OfferPopupOpenings(data, 2, kTraditionalPopup), 2);

    // A restart during the offer: nothing is granted again and no offer popup opens.
    const GameRun again =
        RunScript(data, clock + kWaitMap + WinCurrentLevelForOffer() + Wait(3) + kQuit);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(OfferPopupOpenings(data, 3, kTraditionalPopup), 0);
    EXPECT_EQ(Amount(ReadSave(data, "pyr"), "GPBooster1"), Amount(after, "GPBooster1"));
    EXPECT_EQ(ReadSave(data, "odm")["_purchasedCount"], 1);
}

}  // namespace
}  // namespace pev
