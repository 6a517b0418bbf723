#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/fake_sdk_starter.h"
#include "foundation/models/player_data.h"
#include "foundation/save/save_writer.h"
#include "platform/base/file_system.h"
#include "platform/base/number_text.h"
#include "platform/engine/time.h"
#include "platform/sdk/store_local.h"
#include "purchases/products/kestrova_products.h"
#include "purchases/purchase_fixture.h"
#include "purchases/store/iap_controller.h"
#include "purchases/store/iap_transaction_data_provider.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

using Controller = IAPController<PlayerData>;
using ProductPtr = IAPControllerBase::ProductPtr;

constexpr const char* kCoins = "coins";
constexpr const char* kPack = "pack";
constexpr const char* kRemoveAds = "remove_ads";

// What the four events said, in order.
struct Heard {
    std::string event;  // "started", "succeeded", "failed", "restored"
    // Null for started and restored, and for a failure that belongs to no catalogue product.
    ProductPtr product;
    // Kept beside product because the restored event carries just an id and a package.
    std::string productId;
    double price = 0;
    std::string text;  // currency code or failure message
    bool autoRestore = false;
    std::int64_t coins = 0;  // "VirtualCurrency" of the package the event carries
};

std::int64_t CoinsOf(const ConsumableData& package) {
    auto item = package.Item("VirtualCurrency");
    return item ? item->Amount() : 0;
}

