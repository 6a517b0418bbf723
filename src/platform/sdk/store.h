#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/number_text.h"
#include "platform/base/result.h"
#include "platform/sdk/service_slot.h"

namespace pev::sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };
// "consumable", "nonConsumable", "subscription"
const char* ProductTypeName(ProductType type);

// Why the store could not start (the store controller logs the name).
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* InitializationFailureReasonName(InitializationFailureReason reason);
std::optional<InitializationFailureReason> InitializationFailureReasonFromName(
    const std::string& name);

// Why a purchase failed (the store controller passes the name on to analytics).
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// How the game answers a delivered purchase: finished, or pending until it confirms it.
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// What the store lists for a product: its price in the player's currency and its texts.
struct ProductMetadata {
    Decimal localizedPrice;
    std::string isoCurrencyCode;
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
};

// A registered product as the store knows it; a delivered one carries its receipt and the
// transaction's id.
struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionId;
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// What a signed receipt says.
struct ReceiptContent {
    std::string store;
    std::string productId;
    std::string transactionId;
    std::string time;  // UTC, round-trip text
};

// The store's side once it has started: its products, purchases and their confirmation.
class IStoreController {
  public:
    virtual ~IStoreController() = default;
    // The registered products, in registration order.
    virtual std::vector<Product> Products() const = 0;
    // A registered product; null for another id.
    virtual const Product* FindProduct(const std::string& productId) const = 0;
    // Ends later in the listener's ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes the one delivered transaction that the game answered pending (the delivered
    // product's transactionId); other pending transactions of the same product stay pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

// The platform extensions; the restore runs on every platform here.
class IStoreExtensions {
  public:
    virtual ~IStoreExtensions() = default;
    // Delivers the owned non-consumables and subscriptions again (ProcessPurchase each), then
    // answers whether the restore succeeded.
    virtual void RestoreTransactions(
        std::function<void(bool success, const std::string& error)> done) = 0;
};

// What the store tells the game. Every call comes on the main thread, later than the call
// that caused it.
class IStoreListener {
  public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
    // The message may be empty.
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
    virtual void OnPurchaseFailed(const Product& product,
                                  const PurchaseFailureDescription& failure) = 0;
};

// The in-app purchasing framework of the platform stores (the store controller is
// its one user). Main thread only.
class IStore : public ServiceSlot<IStore>, public IStoreController, public IStoreExtensions {
  public:
    // Registers the products and starts the store; the listener hears the outcome. The store
    // holds the listener weakly: one that has gone hears nothing.
    virtual void Initialize(std::weak_ptr<IStoreListener> listener,
                            std::vector<ProductDefinition> products) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether purchases go to a simulated store (its dialogs) rather than a real one.
    virtual bool UsesSimulatedStore() const = 0;
    virtual void SetUseSimulatedStore(bool simulated) = 0;
    // Checks a receipt's signature: what it says, or why it is not the store's.
    virtual Result<ReceiptContent> CheckReceipt(const std::string& receipt) const = 0;
};

}  // namespace pev::sdk
