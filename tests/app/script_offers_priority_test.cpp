// Two offers in range at once, end to end in the built game at level 16: the choose-one
// offer (10 to 12 March 2025) goes before the Traditional one (10 to 20 March) by priority,
// shows after a won level and from its map button, and one purchase of its first package is
// granted, recorded, reported and raises the tier once. A restart during it shows and records
// nothing; after it ends the Traditional offer starts, and two reloads of the boot scene (as
// after a sign-in or sign-out) do not make its purchase count twice.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "platform/sdk/sdk_files.h"
#include "script_offer_steps.h"
#include "script_steps.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kChooseOneScreen = "Screen_LiveOpsOffers_ChooseOne";
constexpr const char* kAdded = " added to popup stack.";
constexpr const char* kGranted = "Added data package successfully.";

// The offer's window from the map button, its package bought through the store stand-in and
// the purchase-complete popup claimed.
std::string BuyFromTheMapButton(const std::string& popup, const std::string& product) {
    return Line("{\"do\": \"tapUI\", \"path\": \"" + std::string(kOffersMapButtonPath) + "\"}") +
           WaitOfferPopup(popup) + Wait(1) +
           Line("{\"do\": \"tapProduct\", \"product\": \"" + product + "\", \"timeout\": 20}") +
           WaitOfferPopup(kOfferCompletePopup, 20) + Wait(1) +
           TapUI(kOfferCompletePopup, "ClaimButton") + Wait(4);
}

// A kind's cache: its shipped document above the shipped version, with one date range.
void WriteOfferRange(const TempFolder& data, const char* cache, const char* resource,
                     const std::string& start, const std::string& end) {
    OrderedJson document =
        OrderedJson::parse(ReadFile(ShippedAssetsFolder() + "/Offers/" + resource + ".json"));
    document["version"] = document.value("version", 0) + 1000;
    document["DateRange"] = OrderedJson::array(
        {{{"utcDateRange", {{"_start", start}, {"_end", end}, {"_isRepeating", false}}}}});
    WriteFile(data.File(cache), document.dump());
}

// The run's "purchase" events (the analytics record, one call a line, starts anew with each
// run), each as its parameters' texts by name.
std::vector<std::map<std::string, std::string>> PurchaseEvents(const TempFolder& data) {
    std::vector<std::map<std::string, std::string>> events;
    std::istringstream lines(ReadFile(data.File(sdk::files::kMainAnalyticsRecord)));
    for (std::string line; std::getline(lines, line);) {
        const auto call = nlohmann::json::parse(line, nullptr, false);
        if (call.is_discarded() || call.value("name", "") != "LogEvent") continue;
        const auto& event = call["args"];
        if (event.value("event", "") != "purchase") continue;
        std::map<std::string, std::string> parameters;
        for (const auto& p : event["parameters"])
            parameters[p[0].get<std::string>()] =
                p[2].is_string() ? p[2].get<std::string>() : p[2].dump();
        events.push_back(std::move(parameters));
    }
    return events;
}

int Transactions(const TempFolder& data) {
    const auto ledger = nlohmann::json::parse(ReadFile(data.File(sdk::files::kStoreLedger)));
    return static_cast<int>(ledger["transactions"].size());
}

std::vector<LogEntry> SessionLog(const TempFolder& data, int session) {
    return ReadSessionLog(data.File("Logs/" + std::to_string(session) + ".log"));
}

// The shipped offers' schedule (gate at level 15), the choose-one and Traditional kinds in
// the ranges and the others out of range, the daily event blank and the win streak
// without windows.
void WriteTwoOffersInRange(const TempFolder& data) {
    WriteOfferSchedule(data);
    WriteNoOfferCaches(data);
    WriteOfferRange(data, "codj", "ChooseOneData", "2025-03-10 00:00:00", "2025-03-12 00:00:00");
    WriteOfferRange(data, "tradj", "TraditionalData", "2025-03-10 00:00:00", "2025-03-20 00:00:00");
}