// A store stand-in, the controller on top and a granted-transactions save, in a temp data
// folder on a manual clock; Restart() is the app quitting and starting again.
class IAPControllerTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.25;

    test::TestApp app{kFrame};
    test::TempDataFolder data;
    test::LogCapture log;

    std::vector<std::unique_ptr<IAPProduct<ConsumableData>>> products;
    std::shared_ptr<KestrovaIAPProductCatalog> catalog =
        std::make_shared<KestrovaIAPProductCatalog>();
    sdk::StoreControls controls;
    std::shared_ptr<sdk::LocalStore> store;
    std::unique_ptr<IAPTransactionDataProvider> granted;
    std::shared_ptr<Controller> controller;
    tasks::Task<> initialization;
    std::vector<Heard> heard;
    SubscriptionBag subscriptions;
    // Run inside the success and restore events, as the grant handler would.
    std::function<void()> onGrant;

    // Tests address the products by the order they are added here: 0 coins, 1 pack, 2 remove_ads.
    // The last is the one non-consumable, so a restore can deliver it again after it completed;
    // its zero coins leave the package as constructed.
    IAPControllerTest() {
        AddProduct<KestrovaIAPSingleProductSO>(kCoins, 1.99f, sdk::ProductType::Consumable, 1000);
        AddProduct<KestrovaIAPPackageProductSO>(kPack, 4.99f, sdk::ProductType::Consumable, 2500);
        AddProduct<KestrovaIAPSingleProductSO>(kRemoveAds, 3.99f, sdk::ProductType::NonConsumable,
                                               0);
        controls.products = {{kCoins, Decimal(199, 2), "USD", "Coins"},
                             {kPack, Decimal(499, 2), "USD", "Pack"},
                             {kRemoveAds, Decimal(399, 2), "USD", "Remove Ads"}};
        // Two frames each at 0.25 s, so running 0.5 s after a click stops between delivery and
        // confirmation, and 1 s covers both.
        controls.purchaseDelaySeconds = 0.5;
        controls.confirmDelaySeconds = 0.5;
    }
    ~IAPControllerTest() override {
        // First, so that the writes Stop waits for are not refused by a hook a test left behind.
        // The hook and the writer are shared by the whole process, and ForgetForTests keeps this
        // test's saves out of the next one.
        File::SetBeforeRenameHookForTests(nullptr);
        Stop();
        SaveWriter::Instance().ForgetForTests();
        sdk::IStore::SetInstance(nullptr);
    }

    template <class T>
    T* AddProduct(const std::string& id, float price, sdk::ProductType type, std::int64_t coins) {
        auto product = std::make_unique<T>();
        product->SetName(id);
        product->SetFields({id, id + "_amazon", id + "_ios"}, price, type);
        if (coins > 0) product->ConsumableDataPackage = ConsumableData{{"VirtualCurrency", coins}};
        T* raw = product.get();
        catalog->Add(raw);
        products.push_back(std::move(product));
        return raw;
    }

    IAPProduct<ConsumableData>* Product(std::size_t index) { return products[index].get(); }

    // Builds the controller and starts it as the installer does; true once it initialised.
    bool Start() {
        store = std::make_shared<sdk::LocalStore>(controls);
        sdk::IStore::SetInstance(store);
        granted = std::make_unique<IAPTransactionDataProvider>();
        auto starter = std::make_shared<test::FakeSdkStarter>();
        starter->Finish(true);
        controller = std::make_shared<Controller>(
            di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>(starter),
            catalog, std::make_shared<PlayerData>(), granted->Model);
        // Before InitializeAsync, which can already raise restored events for pending
        // transactions.
        Subscribe();
        initialization = controller->InitializeAsync();
        app.RunUntil([&] { return initialization.IsCompleted(); }, 20);
        return controller->IsInitialized();
    }

    void Stop() {
        // Handlers go first, then the controller, then the record it writes to, then the store.
        // Pointers that are already empty are fine, so Restart can serve as a first start.
        subscriptions.Clear();
        controller.reset();
        granted.reset();  // waits for its writes
        store.reset();
        sdk::IStore::SetInstance(nullptr);
    }

    bool Restart() {
        Stop();
        // Cleared after Stop, so heard holds the new run alone. grants and onGrant are left as
        // they are and carry over the restart.
        heard.clear();
        return Start();
    }

    void Subscribe() {
        subscriptions.Add(controller->OnPurchaseStartedAction().Subscribe([this] {
            heard.push_back({"started", nullptr, "", 0, "", false, 0});
        }));
        subscriptions.Add(controller->OnPurchaseSucceededAction().Subscribe(
            [this](const ProductPtr& product, double price, const std::string& code) {
                heard.push_back({"succeeded", product, product ? product->ProductID() : "", price,
                                 code, false,
                                 product ? CoinsOf(product->ConsumableDataPackage) : 0});
                // Called inside the event: a refusal has to reach the controller before the event
                // returns, because the transaction is recorded as granted once the event is over.
                if (onGrant) onGrant();
            }));
        subscriptions.Add(controller->OnPurchaseFailedAction().Subscribe(
            [this](const ProductPtr& product, const std::string& message, const std::string&) {
                heard.push_back(
                    {"failed", product, product ? product->ProductID() : "", 0, message, false, 0});
            }));
        subscriptions.Add(controller->OnPurchaseRestoredAction().Subscribe(
            [this](const ConsumableData& package, const std::string& id, bool autoRestore) {
                heard.push_back({"restored", nullptr, id, 0, "", autoRestore, CoinsOf(package)});
                if (onGrant) onGrant();
            }));
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& h : heard) names.push_back(h.event);
        return names;
    }

    // The store's state of its only transaction of that product ("" when none).
    std::string StoreState(const std::string& productId) const {
        std::string state;
        for (const auto& t : store->Ledger())
            if (t.product == productId) state = t.state;
        return state;
    }

    // The ids of the store's transactions in that state, in ledger order.
    std::vector<std::string> TransactionsIn(const std::string& state) const {
        std::vector<std::string> ids;
        for (const auto& t : store->Ledger())
            if (t.state == state) ids.push_back(t.id);
        return ids;
    }

    // Two payments for the coins: the first grant is refused, the second granted or refused
    // as told. The ledger's transaction ids, in order.
    std::vector<std::string> PayTwiceForCoins(bool grantTheSecond) {
        // Reads refuseGrants at each event, so one handler serves both payments, and it stays
        // installed for the starts that follow. grants counts just the accepted ones.
        onGrant = [this] {
            if (refuseGrants)
                controller->ReportGrantRefused();
            else
                ++grants;
        };
        refuseGrants = true;
        controller->OnPurchaseClicked(kCoins);
        Run(2);
        refuseGrants = !grantTheSecond;
        controller->OnPurchaseClicked(kCoins);
        Run(2);
        refuseGrants = false;
        std::vector<std::string> ids;
        for (const auto& t : store->Ledger()) ids.push_back(t.id);
        return ids;
    }

    // The next start grants and completes what is pending; the start after it has nothing left
    // to deliver.
    void ExpectTheNextStartsGrantWhatIsPending(int grantsInAll) {
        // ASSERT_ leaves this helper only, not the calling test. grantsInAll includes grants made
        // before the restart: 1 bought and 1 restored make 2.
        ASSERT_TRUE(Restart());
        Run(1);
        EXPECT_EQ(grants, grantsInAll);
        EXPECT_TRUE(TransactionsIn(sdk::LocalStore::kPending).empty());
        ASSERT_TRUE(Restart());
        Run(1);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(grants, grantsInAll);
    }

    void Run(double seconds) { test::RunWithSaves(app, seconds, kFrame); }

    int grants = 0;
    bool refuseGrants = false;
};

