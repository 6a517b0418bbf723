/*
 * Checks how the local store carries a purchase: the payment goes into a ledger file, the listener
 * is handed the product after a delay, and its answer or a later confirmation completes the entry.
 * The fixture gives the stores known prices and delays, and the tests move time on themselves.
 * Leaving a scope destroys a store and stands for the app quitting; the next store on the same
 * data folder picks up the ledger left behind. Receipts, restores, refused purchases, failing
 * starts, settings and damaged ledgers are covered as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/sdk_files.h"
#include "platform/sdk/store_local.h"
#include "sdk_fixture.h"

namespace pev::sdk {
namespace {

constexpr const char* kCoins = "coins_small";
constexpr const char* kRemoveAds = "remove_ads";
constexpr const char* kPass = "battle_pass";

// Keeps what the store tells it, so a test can look at it afterwards. With answer at Complete a
// delivery finishes its ledger entry at once; with Pending the entry stays open until
// ConfirmPendingPurchase names its transaction. Set answer before the store starts, because old
// pending entries are delivered during the start.
class RecordingListener : public IStoreListener {
  public:
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    bool initialized = false;
    std::string initializeFailure;
    std::vector<Product> processed;
    std::vector<PurchaseFailureDescription> failures;
    IStoreController* controller = nullptr;

    void OnInitialized(IStoreController& c, IStoreExtensions&) override {
        initialized = true;
        controller = &c;
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override {
        initializeFailure = InitializationFailureReasonName(reason);
    }
    PurchaseProcessingResult ProcessPurchase(const Product& purchased) override {
        processed.push_back(purchased);
        return answer;
    }
    void OnPurchaseFailed(const Product&, const PurchaseFailureDescription& failure) override {
        failures.push_back(failure);
    }
};

class StoreTest : public test::SdkTest {
  protected:
    // Decimal takes the digits and the number of decimal places, so Decimal(199, 2) is 1.99 and
    // Decimal(5, 0) is 5. The confirm delay is the longer one, so 0.5 seconds bring a delivery but
    // not yet a confirmation.
    static StoreControls Controls() {
        StoreControls c;
        c.products = {{kCoins, Decimal(199, 2), "USD", "Coins"},
                      {kRemoveAds, Decimal(399, 2), "EUR", "Remove Ads"},
                      {kPass, Decimal(5, 0), "USD", "Pass"}};
        c.purchaseDelaySeconds = 0.5;
        c.confirmDelaySeconds = 1;
        return c;
    }
    // The last definition has no counterpart in Controls(), which gives the tests a product that
    // can be found but not bought.
    static std::vector<ProductDefinition> Definitions() {
        return {{kCoins, ProductType::Consumable},
                {kRemoveAds, ProductType::NonConsumable},
                {kPass, ProductType::Subscription},
                {"not_listed", ProductType::Consumable}};
    }

    // A store started with a listener, as the app starts one at each run.
    std::unique_ptr<LocalStore> Started(std::shared_ptr<RecordingListener> listener,
                                        StoreControls controls = Controls()) {
        auto store = std::make_unique<LocalStore>(std::move(controls));
        store->Initialize(listener, Definitions());
        EXPECT_FALSE(listener->initialized);  // never inside the call
        // One frame brings the answer to Initialize and also delivers entries still pending from
        // an earlier store. Tests count those right after this function returns.
        app.RunFrame();
        EXPECT_TRUE(listener->initialized);
        return store;
    }

    // An id the ledger does not hold gives an empty text, so a lost entry fails a comparison with
    // kPending or kComplete.
    std::string StateOf(const LocalStore& store, const std::string& transactionId) {
        for (const auto& t : store.Ledger())
            if (t.id == transactionId) return t.state;
        return "";
    }
};

TEST_F(StoreTest, APurchaseCompletesWithASignedReceipt) {
    auto listener = std::make_shared<RecordingListener>();
    auto store = Started(listener);
    const Product* coins = store->FindProduct(kCoins);
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->availableToPurchase);
    EXPECT_EQ(coins->metadata.localizedPrice, Decimal(199, 2));
    EXPECT_DOUBLE_EQ(coins->metadata.localizedPrice.ToDouble(), 1.99);
    EXPECT_FALSE(store->FindProduct("not_listed")->availableToPurchase);

    store->InitiatePurchase(kCoins);
    // The payment is taken at once.
    ASSERT_EQ(store->Ledger().size(), 1u);
    EXPECT_EQ(store->Ledger()[0].state, LocalStore::kPending);
    EXPECT_EQ(store->Ledger()[0].product, kCoins);
    // The purchase delay is 0.5: the first 0.25 seconds are too short, the second 0.25 reach it.
    Run(0.25);
    EXPECT_TRUE(listener->processed.empty());
    Run(0.25);
    ASSERT_EQ(listener->processed.size(), 1u);
    // This refers into the listener's vector. Another delivery could move the elements and leave
    // it dangling, so buy nothing more while it is in use.
    const Product& bought = listener->processed[0];
    EXPECT_EQ(bought.definition.id, kCoins);
    EXPECT_EQ(bought.metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(bought.transactionId, store->Ledger()[0].id);
    EXPECT_TRUE(bought.hasReceipt);
    EXPECT_EQ(store->Ledger()[0].state, LocalStore::kComplete);

    const auto check = store->CheckReceipt(bought.receipt);
    ASSERT_TRUE(check) << check.Error();
    EXPECT_EQ(check.Value().productId, kCoins);
    EXPECT_EQ(check.Value().transactionId, bought.transactionId);
    EXPECT_EQ(check.Value().store, LocalStore::kStoreName);
    EXPECT_TRUE(File::Exists(data.File(files::kStoreReceiptKey)));
    // Without its public half the private key still checks.
    ASSERT_TRUE(File::Delete(data.File(files::kStoreReceiptPublicKey)));
    EXPECT_TRUE(store->CheckReceipt(bought.receipt));

    // The ledger file holds the same.
    const auto ledger = nlohmann::json::parse(*File::ReadAllText(data.File(files::kStoreLedger)));
    EXPECT_EQ(ledger["transactions"][0]["id"], bought.transactionId);
    EXPECT_EQ(ledger["transactions"][0]["state"], "complete");
}

TEST_F(StoreTest, APendingPurchaseIsDeliveredAgainAfterARestart) {
    std::string transaction;
    {
        auto listener = std::make_shared<RecordingListener>();
        listener->answer = PurchaseProcessingResult::Pending;
        auto store = Started(listener);
        store->InitiatePurchase(kCoins);
        Run(0.5);
        ASSERT_EQ(listener->processed.size(), 1u);
        transaction = listener->processed[0].transactionId;
        EXPECT_EQ(StateOf(*store, transaction), LocalStore::kPending);
    }
    // This listener answers Complete by default, so the repeated delivery closes the entry. The
    // transaction id must be the old one, which marks it as the same payment and not a second
    // purchase.
    auto listener = std::make_shared<RecordingListener>();
    auto store = Started(listener);
    ASSERT_EQ(listener->processed.size(), 1u);
    EXPECT_EQ(listener->processed[0].transactionId, transaction);
    EXPECT_EQ(StateOf(*store, transaction), LocalStore::kComplete);
}

TEST_F(StoreTest, APaymentTakenBeforeTheAppQuitIsDeliveredAtTheNextStart) {
    {
        auto listener = std::make_shared<RecordingListener>();
        auto store = Started(listener);
        store->InitiatePurchase(kRemoveAds);
        Run(0.25);  // quits before the delivery
    }
    auto listener = std::make_shared<RecordingListener>();
    auto store = Started(listener);
    ASSERT_EQ(listener->processed.size(), 1u);
    EXPECT_EQ(listener->processed[0].definition.id, kRemoveAds);
}

TEST_F(StoreTest, ACompletedConsumableNeverComesAgainAndARestoreBringsTheOthers) {
    {
        auto listener = std::make_shared<RecordingListener>();
        auto store = Started(listener);
        for (const char* id : {kCoins, kRemoveAds, kPass}) {
            store->InitiatePurchase(id);
            Run(0.5);
        }
        ASSERT_EQ(listener->processed.size(), 3u);
    }
    auto listener = std::make_shared<RecordingListener>();
    auto store = Started(listener);
    EXPECT_TRUE(listener->processed.empty());  // nothing pending

    bool restored = false;
    store->RestoreTransactions([&](bool success, const std::string&) { restored = success; });
    Run(0.5);
    EXPECT_TRUE(restored);
    std::vector<std::string> ids;
    for (const auto& p : listener->processed) ids.push_back(p.definition.id);
    // Of the three complete entries the consumable is left out; the non-consumable and the
    // subscription come back in the order they were bought.
    EXPECT_EQ(ids, (std::vector<std::string>{kRemoveAds, kPass}));
}

// Tampering spoils the receipt, not the sale: the product is still delivered, and the check fails
// later on the signature. A text that is no receipt gives a failed result too, not an exception.
TEST_F(StoreTest, ATamperedReceiptFailsItsCheck) {
    auto controls = Controls();
    controls.tamperReceipt = true;
    auto listener = std::make_shared<RecordingListener>();
    auto store = Started(listener, controls);
    store->InitiatePurchase(kCoins);
    Run(0.5);
    ASSERT_EQ(listener->processed.size(), 1u);
    const auto check = store->CheckReceipt(listener->processed[0].receipt);
    ASSERT_FALSE(check);
    EXPECT_NE(check.Error().find("signature"), std::string::npos);
    EXPECT_FALSE(store->CheckReceipt("not a receipt"));
}

TEST_F(StoreTest, DeclinedAndCancelledPurchasesFailAndTakeNoPayment) {
    auto listener = std::make_shared<RecordingListener>();
    auto store = Started(listener);
    // This is the store's own Controls(), a reference to its live values, not the fixture's static
    // function. The 0.5 seconds after each purchase let it finish before the answer changes again.
    store->Controls().answer = PurchaseAnswer::Decline;
    store->InitiatePurchase(kCoins);
    EXPECT_TRUE(listener->failures.empty());
    Run(0.5);
    store->Controls().answer = PurchaseAnswer::Cancel;
    store->InitiatePurchase(kRemoveAds);
    Run(0.5);
    ASSERT_EQ(listener->failures.size(), 2u);
    EXPECT_EQ(listener->failures[0].reason, PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(listener->failures[0].productId, kCoins);
    EXPECT_EQ(listener->failures[1].reason, PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(listener->processed.empty());
    // An entry left here would be delivered at the next start as if it had been paid for.
    EXPECT_TRUE(store->Ledger().empty());

    // The answer is still Cancel, yet the reason is ProductUnavailable: a missing product is
    // turned away whatever answer is set.
    store->InitiatePurchase("not_listed");
    Run(0.5);
    EXPECT_EQ(listener->failures.back().reason, PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(store->Record().Last("OnPurchaseFailed")->args["reason"], "ProductUnavailable");
}

// Three runs share one ledger. The first ends 0.5 seconds into a confirmation that takes 1, so the
// entry stays pending and comes back; the second lets the full second pass; the third must receive
// nothing.
TEST_F(StoreTest, AConfirmationIsLostWhenTheAppQuitsWithinTheConfirmDelay) {
    std::string transaction;
    {
        auto listener = std::make_shared<RecordingListener>();
        listener->answer = PurchaseProcessingResult::Pending;
        auto store = Started(listener);
        store->InitiatePurchase(kCoins);
        Run(0.5);
        transaction = listener->processed.at(0).transactionId;
        store->ConfirmPendingPurchase(transaction);
        Run(0.5);  // the confirmation takes a second
        EXPECT_EQ(StateOf(*store, transaction), LocalStore::kPending);
    }
    {
        auto listener = std::make_shared<RecordingListener>();
        listener->answer = PurchaseProcessingResult::Pending;
        auto store = Started(listener);
        ASSERT_EQ(listener->processed.size(), 1u);  // delivered again
        EXPECT_EQ(listener->processed[0].transactionId, transaction);
        store->ConfirmPendingPurchase(transaction);
        Run(1);
        EXPECT_EQ(StateOf(*store, transaction), LocalStore::kComplete);
    }
    auto listener = std::make_shared<RecordingListener>();
    auto store = Started(listener);
    EXPECT_TRUE(listener->processed.empty());
}

// Two purchases of one product can be told apart by their transaction ids, so a confirmation that
// went by product could close the wrong one.
TEST_F(StoreTest, AConfirmationCompletesExactlyItsTransaction) {
    auto listener = std::make_shared<RecordingListener>();
    listener->answer = PurchaseProcessingResult::Pending;
    auto store = Started(listener);
    store->InitiatePurchase(kCoins);
    Run(0.5);
    store->InitiatePurchase(kCoins);
    Run(0.5);
    ASSERT_EQ(listener->processed.size(), 2u);
    const std::string first = listener->processed[0].transactionId;
    const std::string second = listener->processed[1].transactionId;
    ASSERT_NE(first, second);

    // The later one is confirmed; the earlier one of the same product stays pending.
    store->ConfirmPendingPurchase(second);
    Run(1);
    EXPECT_EQ(StateOf(*store, second), LocalStore::kComplete);
    EXPECT_EQ(StateOf(*store, first), LocalStore::kPending);
    EXPECT_EQ(store->Record().Last("OnPurchaseConfirmed")->args["transactionId"], second);

    // A complete or unknown transaction is not confirmed again, and takes no other with it.
    store->ConfirmPendingPurchase(second);
    store->ConfirmPendingPurchase("local-unknown");
    // The first transaction is the one entry still pending, so a confirmation that fell back to
    // some other open entry would show up here.
    Run(1);
    EXPECT_EQ(StateOf(*store, first), LocalStore::kPending);
    EXPECT_TRUE(log.Contains("no pending transaction local-unknown to confirm"));
    store->ConfirmPendingPurchase(first);
    Run(1);
    EXPECT_EQ(StateOf(*store, first), LocalStore::kComplete);
}

TEST_F(StoreTest, TwiceDeliveredAndOtherProductDeliveriesAndFailingStarts) {
    auto controls = Controls();
    controls.deliverTwice = true;
    controls.deliverOtherProduct = true;
    auto listener = std::make_shared<RecordingListener>();
    auto store = Started(listener, controls);
    // Both switches act on one purchase: remove_ads is bought, and two deliveries arrive with the
    // same transaction id, the first naming coins_small. A repeat is therefore recognised by its
    // id.
    store->InitiatePurchase(kRemoveAds);
    Run(0.5);
    ASSERT_EQ(listener->processed.size(), 2u);
    EXPECT_EQ(listener->processed[0].definition.id, kCoins);
    EXPECT_EQ(listener->processed[0].transactionId, listener->processed[1].transactionId);

    auto failing = Controls();
    failing.initialiseFails = "AppNotKnown";
    LocalStore refused(failing);
    auto other = std::make_shared<RecordingListener>();
    refused.Initialize(other, Definitions());
    app.RunFrame();
    EXPECT_FALSE(other->initialized);
    EXPECT_EQ(other->initializeFailure, "AppNotKnown");
    EXPECT_FALSE(refused.IsInitialized());

    auto empty = Controls();
    // Definitions are still passed in below, so the empty product list is what makes this start
    // fail.
    empty.products.clear();
    LocalStore bare(empty);
    auto third = std::make_shared<RecordingListener>();
    bare.Initialize(third, Definitions());
    app.RunFrame();
    EXPECT_EQ(third->initializeFailure, "NoProductsAvailable");
}

TEST_F(StoreTest, TheProductsComeFromTheSettings) {
    // The inner braces build a list with one product. The price is a text, and "0.99" becomes 99
    // with two decimal places. Currency and confirm delay are left out, so defaults must fill
    // them; the 0.5 differs from the 1 in the fixture's Controls().
    WriteSettings(files::kStore,
                  {{"products", {{{"id", "gems"}, {"price", "0.99"}}}}, {"answer", "cancel"}});
    const auto controls = LocalStore::ControlsFromSettings();
    ASSERT_EQ(controls.products.size(), 1u);
    EXPECT_EQ(controls.products[0].price, Decimal(99, 2));
    EXPECT_EQ(controls.products[0].currency, "USD");
    EXPECT_EQ(controls.answer, PurchaseAnswer::Cancel);
    EXPECT_EQ(controls.confirmDelaySeconds, 0.5);  // the asset's
}

// A damaged ledger never stops the store: an entry whose id, product or state is of another
// kind is left out with a warning, the others stay, and a ledger without its list starts
// empty with an error.
TEST_F(StoreTest, ALedgerEntryOfTheWrongKindsIsLeftOutAndTheOthersStay) {
    ASSERT_TRUE(Directory::Create(data.File("sdk")));
    const nlohmann::json good = {{"id", "local-1"}, {"product", kCoins}, {"state", "pending"}};
    // The broken entries have a number as id, a list as product, an object as state, a null id, or
    // are a bare text. The good one stands last, so it is kept only if reading goes on past the
    // others.
    const nlohmann::json entries = nlohmann::json::array(
        {{{"id", 7}, {"product", kCoins}, {"state", "pending"}},
         {{"id", "local-2"}, {"product", {1, 2}}, {"state", "complete"}},
         {{"id", "local-3"}, {"product", kCoins}, {"state", {{"done", true}}}},
         {{"id", nullptr}, {"product", kCoins}, {"state", "complete"}},
         "local-4",
         good});
    ASSERT_TRUE(File::WriteAllText(data.File(files::kStoreLedger),
                                   nlohmann::json{{"transactions", entries}}.dump()));
    // The constructor reads the ledger, so the file must be in place before this line; no
    // Initialize is needed.
    LocalStore store(Controls());
    ASSERT_EQ(store.Ledger().size(), 1u);
    EXPECT_EQ(store.Ledger()[0].id, "local-1");
    EXPECT_EQ(store.Ledger()[0].product, kCoins);
    EXPECT_EQ(store.Ledger()[0].state, LocalStore::kPending);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 5) << ::testing::PrintToString(log.Messages());

    // In turn the list is an object, the root is an array, and the text ends too early. Clearing
    // the log in each round makes the count of 1 belong to that text alone.
    for (const char* text : {R"({"transactions":{"id":"local-1"}})", "[]", "{"}) {
        SCOPED_TRACE(text);
        log.Clear();
        ASSERT_TRUE(File::WriteAllText(data.File(files::kStoreLedger), text));
        LocalStore empty(Controls());
        EXPECT_TRUE(empty.Ledger().empty());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    }
}

}  // namespace
}  // namespace pev::sdk
