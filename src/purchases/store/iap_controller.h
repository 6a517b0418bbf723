#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "foundation/async/i_initialize_async.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/base/event.h"
#include "platform/base/number_text.h"
#include "platform/di/injection.h"
#include "platform/sdk/store.h"
#include "platform/tasks/task_completion_source.h"
#include "purchases/products/iap_product.h"
#include "purchases/store/iap_transaction_data_model.h"
#include "startup/initialisation/initialize_system_async.h"

namespace pev {

// The one gateway between the game and the platform store: registers the catalogue, starts
// purchases, and turns the store's callbacks into four events, the only way the game hears of
// purchases. It grants nothing itself; the grant handler and the features subscribe.
//
// A delivered transaction is granted once: its receipt is checked first (a failing one only
// raises the failure event), it is answered pending, the success or restore event runs the
// grants, then its id is recorded in the granted-transactions save and only then is it
// confirmed to the store. A transaction the store delivers again whose id is recorded raises
// nothing and is only confirmed again. A subscriber that cannot grant says so through
// ReportGrantRefused: that delivery is neither recorded nor confirmed, so the store delivers
// it again at the next start. Main thread only.
class IAPControllerBase : public InitializeSystemAsync {
  public:
    using Product = IAPProduct<ConsumableData>;
    using ProductPtr = std::shared_ptr<Product>;
    using Catalog = IAPProductCatalog<ConsumableData>;

    static constexpr const char* kOnInitialized = "IAPController.OnInitialized";
    static constexpr const char* kInitializeFailed = "Purchaser Initialization Failed. Error: {0}.";
    static constexpr const char* kInitializeFailedWithMessage =
        "Purchaser Initialization Failed. Error: {0}. Message: {1}.";
    static constexpr const char* kPurchaseFailed = "Purchaser Failed ({0}) for {1}: {2}";
    static constexpr const char* kPurchaseFailedWithReason = "Purchaser Failed with reason {0}";
    static constexpr const char* kNoProductId = "ProductID IS NOT SPECIFIED FOR ITEM #{0}!";
    static constexpr const char* kPurchaseClickedException = "OnPurchaseClicked exception with ";
    static constexpr const char* kDefaultPriceException = "GetProductDefaultPrice exception with ";
    static constexpr const char* kExceptionEnd = "''";

    IAPControllerBase(std::shared_ptr<IInitializeAsync> engineServicesInitializer,
                      std::shared_ptr<Catalog> catalog,
                      std::shared_ptr<IAPTransactionDataModel> grantedTransactions);
    ~IAPControllerBase() override;

    bool IsInitialized() const override { return _isInitialized; }

    // Raised as a purchase starts.
    EventSink<> OnPurchaseStartedAction() { return onPurchaseStarted_.AsSink(); }
    // The product bought (with its own reward set for a custom package), the store's price as
    // a double and its ISO currency code.
    EventSink<const ProductPtr&, double, const std::string&> OnPurchaseSucceededAction() {
        return onPurchaseSucceeded_.AsSink();
    }
    // The product of the failed purchase (null when none is known), the failure text and the
    // receipt.
    EventSink<const ProductPtr&, const std::string&, const std::string&> OnPurchaseFailedAction() {
        return onPurchaseFailed_.AsSink();
    }
    // A transaction delivered outside a purchase of its product: the catalogue product's
    // reward set, its id and whether the store delivered it on its own (false right after an
    // explicit restore).
    EventSink<const ConsumableData&, const std::string&, bool> OnPurchaseRestoredAction() {
        return onPurchaseRestored_.AsSink();
    }

    // Starting a purchase; callers check IsInitialized first.
    void OnPurchaseClicked(const std::string& productId);
    void OnPurchaseClicked(const ProductPtr& product);
    // Sells the catalogue product with a reward set of its own, on a clone.
    void OnPurchaseClicked(const std::string& productId, const ConsumableData& consumableData);
    // The same, and the sale is saved before the purchase starts: a delivery of that product,
    // in this run or a later one, pays `consumableData` and shows the sale through
    // PendingSale(); a failure of the product forgets it.
    void OnPurchaseClicked(const std::string& productId, const ConsumableData& consumableData,
                           const std::string& saleKey);
    // For a subscriber of the success or restore event while it runs: the saved sale that
    // delivery pays; null for a delivery without one.
    const IAPSaleRecord* PendingSale() const { return _pendingSale; }

    // For a subscriber of the success or restore event while it runs: the grant could not be
    // made, so the delivery stays pending in the store.
    void ReportGrantRefused();