TEST_F(IAPControllerTest, RegistersByIndexAndLogsAProductWithoutId) {
    auto* unnamed =
        AddProduct<KestrovaIAPSingleProductSO>("", 0.99f, sdk::ProductType::Consumable, 10);
    // Move it to index 1.
    std::swap(products[1], products[3]);
    // The fixture's catalogue has the old order, so it is rebuilt from products, which now runs
    // coins, unnamed, remove_ads, pack. The unnamed one is reported with its zero-based index and
    // skipped, leaving three registrations in that order.
    catalog = std::make_shared<KestrovaIAPProductCatalog>();
    for (auto& p : products) catalog->Add(p.get());
    ASSERT_EQ(catalog->ProductCatalog()[1].Get(), unnamed);

    ASSERT_TRUE(Start());
    EXPECT_TRUE(log.ContainsExact("ProductID IS NOT SPECIFIED FOR ITEM #1!"));
    EXPECT_TRUE(log.ContainsExact("IAPController.OnInitialized"));
    std::vector<std::string> registered;
    for (const auto& p : store->Products()) registered.push_back(p.definition.id);
    EXPECT_EQ(registered, (std::vector<std::string>{kCoins, kRemoveAds, kPack}));
    EXPECT_EQ(initialization.Status(), tasks::TaskStatus::RanToCompletion);
}

TEST_F(IAPControllerTest, AFailedInitialisationEndsTheTaskWithTheReason) {
    controls.initialiseFails = "AppNotKnown";
    EXPECT_FALSE(Start());
    // Start still returned, because a faulted task counts as completed and ends the wait; success
    // has to be read from IsInitialized.
    EXPECT_EQ(initialization.Status(), tasks::TaskStatus::Faulted);
    EXPECT_TRUE(log.Contains("Purchaser Initialization Failed. Error: AppNotKnown. Message: "));
    // Prices read as the defaults; nothing can be bought.
    EXPECT_EQ(controller->GetProductPriceString(kCoins), "$1.99");
}