TEST(ScriptOffersPriorityTest, TheHigherKindRunsFirstEachPurchaseCountsOnceAcrossReloads) {
    TempFolder data;
    WriteTwoOffersInRange(data);
    if (HasFatalFailure()) return;
    const std::string tenth = SetClock("2025-03-10 09:00:00");
    EXPECT_EQ(FirstStartThenLevelSixteen(data, tenth), "ChooseOneController");

    // The first return from a level shows the choose-one offer; it is bought from the map.
    const GameRun bought = RunScript(
        data, tenth + kWaitMap + WinCurrentLevelForOffer() + WaitOfferPopup(kChooseOneScreen) +
                  Wait(1) + TapUI(kChooseOneScreen, "CloseButton") + Wait(2) +
                  BuyFromTheMapButton(kChooseOneScreen, "offer_chooseone_t1_0") + kQuit);
    ASSERT_EQ(bought.exitCode, 0) << bought.output;
    {
        const auto entries = SessionLog(data, 2);
        EXPECT_EQ(OfferPopupOpenings(data, 2, kTraditionalPopup), 0);
        EXPECT_EQ(OfferPopupOpenings(data, 2, kChooseOneScreen), 2);
        EXPECT_EQ(CountEntries(entries, kGranted), 1);
        ExpectEntriesInOrder(entries,
                             {std::string("PopupManager | ") + kChooseOneScreen + kAdded,
                              "PopupManager | popup stack is empty.",
                              std::string("PopupManager | ") + kChooseOneScreen + kAdded,
                              std::string("PopupManager | ") + kOfferCompletePopup + kAdded,
                              "PopupManager | popup stack is empty."});
    }
    EXPECT_EQ(ReadSave(data, "odm")["_purchasedCount"], 1) << ReadSave(data, "odm").dump();
    EXPECT_EQ(ReadSave(data, "ofrts")["_tierLevel"], 2) << ReadSave(data, "ofrts").dump();
    EXPECT_EQ(Transactions(data), 1);
    {
        const auto purchases = PurchaseEvents(data);
        ASSERT_EQ(purchases.size(), 1u);
        EXPECT_EQ(purchases[0].at("popup_source"), "chooseone_map");
    }
    const OrderedJson afterFirst = ReadSave(data, "pyr");

    // A restart during the offer: no offer popup after a won level, nothing recorded.
    const GameRun restart = RunScript(data, SetClock("2025-03-11 09:00:00") + kWaitMap +
                                                WinCurrentLevelForOffer() + Wait(3) + kQuit);
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    {
        const auto entries = SessionLog(data, 3);
        EXPECT_EQ(OfferPopupOpenings(data, 3, kChooseOneScreen), 0);
        EXPECT_EQ(OfferPopupOpenings(data, 3, kTraditionalPopup), 0);
        EXPECT_EQ(CountEntries(entries, kGranted), 0);
    }
    EXPECT_EQ(ReadSave(data, "odm")["_purchasedCount"], 1);
    EXPECT_EQ(ReadSave(data, "ofrts")["_tierLevel"], 2);
    EXPECT_EQ(Transactions(data), 1);
    EXPECT_TRUE(PurchaseEvents(data).empty());

    // After the choose-one range the Traditional offer starts; two reloads of the boot scene
    // leave one offers system, so its tier-2 package is recorded and raises the tier once.
    const GameRun later = RunScript(
        data, SetClock("2025-03-13 09:00:00") + kWaitMap + Wait(2) +
                  Line("{\"do\": \"reloadMain\"}") + Line("{\"do\": \"reloadMain\"}") + Wait(2) +
                  BuyFromTheMapButton(kTraditionalPopup, "offer_traditional_t2") + kQuit);
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(ReadSave(data, "odm")["_activeOfferType"], "TraditionalController");
    EXPECT_EQ(ReadSave(data, "odm")["_purchasedCount"], 1) << ReadSave(data, "odm").dump();
    EXPECT_EQ(ReadSave(data, "ofrts")["_tierLevel"], 3) << ReadSave(data, "ofrts").dump();
    EXPECT_EQ(ReadSave(data, "tradm")["_purchased"], true) << ReadSave(data, "tradm").dump();
    EXPECT_EQ(Transactions(data), 2);
    {
        const auto entries = SessionLog(data, 4);
        EXPECT_EQ(CountEntries(entries, kGranted), 1);
        EXPECT_EQ(CountEntries(entries, "Scene Loaded Main"), 2);
        const auto purchases = PurchaseEvents(data);
        ASSERT_EQ(purchases.size(), 1u);
        EXPECT_EQ(purchases[0].at("popup_source"), "traditional_map");
    }
    // The tier-2 package (2500 coins, 2 of the first booster), granted once.
    const OrderedJson afterSecond = ReadSave(data, "pyr");
    EXPECT_EQ(Amount(afterSecond, "GPBooster1"), Amount(afterFirst, "GPBooster1") + 2);
    EXPECT_GE(Amount(afterSecond, "VirtualCurrency"), Amount(afterFirst, "VirtualCurrency") + 2500);
    EXPECT_LT(Amount(afterSecond, "VirtualCurrency"), Amount(afterFirst, "VirtualCurrency") + 5000);
}

}  // namespace
}  // namespace pev
