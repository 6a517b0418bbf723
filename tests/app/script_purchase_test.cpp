// A purchase end to end in the built game: the shop page of the map, the store stand-in, the
// grant in the balance save and the store's ledger, across restarts at each point of the flow.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

constexpr const char* kProduct = "kestro_101_coins";
constexpr long long kCoins = 1000;

const std::string kOpenShopAndBuy =
    "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
    "{\"do\": \"tapUI\", \"path\": \"MapCanvas/BottomBar/Tab_Shop\"}\n"
    "{\"do\": \"tapProduct\", \"product\": \"kestro_101_coins\", \"timeout\": 20}\n"
    "{\"do\": \"waitPopup\", \"name\": \"Popup_PurchaseProcessing\", \"timeout\": 10}\n";

// A start that only reaches the map and stays a moment: time for the store to deliver what
// it still holds.
const std::string kJustStart =
    "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
    "{\"do\": \"wait\", \"seconds\": 3}\n"
    "{\"do\": \"quit\"}\n";

long long Coins(const TempFolder& data) {
    return Amount(ReadSave(data, "pyr"), "VirtualCurrency");
}

// The state of the product's one transaction in the store's ledger.
std::string LedgerState(const TempFolder& data) {
    const auto ledger = nlohmann::json::parse(ReadFile(data.File("sdk/store_ledger.json")));
    std::string state;
    int count = 0;
    for (const auto& t : ledger["transactions"]) {
        if (t["product"] != kProduct) continue;
        state = t["state"].get<std::string>();
        ++count;
    }
    EXPECT_EQ(count, 1) << ledger.dump();
    return state;
}

TEST(ScriptPurchaseTest, BuyingCoinsOnTheShopPageGrantsThemOnceAndTheStoreCompletes) {
    TempFolder data;
    const GameRun run = RunScript(
        data, kOpenShopAndBuy +
                  "{\"do\": \"waitPopup\", \"name\": \"Popup_PurchaseCompleteSingle_InOut\", "
                  "\"timeout\": 10}\n"
                  "{\"do\": \"tapUI\", \"popup\": \"Popup_PurchaseCompleteSingle_InOut\", "
                  "\"path\": \"ConfirmButton\"}\n"
                  "{\"do\": \"wait\", \"seconds\": 3}\n"
                  "{\"do\": \"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Coins(data), StartAmount("VirtualCurrency") + kCoins);
    EXPECT_EQ(LedgerState(data), "complete");
    const auto entries = ReadSessionLog(data.File("Logs/1.log"));
    ExpectEntriesInOrder(entries, {"PopupManager | Popup_PurchaseProcessing added to popup stack.",
                                   "Added data package successfully.",
                                   "PopupManager | Popup_PurchaseCompleteSingle_InOut added"});

    const GameRun again = RunScript(data, kJustStart);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Coins(data), StartAmount("VirtualCurrency") + kCoins) << "granted once";
    EXPECT_EQ(LedgerState(data), "complete");
}

TEST(ScriptPurchaseTest, StoppedAfterTheGrantBeforeTheStoreConfirmsTheNextStartGrantsNothing) {
    TempFolder data;
    const GameRun run = RunScript(data, kOpenShopAndBuy +
                                            "{\"do\": \"waitLog\", \"text\": \"Added data "
                                            "package successfully.\", \"timeout\": 10}\n"
                                            "{\"do\": \"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Coins(data), StartAmount("VirtualCurrency") + kCoins);
    EXPECT_EQ(LedgerState(data), "pending") << "quit before the confirmation landed";

    const GameRun again = RunScript(data, kJustStart);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Coins(data), StartAmount("VirtualCurrency") + kCoins);
    EXPECT_EQ(LedgerState(data), "complete");
}

TEST(ScriptPurchaseTest, StoppedBeforeTheGrantTheNextStartGrantsItOnce) {
    TempFolder data;
    const GameRun run = RunScript(data, kOpenShopAndBuy + "{\"do\": \"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Coins(data), StartAmount("VirtualCurrency"));
    EXPECT_EQ(LedgerState(data), "pending");

    // Delivered at the next start on the store's own: granted to the model and the bars at
    // once, with no purchase popup.
    const GameRun again = RunScript(data, kJustStart);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Coins(data), StartAmount("VirtualCurrency") + kCoins);
    EXPECT_EQ(LedgerState(data), "complete");
    const auto entries = ReadSessionLog(data.File("Logs/2.log"));
    EXPECT_NE(FindEntry(entries, "Added data package from store automatically"), nullptr);
    EXPECT_EQ(FindEntry(entries, "PopupManager | Popup_PurchaseCompleteSingle"), nullptr);

    const GameRun third = RunScript(data, kJustStart);
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(Coins(data), StartAmount("VirtualCurrency") + kCoins);
}

}  // namespace
}  // namespace pev