TEST_F(IAPControllerTest, APurchaseIsGrantedThenRecordedThenConfirmed) {
    ASSERT_TRUE(Start());
    std::string stateDuringGrant;
    // Starts as true so that the check below fails if the handler never runs.
    bool recordedDuringGrant = true;
    // Looks at the store and the record from inside the event: the payment is still pending and
    // its id is not yet recorded, which fixes the order grant, record, confirm.
    onGrant = [&] {
        stateDuringGrant = StoreState(kCoins);
        recordedDuringGrant = !granted->Model->GrantedTransactionIds().empty();
    };
    controller->OnPurchaseClicked(kCoins);
    EXPECT_EQ(Events(), (std::vector<std::string>{"started"}));
    ASSERT_NE(controller->CurrentProduct(), nullptr);
    Run(0.5);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "succeeded"}));
    EXPECT_EQ(heard[1].product.get(), Product(0));
    EXPECT_DOUBLE_EQ(heard[1].price, 1.99);
    EXPECT_EQ(heard[1].text, "USD");
    EXPECT_EQ(stateDuringGrant, sdk::LocalStore::kPending);
    EXPECT_FALSE(recordedDuringGrant);
    ASSERT_EQ(granted->Model->GrantedTransactionIds().size(), 1u);
    EXPECT_EQ(granted->Model->GrantedTransactionIds()[0], store->Ledger()[0].id);
    EXPECT_EQ(controller->CurrentProduct(), nullptr);
    // The second half second is the confirmation delay; until it has passed, the store still
    // counts the payment as pending.
    Run(0.5);
    EXPECT_EQ(StoreState(kCoins), sdk::LocalStore::kComplete);

    // The record survives a restart; the confirmed consumable is never delivered again.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), 1u);
    Run(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(IAPControllerTest, ThePurchaseFormsAndTheCustomPackageClone) {
    ASSERT_TRUE(Start());
    // The sold package differs from the catalogue's 2500 on purpose. The event must carry a copy
    // of the product with the same concrete type and 77 coins, since writing 77 into the catalogue
    // product would change later sales of the pack.
    ConsumableData custom{{"VirtualCurrency", 77}};
    controller->OnPurchaseClicked(kPack, custom);
    Run(0.5);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "succeeded"}));
    EXPECT_NE(heard[1].product.get(), Product(1));
    EXPECT_NE(dynamic_cast<KestrovaIAPPackageProductSO*>(heard[1].product.get()), nullptr);
    EXPECT_EQ(heard[1].productId, kPack);
    EXPECT_EQ(heard[1].coins, 77);
    EXPECT_EQ(CoinsOf(Product(1)->ConsumableDataPackage), 2500);

    // By product: the product's platform id goes to the store.
    heard.clear();
    controller->OnPurchaseClicked(controller->GetProductFromID(kCoins));
    Run(0.5);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "succeeded"}));
    EXPECT_EQ(heard[1].product.get(), Product(0));

    // An unknown id of the custom form does nothing but log.
    heard.clear();
    // Counted to show that the unknown id never reached the store. The form that takes just an id
    // behaves differently: it raises started and then failed.
    const std::size_t transactions = store->Ledger().size();
    controller->OnPurchaseClicked("nope", custom);
    Run(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(store->Ledger().size(), transactions);
    EXPECT_TRUE(log.Contains("OnPurchaseClicked exception with nope''"));
}

TEST_F(IAPControllerTest, ARefusedGrantStaysPendingAndIsARestoreAtTheNextStart) {
    ASSERT_TRUE(Start());
    // A refusal keeps the id out of the record and withholds the confirmation, so the store goes
    // on owing the delivery.
    onGrant = [&] { controller->ReportGrantRefused(); };
    controller->OnPurchaseClicked(kCoins);
    Run(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"started", "succeeded"}));
    EXPECT_TRUE(granted->Model->GrantedTransactionIds().empty());
    EXPECT_EQ(StoreState(kCoins), sdk::LocalStore::kPending);

    // Delivered during initialisation, before any purchase: a restore with the catalogue
    // package, its id and true; granted once this time.
    onGrant = nullptr;
    ASSERT_TRUE(Restart());
    // Checked before any further frames are run, so the delivery came within Start. No click was
    // pending in this run, which is what makes it a restore and not a success.
    ASSERT_EQ(Events(), (std::vector<std::string>{"restored"}));
    EXPECT_EQ(heard[0].productId, kCoins);
    EXPECT_EQ(heard[0].coins, 1000);
    EXPECT_TRUE(heard[0].autoRestore);
    EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), 1u);
    Run(1);
    EXPECT_EQ(StoreState(kCoins), sdk::LocalStore::kComplete);
}

TEST_F(IAPControllerTest, TwoPendingTransactionsOfOneProductAreEachGrantedAndCompletedOnce) {
    ASSERT_TRUE(Start());
    // Both payments are refused and are for the same product, so only their transaction ids tell
    // them apart. Tracking by product would grant one and lose the other.
    const auto ids = PayTwiceForCoins(false);
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_EQ(TransactionsIn(sdk::LocalStore::kPending), ids);
    ExpectTheNextStartsGrantWhatIsPending(2);
    EXPECT_EQ(granted->Model->GrantedTransactionIds(), ids);
}

