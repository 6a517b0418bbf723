#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/local_service.h"
#include "platform/sdk/store.h"

namespace pev::sdk {

// One product the local store lists (settings key "products").
struct StoreListing {
    std::string id;
    Decimal price;
    std::string currency = "USD";
    std::string title;
};

// How a purchase is answered.
enum class PurchaseAnswer { Complete, Decline, Cancel };

// How the local store answers; each is also a key of its settings ("sdk/store").
struct StoreControls {
    // The products the store has; a registered id that is not listed is unavailable.
    std::vector<StoreListing> products;
    // "complete", "decline" or "cancel".
    PurchaseAnswer answer = PurchaseAnswer::Complete;
    // From InitiatePurchase to its delivery or failure.
    double purchaseDelaySeconds = 0.5;
    // From ConfirmPendingPurchase to the transaction's completion: a confirmation still waiting
    // when the app quits is lost, and the purchase is delivered again at the next start.
    double confirmDelaySeconds = 0.5;
    // A reason name of InitializationFailureReason makes every initialisation fail with it;
    // empty: it starts.
    std::string initialiseFails;
    // A purchase delivers another registered, available product than the one bought.
    bool deliverOtherProduct = false;
    // Every delivery comes twice, the same transaction both times.
    bool deliverTwice = false;
    // Receipts are altered after signing, so that their check fails.
    bool tamperReceipt = false;
};

// One transaction of the ledger ("sdk/store_ledger.json").
struct StoreTransaction {
    std::string id;
    std::string product;
    std::string state;  // "pending" or "complete"
};

// The desktop stand-in for the platform store. The payment is taken when a purchase is
// initiated: from then on the transaction stands in the ledger as pending, until the game
// answers its delivery complete or confirms it; a pending one is delivered again at the next
// initialisation, a complete consumable never, and a restore delivers the complete
// non-consumables and subscriptions again. Receipts are signed with an Ed25519 key made at
// first use in the data folder. Calls and callbacks are recorded ("sdk/store.jsonl").
class LocalStore : public IStore, public LocalService {
  public:
    static constexpr const char* kStoreName = "LocalStore";
    static constexpr const char* kPending = "pending";
    static constexpr const char* kComplete = "complete";

    LocalStore();
    explicit LocalStore(StoreControls controls);

    StoreControls& Controls() { return controls_; }
    static StoreControls ControlsFromSettings();

    void Initialize(std::weak_ptr<IStoreListener> listener,
                    std::vector<ProductDefinition> products) override;
    bool IsInitialized() const override { return initialized_; }
    bool UsesSimulatedStore() const override { return simulated_; }
    void SetUseSimulatedStore(bool simulated) override;
    Result<ReceiptContent> CheckReceipt(const std::string& receipt) const override;

    std::vector<Product> Products() const override;
    const Product* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void RestoreTransactions(
        std::function<void(bool success, const std::string& error)> done) override;

    // The ledger as it stands (it is also the file's content).
    const std::vector<StoreTransaction>& Ledger() const { return ledger_; }
    std::string LedgerPath() const;

  private:
    void LoadLedger();
    void SaveLedger() const;
    StoreTransaction* FindTransaction(const std::string& id);
    const StoreListing* FindListing(const std::string& id) const;
    void Start();
    void Fail(const std::string& productId, PurchaseFailureReason reason,
              const std::string& message);
    void Deliver(const std::string& transactionId);
    void DeliverOnce(const std::string& transactionId);
    std::string MakeReceipt(const std::string& productId, const std::string& transactionId);
    std::string NewTransactionId();

    StoreControls controls_;
    std::weak_ptr<IStoreListener> listener_;
    std::vector<ProductDefinition> definitions_;
    std::vector<Product> products_;
    std::vector<StoreTransaction> ledger_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool simulated_ = false;
    bool purchaseInFlight_ = false;
    int transactions_ = 0;
};

}  // namespace pev::sdk