    // The first catalogue product whose platform id is productID (ordinal); null when none.
    ProductPtr GetProductFromID(const std::string& productID) const;
    // The store's price; the default price while the store does not list the product.
    Decimal GetProductPrice(const Product& product) const;
    Decimal GetProductPrice(const std::string& productID) const;
    // The store's price text, the default-price text while the store does not list the
    // product, "BUY" for an id the catalogue lacks.
    std::string GetProductPriceString(const Product& product) const;
    std::string GetProductPriceString(const std::string& productID) const;
    // The store's ISO currency code; empty while the store does not list the product.
    std::string GetProductCurrencyCode(const Product& product) const;
    std::string GetProductCurrencySymbol(const Product& product) const;
    bool GetProductDefaultPrice(const std::string& productID, float& price) const;
    // Asks the store to deliver the owned products again.
    void RestorePurchase();

    // The store's callbacks.
    virtual void OnInitialized(sdk::IStoreController& controller,
                               sdk::IStoreExtensions& extensions);
    virtual void OnInitializeFailed(sdk::InitializationFailureReason reason);
    virtual void OnInitializeFailed(sdk::InitializationFailureReason reason,
                                    const std::string& message);
    // Grants up to kDeliveriesPerFrame deliveries a frame; the rest wait for later frames.
    static constexpr int kDeliveriesPerFrame = 4;
    virtual sdk::PurchaseProcessingResult ProcessPurchase(const sdk::Product& purchased);
    // Deliveries waiting for a later frame.
    std::size_t QueuedDeliveries() const { return _queuedDeliveries.size(); }
    virtual void OnPurchaseFailed(const sdk::Product& product,
                                  const sdk::PurchaseFailureDescription& failure);
    virtual void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason);

    // For tests and the QA panel.
    const ProductPtr& CurrentProduct() const { return _currentProduct; }
    bool AutoRestore() const { return _autoRestore; }

  protected:
    void SetIsInitialized(bool value) override { _isInitialized = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    class Listener;

    // The store's listing of a registered, purchasable product; null otherwise.
    const sdk::Product* StoreProduct(const Product& product) const;
    void StartPurchase(ProductPtr product, const std::string& storeId);
    // The product a failure or a delivery of that store id belongs to: the current product
    // for its own id (then cleared), else the catalogue product.
    ProductPtr TakeProductFor(const std::string& storeId, bool& wasCurrent);
    void RaiseFailure(const std::string& storeId, const std::string& message,
                      const std::string& receipt);
    // Confirms exactly the transaction that was granted, never another of the same product.
    void Confirm(const std::string& transactionId);
    // Grants one delivered transaction (or confirms one granted before).
    sdk::PurchaseProcessingResult Deliver(const sdk::Product& purchased);
    void PostQueuedDeliveries();
    void DeliverQueued();
    // Confirms the transaction once the save group holding its grant and record is written.
    void ConfirmOnceSaved(const std::string& storeId, const std::string& transactionId);

    std::shared_ptr<IInitializeAsync> _engineServicesInitializer;
    std::shared_ptr<sdk::IStore> _store;
    sdk::IStoreController* _controller = nullptr;
    sdk::IStoreExtensions* _extensions = nullptr;
    tasks::TaskCompletionSource<> _tcs;
    std::shared_ptr<Catalog> _iapProductCatalog;
    std::shared_ptr<IAPTransactionDataModel> _grantedTransactions;
    ProductPtr _currentProduct;
    bool _autoRestore = true;
    bool _isInitialized = false;
    bool _delivering = false;
    bool _grantRefused = false;
    const IAPSaleRecord* _pendingSale = nullptr;
    // Deliveries beyond the frame's share, granted in later frames in their order.
    std::deque<sdk::Product> _queuedDeliveries;
    int _deliveryFrame = -1;
    int _deliveredThisFrame = 0;
    bool _deliveriesPosted = false;
    std::shared_ptr<Listener> _listener;

    Event<> onPurchaseStarted_;
    Event<const ProductPtr&, double, const std::string&> onPurchaseSucceeded_;
    Event<const ProductPtr&, const std::string&, const std::string&> onPurchaseFailed_;
    Event<const ConsumableData&, const std::string&, bool> onPurchaseRestored_;
};

// The game binds IAPController<PlayerData>; the player data is held, not read.
template <class TPlayerData>
class IAPController : public IAPControllerBase {
  public:
    static constexpr const char* kEngineServicesId = "EngineServicesInitializer";

    PEV_INJECT(IAPController,
               di::WithId<"EngineServicesInitializer", std::shared_ptr<IInitializeAsync>>
                   engineServicesInitializer,
               std::shared_ptr<Catalog> catalog, std::shared_ptr<TPlayerData> playerData,
               std::shared_ptr<IAPTransactionDataModel> grantedTransactions)
        : IAPControllerBase(std::move(engineServicesInitializer).Get(), std::move(catalog),
                            std::move(grantedTransactions)),
          _playerData(std::move(playerData)) {}

  private:
    std::shared_ptr<TPlayerData> _playerData;
};

}  // namespace pev