TEST_F(IAPControllerTest, ARefusedGrantDoesNotTakeTheNextPurchasesConfirmation) {
    ASSERT_TRUE(Start());
    const auto ids = PayTwiceForCoins(true);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(TransactionsIn(sdk::LocalStore::kComplete), std::vector<std::string>{ids[1]});
    EXPECT_EQ(TransactionsIn(sdk::LocalStore::kPending), std::vector<std::string>{ids[0]});
    // The refused payment comes again and is granted; the bought one does not.
    ExpectTheNextStartsGrantWhatIsPending(2);
    // Order of granting, not of paying: ids[1] was recorded in the first run, ids[0] after the
    // restart.
    EXPECT_EQ(granted->Model->GrantedTransactionIds(), (std::vector<std::string>{ids[1], ids[0]}));
}

TEST_F(IAPControllerTest, AGrantWhoseConfirmationWasLostIsOnlyConfirmedAtTheNextStart) {
    ASSERT_TRUE(Start());
    controller->OnPurchaseClicked(kCoins);
    // Stops after the two delivery frames; the confirmation would need another 0.5 s. The id is
    // already recorded, so the next start sends the confirmation without raising an event.
    Run(0.5);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "succeeded"}));
    // The app quits before the store counts the confirmation.
    ASSERT_EQ(StoreState(kCoins), sdk::LocalStore::kPending);
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(StoreState(kCoins), sdk::LocalStore::kComplete);
}

// A full disk (or a size limit) under the grant: the store hears nothing until the grant and
// its record are saved together. Killed meanwhile, the next start grants it once; still
// running when the fault goes, the next start finds it granted and only confirms it.
TEST_F(IAPControllerTest, AGrantThatCannotBeSavedIsNotConfirmedAndCompletesOnceLater) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed before the fault went" : "ran on");
        // Serves as the first start in the first round; in the second it picks up the ledger and
        // the record that the first round left.
        ASSERT_TRUE(Restart());
        // The rounds share one data folder, so the count is taken as a base: each round must add
        // exactly one id, whichever way its payment is finished.
        const std::size_t granted0 = granted->Model->GrantedTransactionIds().size();
        // The save folder takes no file; the store's own ledger still works.
        File::SetBeforeRenameHookForTests(
            [](const std::string& temp) { return temp.find("/PD/") == std::string::npos; });
        controller->OnPurchaseClicked(kCoins);
        Run(2);
        ASSERT_EQ(Events(), (std::vector<std::string>{"started", "succeeded"}));
        EXPECT_EQ(store->Ledger().back().state, sdk::LocalStore::kPending);
        EXPECT_TRUE(log.Contains("was not saved")) << "no error told";

        File::SetBeforeRenameHookForTests(nullptr);
        // The write that failed is still held by the writer. Forgetting it stands for the process
        // dying: the record is lost, the payment is delivered again and heard as restored. Without
        // that, Restart waits for the write, which now succeeds, so the id is found and just the
        // confirmation is left.
        if (killed) SaveWriter::Instance().ForgetForTests();
        ASSERT_TRUE(Restart());
        Run(1);
        EXPECT_EQ(Events(),
                  killed ? std::vector<std::string>{"restored"} : std::vector<std::string>{});
        EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), granted0 + 1);
        EXPECT_EQ(store->Ledger().back().state, sdk::LocalStore::kComplete);
        ASSERT_TRUE(Restart());
        Run(1);
        EXPECT_TRUE(heard.empty());
    }
}

// Pending transactions delivered all at once by the store's start are granted a few a frame,
// each once, and all completed: they never hold the frame they arrive in.
TEST_F(IAPControllerTest, ManyPendingDeliveriesAreGrantedAFewPerFrameEachOnce) {
    constexpr int kPending = 11;
    ASSERT_TRUE(Start());
    onGrant = [&] { controller->ReportGrantRefused(); };
    for (int i = 0; i < kPending; ++i) {
        controller->OnPurchaseClicked(kCoins);
        Run(0.75);
    }
    ASSERT_EQ(store->Ledger().size(), static_cast<std::size_t>(kPending));
    std::map<int, int> grantsPerFrame;
    // Keyed by frame number, so the map shows both how many frames had grants and how many each
    // had. Set before Restart because grants may begin during initialisation.
    onGrant = [&] { ++grantsPerFrame[engine::Time::frameCount()]; };
    ASSERT_TRUE(Restart());
    Run(3);
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(kPending));
    EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), static_cast<std::size_t>(kPending));
    // Eleven grants in at least three frames rule out one burst; the loop below then checks the
    // limit for each frame.
    EXPECT_GE(grantsPerFrame.size(), 3u);
    for (const auto& [frame, grants] : grantsPerFrame)
        EXPECT_LE(grants, IAPControllerBase::kDeliveriesPerFrame) << "frame " << frame;
    EXPECT_EQ(controller->QueuedDeliveries(), 0u);
    // However many confirmations the store still owes, none is granted again.
    heard.clear();
    ASSERT_TRUE(Restart());
    Run(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), static_cast<std::size_t>(kPending));
}

TEST_F(IAPControllerTest, ATamperedReceiptOnlyFails) {
    controls.tamperReceipt = true;
    ASSERT_TRUE(Start());
    controller->OnPurchaseClicked(kCoins);
    Run(2);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "failed"}));
    EXPECT_EQ(heard[1].product.get(), Product(0));
    EXPECT_EQ(heard[1].text, "SignatureInvalid");
    // The receipt is rejected before any grant, so nothing is recorded or confirmed, and the store
    // keeps the payment pending. The click is over all the same, so CurrentProduct is empty again.
    EXPECT_TRUE(granted->Model->GrantedTransactionIds().empty());
    EXPECT_EQ(StoreState(kCoins), sdk::LocalStore::kPending);
    EXPECT_EQ(controller->CurrentProduct(), nullptr);
}

TEST_F(IAPControllerTest, ATransactionDeliveredTwiceRaisesOneEvent) {
    // The second delivery is of the same transaction, so it must raise no event and add no record
    // while the payment still completes.
    controls.deliverTwice = true;
    ASSERT_TRUE(Start());
    controller->OnPurchaseClicked(kPack);
    Run(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"started", "succeeded"}));
    EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), 1u);
    EXPECT_EQ(StoreState(kPack), sdk::LocalStore::kComplete);
}

TEST_F(IAPControllerTest, RestoresRaiseNothingForGrantedTransactions) {
    ASSERT_TRUE(Start());
    controller->OnPurchaseClicked(kCoins);
    // 1 s covers delivery and confirmation, so the coins are complete, and therefore not
    // restorable, before the next click.
    Run(1);
    controller->OnPurchaseClicked(kRemoveAds);
    Run(1.5);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "succeeded", "started", "succeeded"}));
    heard.clear();
    // The consumed coins are not delivered; the remove-ads purchase is, and was granted.
    controller->RestorePurchase();
    Run(1);
    EXPECT_TRUE(heard.empty());
    // RestorePurchase turned this off, and no restored event has used it up, as the one delivery
    // was already granted.
    EXPECT_FALSE(controller->AutoRestore());
    EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), 2u);
}

TEST_F(IAPControllerTest, AnotherProductsTransactionIsARestoreWithItsOwnProduct) {
    controls.answer = sdk::PurchaseAnswer::Decline;
    ASSERT_TRUE(Start());
    controller->OnPurchaseClicked(kPack);
    Run(1);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "failed"}));
    EXPECT_EQ(heard[1].product.get(), Product(1));
    EXPECT_EQ(heard[1].text, "The payment was declined");
    EXPECT_EQ(controller->CurrentProduct(), nullptr);
    EXPECT_TRUE(log.Contains("Purchaser Failed (PaymentDeclined) for pack: "));

    // After an explicit restore the next restore-path delivery carries false, then true.
    controller->RestorePurchase();
    Run(1);
    ASSERT_FALSE(controller->AutoRestore());
    heard.clear();
    // The store is running, so its own Controls are changed; the fixture's controls serve the next
    // start.
    store->Controls().answer = sdk::PurchaseAnswer::Complete;
    store->Controls().deliverOtherProduct = true;
    controller->OnPurchaseClicked(kPack);  // the store delivers the coins instead
    Run(1);
    controller->OnPurchaseClicked(kPack);
    Run(1);
    // Coins arriving for a pack click do not answer the click, so they are raised as a restore
    // with the coins' id and catalogue package. The flag is false once, from the explicit restore,
    // and true again afterwards.
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "restored", "started", "restored"}));
    EXPECT_EQ(heard[1].productId, kCoins);
    EXPECT_EQ(heard[1].coins, 1000);
    EXPECT_FALSE(heard[1].autoRestore);
    EXPECT_TRUE(heard[3].autoRestore);
}

TEST_F(IAPControllerTest, AFailureWithoutAPurchaseNamesNoProduct) {
    controls.answer = sdk::PurchaseAnswer::Cancel;
    ASSERT_TRUE(Start());
    // started is raised even for an id the catalogue does not have; the failure that follows then
    // has no product to name.
    controller->OnPurchaseClicked("not_in_catalogue");
    Run(1);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "failed"}));
    EXPECT_EQ(heard[1].product, nullptr);
}

TEST_F(IAPControllerTest, PriceTextsAndQueries) {
    // A whole price, one with one decimal and one with two, to cover the text forms: 5 stays 5,
    // 4.5 is padded to 4,50 and 4.99 reads 4,99.
    controls.products = {{kCoins, Decimal(5, 0), "USD", "Coins"},
                         {kPack, Decimal(45, 1), "USD", "Pack"},
                         {kRemoveAds, Decimal(499, 2), "EUR", "Remove Ads"}};
    // Before the store answers: the default prices, "BUY" for an unknown id.
    store = std::make_shared<sdk::LocalStore>(controls);
    sdk::IStore::SetInstance(store);
    {
        // Never initialised, so the catalogue's default prices are all it can quote. The inner
        // scope ends it before Start builds the fixture's controller.
        Controller early(
            di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>(), catalog,
            std::make_shared<PlayerData>(), std::make_shared<IAPTransactionDataModel>());
        EXPECT_EQ(early.GetProductPriceString(kCoins), "$1.99");
        EXPECT_EQ(early.GetProductPriceString("unknown"), "BUY");
    }
    ASSERT_TRUE(Start());
    Culture comma;
    comma.name = "de-DE";
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    // Holds to the end of the test; the store prices below take its comma, and the currency code
    // follows the number.
    CurrentCultureScope scope(comma);
    EXPECT_EQ(controller->GetProductPriceString(kCoins), "5 USD");
    EXPECT_EQ(controller->GetProductPriceString(kPack), "4,50 USD");
    EXPECT_EQ(controller->GetProductPriceString(*Product(2)), "4,99 EUR");
    EXPECT_EQ(controller->GetProductPrice(kPack), Decimal(45, 1));
    EXPECT_EQ(controller->GetProductCurrencyCode(*Product(2)), "EUR");
    EXPECT_EQ(controller->GetProductCurrencySymbol(*Product(2)), "€");
    EXPECT_EQ(controller->GetProductPriceString("unknown"), "BUY");

    float price = -1;
    EXPECT_TRUE(controller->GetProductDefaultPrice(kPack, price));
    EXPECT_FLOAT_EQ(price, 4.99f);
    // A failed lookup sets the argument to 0 and does not leave the 4.99 from the call before.
    EXPECT_FALSE(controller->GetProductDefaultPrice("unknown", price));
    EXPECT_EQ(price, 0.0f);
    EXPECT_TRUE(log.Contains("GetProductDefaultPrice exception with unknown''"));
    EXPECT_EQ(controller->GetProductFromID("COINS"), nullptr);  // ordinal
}

TEST_F(IAPControllerTest, AProductTheStoreDoesNotListReadsItsDefaultPrice) {
    // The pack is in the catalogue but not in the store's list, so it keeps a default price and
    // has no currency code.
    controls.products = {{kCoins, Decimal(199, 2), "USD", "Coins"}};
    ASSERT_TRUE(Start());
    EXPECT_EQ(controller->GetProductPriceString(kPack), "$4.99");
    EXPECT_EQ(controller->GetProductCurrencyCode(*Product(1)), "");
}

// A sale with a package of its own survives an app that dies before its grant: the next
// start pays that package once and shows which sale it was.
TEST_F(IAPControllerTest, ASavedSaleIsPaidWithItsOwnPackageOnceInThisRunOrTheNext) {
    ASSERT_TRUE(Start());
    std::vector<std::string> keys;
    // PendingSale is set only while the event runs, so the key has to be read here; none marks a
    // delivery without a saved sale.
    onGrant = [&] {
        keys.push_back(controller->PendingSale() ? controller->PendingSale()->SaleKey : "none");
        if (refuseGrants) controller->ReportGrantRefused();
    };
    refuseGrants = true;
    // 77 coins against the catalogue's 2500 shows later which package was paid. The sale is saved
    // under its product with this key before the purchase starts, so it survives an app that ends
    // in between.
    controller->OnPurchaseClicked(kPack, ConsumableData{{"VirtualCurrency", 77}}, "Three|100|2");
    ASSERT_NE(granted->Model->FindSale(kPack), nullptr) << "saved before the purchase starts";
    Run(2);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "succeeded"}));
    EXPECT_EQ(heard[1].coins, 77);
    EXPECT_EQ(keys, (std::vector<std::string>{"Three|100|2"}));
    EXPECT_NE(granted->Model->FindSale(kPack), nullptr) << "a refused grant keeps the sale";
    EXPECT_EQ(controller->PendingSale(), nullptr) << "only while the event runs";

    refuseGrants = false;
    keys.clear();
    // The new run has no click to supply the custom package, so the 77 coins can only come from
    // the saved sale. Granting it removes the sale and records the transaction.
    ASSERT_TRUE(Restart());
    ASSERT_EQ(Events(), (std::vector<std::string>{"restored"}));
    EXPECT_EQ(heard[0].coins, 77) << "the package sold, not the catalogue's 2500";
    EXPECT_EQ(keys, (std::vector<std::string>{"Three|100|2"}));
    EXPECT_EQ(granted->Model->FindSale(kPack), nullptr);
    EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), 1u);
    Run(1);
    EXPECT_EQ(StoreState(kPack), sdk::LocalStore::kComplete);

    // Saved in the same write as the granted transaction.
    ASSERT_TRUE(Restart());
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(granted->Model->PendingSales().empty());
    EXPECT_EQ(granted->Model->GrantedTransactionIds().size(), 1u);

    // A purchase of another product leaves the sale's pay alone; a plain one has no sale.
    keys.clear();
    controller->OnPurchaseClicked(kCoins);
    Run(2);
    EXPECT_EQ(keys, (std::vector<std::string>{"none"}));
}

TEST_F(IAPControllerTest, AFailedSaleLeavesNoRecordAndAFileWithoutTheListLoads) {
    controls.answer = sdk::PurchaseAnswer::Cancel;
    ASSERT_TRUE(Start());
    // The sale is saved at the click, so a cancelled purchase has to remove it; left behind, it
    // could be paid out with a later delivery of the pack.
    controller->OnPurchaseClicked(kPack, ConsumableData{{"VirtualCurrency", 77}}, "k");
    Run(2);
    ASSERT_EQ(Events(), (std::vector<std::string>{"started", "failed"}));
    EXPECT_TRUE(granted->Model->PendingSales().empty());
    ASSERT_TRUE(Restart());
    EXPECT_TRUE(granted->Model->PendingSales().empty());

    // A save that has the granted list but no pending sales must still load, with the sales empty
    // and t1 recognised.
    IAPTransactionDataModel old;
    ASSERT_TRUE(json::DeserializeInto(R"({"_grantedTransactions": ["t1"]})", old));
    EXPECT_TRUE(old.Contains("t1"));
    EXPECT_TRUE(old.PendingSales().empty());
}

}  // namespace
}  // namespace pev
