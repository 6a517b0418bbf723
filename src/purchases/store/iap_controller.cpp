/*
 * Sells the catalogue's products through the store so that a payment is granted, saved, and only
 * then confirmed. InitializeInternalAsync gives the store the product list and waits for a
 * listener callback to settle `_tcs`. A click puts the product in `_currentProduct` and asks for
 * payment; the delivery comes back through Listener to ProcessPurchase, which grants a few per
 * frame and queues the rest. Deliver checks the receipt, raises the succeeded or restored event,
 * records the transaction and leaves confirming to ConfirmOnceSaved. A transaction already
 * recorded is not granted again.
 */
#include "purchases/store/iap_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/save/save_writer.h"
#include "platform/base/price_text.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/tasks/synchronization_context.h"
#include "purchases/products/iap_product_helper.h"

namespace pev {
namespace {

constexpr const char* kLog = "IAPController | ";

}  // namespace

// The store holds its listener weakly: once the controller has gone, the store hears it gone.
class IAPControllerBase::Listener : public sdk::IStoreListener {
  public:
    explicit Listener(IAPControllerBase* owner) : owner_(owner) {}
    // Raw back pointer, cleared by the controller's destructor. A posted call may hold the
    // listener a moment longer than the controller lives, so test this after locking the weak
    // pointer.
    IAPControllerBase* owner_;

    void OnInitialized(sdk::IStoreController& controller,
                       sdk::IStoreExtensions& extensions) override {
        if (owner_) owner_->OnInitialized(controller, extensions);
    }
    void OnInitializeFailed(sdk::InitializationFailureReason reason,
                            const std::string& message) override {
        if (!owner_) return;
        // An empty message picks the overload that logs the reason alone.
        if (message.empty())
            owner_->OnInitializeFailed(reason);
        else
            owner_->OnInitializeFailed(reason, message);
    }
    sdk::PurchaseProcessingResult ProcessPurchase(const sdk::Product& purchased) override {
        // Nobody is left to grant the product, so the payment must stay unconfirmed.
        if (!owner_) return sdk::PurchaseProcessingResult::Pending;
        return owner_->ProcessPurchase(purchased);
    }
    void OnPurchaseFailed(const sdk::Product& product,
                          const sdk::PurchaseFailureDescription& failure) override {
        if (!owner_) return;
        if (failure.message.empty())
            owner_->OnPurchaseFailed(product, failure.reason);
        else
            owner_->OnPurchaseFailed(product, failure);
    }
};

// The listener is made here, but the store gets it only in InitializeInternalAsync, so no store
// callback can arrive before that.
IAPControllerBase::IAPControllerBase(std::shared_ptr<IInitializeAsync> engineServicesInitializer,
                                     std::shared_ptr<Catalog> catalog,
                                     std::shared_ptr<IAPTransactionDataModel> grantedTransactions)
    : _engineServicesInitializer(std::move(engineServicesInitializer)),
      _store(sdk::IStore::Instance()),
      _iapProductCatalog(std::move(catalog)),
      _grantedTransactions(std::move(grantedTransactions)),
      _listener(std::make_shared<Listener>(this)) {
    if (!_grantedTransactions) {
        // Without the save every delivery would be granted again; keep them for this run.
        engine::Debug::LogError(std::string(kLog) +
                                "no granted-transactions save: grants are kept for this run only");
        _grantedTransactions = std::make_shared<IAPTransactionDataModel>();
    }
}

IAPControllerBase::~IAPControllerBase() {
    // Callbacks still held by the store, the main thread queue or the save writer find null here
    // and do nothing.
    _listener->owner_ = nullptr;
}

tasks::Task<> IAPControllerBase::InitializeInternalAsync() {
    if (_engineServicesInitializer) {
        tasks::Task<> engineServices = _engineServicesInitializer->InitializeAsync();
        co_await engineServices;
    }
    // Set before Initialize, so the choice is in place when the store starts.
    if (engine::Application::isEditor()) _store->SetUseSimulatedStore(true);

    std::vector<sdk::ProductDefinition> definitions;
    if (_iapProductCatalog) {
        const auto& products = _iapProductCatalog->ProductCatalog();
        for (std::size_t i = 0; i < products.size(); ++i) {
            // A bad entry is logged with its index and skipped, and the rest are still sold: if
            // entry 1 of 0 to 2 has no id, the store gets entries 0 and 2.
            const Product* product = products[i].Get();
            if (!product || product->ProductID().empty()) {
                engine::Debug::LogError(fmt::format(kNoProductId, i));
                continue;
            }
            definitions.push_back({product->ProductID(), product->ProductType()});
        }
    } else {
        engine::Debug::LogError(std::string(kLog) + "no product catalogue: nothing to sell");
    }
    // Called even with an empty list, because the wait below ends only through one of the
    // listener's callbacks.
    _store->Initialize(_listener, std::move(definitions));

    // OnInitialized completes this task. Either OnInitializeFailed overload puts a runtime_error
    // in it, which the co_await then throws to the caller.
    tasks::Task<> initialized = _tcs.Task();
    co_await initialized;
}

void IAPControllerBase::OnInitialized(sdk::IStoreController& controller,
                                      sdk::IStoreExtensions& extensions) {
    engine::Debug::Log(kOnInitialized);
    // Both pointers are borrowed from the store. They are set before the flag and the task, so
    // code that wakes on either can already buy and restore.
    _controller = &controller;
    _extensions = &extensions;
    SetIsInitialized(true);
    _tcs.TrySetResult();
}

void IAPControllerBase::OnInitializeFailed(sdk::InitializationFailureReason reason) {
    const std::string text =
        fmt::format(kInitializeFailed, InitializationFailureReasonName(reason));
    engine::Debug::LogWarning(text);
    // Whoever awaits the controller hears the failure instead of waiting for ever.
    _tcs.TrySetException(std::make_exception_ptr(std::runtime_error(text)));
}

void IAPControllerBase::OnInitializeFailed(sdk::InitializationFailureReason reason,
                                           const std::string& message) {
    const std::string text =
        fmt::format(kInitializeFailedWithMessage, InitializationFailureReasonName(reason), message);
    engine::Debug::LogWarning(text);
    _tcs.TrySetException(std::make_exception_ptr(std::runtime_error(text)));
}

// The started event is raised even for an unknown id. The product is then null, but the store is
// still asked for that id.
void IAPControllerBase::OnPurchaseClicked(const std::string& productId) {
    onPurchaseStarted_.Invoke();
    StartPurchase(GetProductFromID(productId), productId);
}

// Takes the caller's own product object, which need not be the catalogue's. A null product gives
// an empty store id.
void IAPControllerBase::OnPurchaseClicked(const ProductPtr& product) {
    onPurchaseStarted_.Invoke();
    StartPurchase(product, product ? product->ProductID() : std::string());
}

void IAPControllerBase::OnPurchaseClicked(const std::string& productId,
                                          const ConsumableData& consumableData) {
    const ProductPtr original = GetProductFromID(productId);
    // Unlike the overloads above, an unknown id ends here, before the started event, since there
    // is no product to clone.
    if (!original) {
        engine::Debug::LogException(
            std::runtime_error(kPurchaseClickedException + productId + kExceptionEnd));
        return;
    }
    // The catalogue's product is shared by everyone who looks it up, so the special package goes
    // into a clone. The clone keeps its product id, by which TakeProductFor finds it on delivery.
    ProductPtr clone = original->Clone();
    onPurchaseStarted_.Invoke();
    clone->ConsumableDataPackage = consumableData.Copy();
    StartPurchase(std::move(clone), productId);
}

void IAPControllerBase::OnPurchaseClicked(const std::string& productId,
                                          const ConsumableData& consumableData,
                                          const std::string& saleKey) {
    // Checked before saving, so that an unknown id leaves no sale record behind.
    if (!GetProductFromID(productId)) {
        engine::Debug::LogException(
            std::runtime_error(kPurchaseClickedException + productId + kExceptionEnd));
        return;
    }
    // Saved before the store can take the payment: whatever happens to the app, the package
    // sold is the one paid.
    _grantedTransactions->AddSale(IAPSaleRecord(productId, consumableData.Copy(), saleKey));
    OnPurchaseClicked(productId, consumableData);
}

void IAPControllerBase::StartPurchase(ProductPtr product, const std::string& storeId) {
    // Set before the store is asked, so a delivery arriving from inside that call already finds
    // it. A new click replaces the product still waiting.
    _currentProduct = std::move(product);
    if (!_controller) {
        engine::Debug::LogError(std::string(kLog) + "the store is not started: " + storeId +
                                " cannot be bought");
        return;
    }
    _controller->InitiatePurchase(storeId);
}

// For event handlers that could not grant the product. It counts only while Deliver is raising its
// event, so a handler must decide before it returns; a later call is just logged.
void IAPControllerBase::ReportGrantRefused() {
    if (!_delivering) {
        engine::Debug::LogWarning(std::string(kLog) + "a refused grant outside a delivery");
        return;
    }
    _grantRefused = true;
}

// Matches a delivery or failure to the last click. Taking the current product also clears it, so
// one click answers one delivery. If "a" was clicked and "b" arrives, "b" comes from the catalogue
// with `wasCurrent` false, and "a" keeps waiting. Null means the catalogue lacks the id.
IAPControllerBase::ProductPtr IAPControllerBase::TakeProductFor(const std::string& storeId,
                                                                bool& wasCurrent) {
    wasCurrent = _currentProduct && _currentProduct->ProductID() == storeId;
    if (wasCurrent) return std::exchange(_currentProduct, nullptr);
    return GetProductFromID(storeId);
}

void IAPControllerBase::RaiseFailure(const std::string& storeId, const std::string& message,
                                     const std::string& receipt) {
    bool wasCurrent = false;
    ProductPtr product = TakeProductFor(storeId, wasCurrent);
    // The sale is dropped before the subscribers hear of the failure; left in place, it would set
    // the package of a later purchase of the same product. `product` may be null for them.
    _grantedTransactions->RemoveSale(storeId);
    onPurchaseFailed_.InvokeGuarded(
        [](std::exception_ptr e) { engine::Debug::LogException(std::move(e)); }, product, message,
        receipt);
}

sdk::PurchaseProcessingResult IAPControllerBase::ProcessPurchase(const sdk::Product& purchased) {
    // Many pending transactions delivered at once (the store hands them all over at its
    // start) must not hold the frame: a few are granted per frame, the rest wait in turn.
    const int frame = engine::Time::frameCount();
    // The count belongs to a single frame, so the first delivery of a new frame starts it again.
    // DeliverQueued does the same, and both draw on one allowance.
    if (frame != _deliveryFrame) {
        _deliveryFrame = frame;
        _deliveredThisFrame = 0;
    }
    // A newcomer also waits when others are already queued, which keeps the order of arrival. If
    // the limit were 3 and 8 came in one frame, 3 would be granted at once and 5 queued, to follow
    // as 3 and 2 in later frames.
    if (!_queuedDeliveries.empty() || _deliveredThisFrame >= kDeliveriesPerFrame) {
        _queuedDeliveries.push_back(purchased);
        PostQueuedDeliveries();
        // Not granted yet, so not confirmed either; Deliver arranges the confirmation when its
        // turn comes.
        return sdk::PurchaseProcessingResult::Pending;
    }
    ++_deliveredThisFrame;
    return Deliver(purchased);
}

void IAPControllerBase::PostQueuedDeliveries() {
    // One posted call is enough, as DeliverQueued posts the next one itself while deliveries
    // remain.
    if (_deliveriesPosted) return;
    std::weak_ptr<Listener> listener = _listener;
    auto main = tasks::SynchronizationContext::Main();
    // Holds the listener weakly, so the queued call neither keeps the controller's listener alive
    // nor reaches a controller that has gone.
    _deliveriesPosted = main && main->Post([listener] {
        auto alive = listener.lock();
        if (alive && alive->owner_) alive->owner_->DeliverQueued();
    });
    if (!_deliveriesPosted) {
        // No frame loop to pace them: they are granted now rather than never.
        engine::Debug::LogWarning(std::string(kLog) + "no main thread queue: " +
                                  std::to_string(_queuedDeliveries.size()) +
                                  " queued deliveries are granted at once");
        while (!_queuedDeliveries.empty()) {
            // Moved out and removed before Deliver runs, because event handlers called from there
            // may add to this queue.
            const sdk::Product next = std::move(_queuedDeliveries.front());
            _queuedDeliveries.pop_front();
            Deliver(next);
        }
    }
}

void IAPControllerBase::DeliverQueued() {
    // Cleared first, or the call at the end could not post again.
    _deliveriesPosted = false;
    const int frame = engine::Time::frameCount();
    if (frame != _deliveryFrame) {
        _deliveryFrame = frame;
        _deliveredThisFrame = 0;
    }
    // If this runs in a frame whose allowance is spent, the loop does nothing and the rest is
    // posted again.
    while (!_queuedDeliveries.empty() && _deliveredThisFrame < kDeliveriesPerFrame) {
        const sdk::Product next = std::move(_queuedDeliveries.front());
        _queuedDeliveries.pop_front();
        ++_deliveredThisFrame;
        Deliver(next);
    }
    if (!_queuedDeliveries.empty()) PostQueuedDeliveries();
}

// Returns Pending on every path: the confirmation goes out later through ConfirmOnceSaved. That is
// why the queue loops can ignore the result.
sdk::PurchaseProcessingResult IAPControllerBase::Deliver(const sdk::Product& purchased) {
    const std::string& storeId = purchased.definition.id;
    const std::string& transactionId = purchased.transactionId;

    // Only a receipt the store signed for this very transaction is granted.
    std::string checkError;
    // The first failed check gives the error. The receipt must name both this product and this
    // transaction, so a valid receipt of another purchase does not pass.
    if (!purchased.hasReceipt) {
        checkError = "no receipt";
    } else if (auto check = _store->CheckReceipt(purchased.receipt); !check) {
        checkError = check.Error();
    } else if (check.Value().productId != storeId || check.Value().transactionId != transactionId) {
        checkError = "the receipt is of another transaction";
    }
    if (!checkError.empty()) {
        engine::Debug::LogError(std::string(kLog) + "receipt of " + storeId + " (" + transactionId +
                                ") refused: " + checkError);
        RaiseFailure(storeId,
                     sdk::PurchaseFailureReasonName(sdk::PurchaseFailureReason::SignatureInvalid),
                     purchased.receipt);
        return sdk::PurchaseProcessingResult::Pending;
    }

    // Must come before any event is raised, or a transaction delivered twice would be paid twice.
    if (_grantedTransactions->Contains(transactionId)) {
        // Granted before; the store did not hear the confirmation (or the grant's save had
        // not succeeded yet).
        if (_currentProduct && _currentProduct->ProductID() == storeId) _currentProduct = nullptr;
        // Tries the confirmation again without a new grant, which also covers an earlier save that
        // failed.
        ConfirmOnceSaved(storeId, transactionId);
        return sdk::PurchaseProcessingResult::Pending;
    }

    bool wasCurrent = false;
    // The click is used up here. If the grant is refused and the store delivers again, that
    // delivery takes the restored path unless the product has been clicked again.
    ProductPtr product = TakeProductFor(storeId, wasCurrent);
    if (!product) {
        engine::Debug::LogError(std::string(kLog) + "delivered product " + storeId +
                                " is not in the catalogue: it stays pending");
        return sdk::PurchaseProcessingResult::Pending;
    }

    // A saved sale pays its own package, in this run or a later one.
    std::optional<IAPSaleRecord> sale;
    if (const IAPSaleRecord* saved = _grantedTransactions->FindSale(storeId)) {
        // Copied so that the package stays the same while the handlers run, whatever happens to
        // the saved record.
        sale = saved->Copy();
        // The product may be the catalogue's own, so the sale's package goes into a clone. A
        // restored delivery needs none, since its event receives the package directly.
        if (wasCurrent) {
            ProductPtr clone = product->Clone();
            clone->ConsumableDataPackage = sale->Package.Copy();
            product = std::move(clone);
        }
    }
    // Points into the local `sale`, so it holds only while the handlers run and is cleared before
    // this method returns.
    _pendingSale = sale ? &*sale : nullptr;

    _delivering = true;
    _grantRefused = false;
    // A handler that throws counts as a refusal, as it may not have finished the grant.
    auto onSubscriberFailure = [this](std::exception_ptr e) {
        engine::Debug::LogException(std::move(e));
        _grantRefused = true;
    };
    // A clicked purchase reports its product with the price and currency paid; a delivery without
    // a click reports only a package and the product id.
    if (wasCurrent) {
        onPurchaseSucceeded_.InvokeGuarded(onSubscriberFailure, product,
                                           purchased.metadata.localizedPrice.ToDouble(),
                                           purchased.metadata.isoCurrencyCode);
    } else {
        onPurchaseRestored_.InvokeGuarded(onSubscriberFailure,
                                          sale ? sale->Package : product->ConsumableDataPackage,
                                          storeId, _autoRestore);
    }
    _autoRestore = true;
    _delivering = false;
    _pendingSale = nullptr;

    // The transaction is not recorded and a saved sale stays in place, so a later delivery can try
    // the whole grant again.
    if (_grantRefused) {
        engine::Debug::LogWarning(std::string(kLog) + "grant of " + storeId + " (" + transactionId +
                                  ") refused: it stays pending");
        return sdk::PurchaseProcessingResult::Pending;
    }
    // Saved in one group with the grant; the store hears the confirmation only once that
    // group is on disk, so a kill or a failed write never loses the payment or pays it twice.
    if (sale) {
        // Takes both ids, because the sale is found by product while the grant is recorded by
        // transaction.
        _grantedTransactions->AddGrantedSale(transactionId, storeId);
    } else {
        _grantedTransactions->Add(transactionId);
    }
    ConfirmOnceSaved(storeId, transactionId);
    return sdk::PurchaseProcessingResult::Pending;
}

void IAPControllerBase::ConfirmOnceSaved(const std::string& storeId,
                                         const std::string& transactionId) {
    std::weak_ptr<Listener> listener = _listener;
    // The ids are captured by value: the caller's strings belong to a delivery that may be gone
    // when the write ends.
    SaveWriter::Instance().WhenWritten(
        [listener, storeId, transactionId](const Result<void>& saved) {
            auto alive = listener.lock();
            if (!alive || !alive->owner_) return;
            // Not confirming keeps the payment with the store. When it is delivered again, Deliver
            // finds the transaction recorded and comes back here.
            if (!saved) {
                engine::Debug::LogError(std::string(kLog) + "the grant of " + storeId + " (" +
                                        transactionId + ") was not saved (" + saved.Error() +
                                        "): it stays pending and is confirmed once it is");
                return;
            }
            alive->owner_->Confirm(transactionId);
        });
}

void IAPControllerBase::Confirm(const std::string& transactionId) {
    // The controller is null until OnInitialized, so until then the confirmation goes to the store
    // itself.
    if (_controller)
        _controller->ConfirmPendingPurchase(transactionId);
    else
        _store->ConfirmPendingPurchase(transactionId);
}

void IAPControllerBase::OnPurchaseFailed(const sdk::Product& product,
                                         const sdk::PurchaseFailureDescription& failure) {
    engine::Debug::LogWarning(fmt::format(kPurchaseFailed,
                                          sdk::PurchaseFailureReasonName(failure.reason),
                                          failure.productId, failure.message));
    // Uses the failure's product id when the product has none, so the right click and sale are
    // cleared.
    RaiseFailure(product.definition.id.empty() ? failure.productId : product.definition.id,
                 failure.message, product.receipt);
}

void IAPControllerBase::OnPurchaseFailed(const sdk::Product& product,
                                         sdk::PurchaseFailureReason reason) {
    const char* name = sdk::PurchaseFailureReasonName(reason);
    engine::Debug::LogWarning(fmt::format(kPurchaseFailedWithReason, name));
    RaiseFailure(product.definition.id, name, product.receipt);
}

IAPControllerBase::ProductPtr IAPControllerBase::GetProductFromID(
    const std::string& productID) const {
    if (!_iapProductCatalog) return nullptr;
    // Null entries are skipped, and if an id occurs twice the first one wins.
    for (const auto& ref : _iapProductCatalog->ProductCatalog()) {
        Product* product = ref.Get();
        // Shares the catalogue's lifetime.
        if (product && product->ProductID() == productID)
            return ProductPtr(_iapProductCatalog, product);
    }
    return nullptr;
}

// Null when the store is not started, does not list the product or cannot sell it now. The price
// and currency getters below then fall back to their defaults.
const sdk::Product* IAPControllerBase::StoreProduct(const Product& product) const {
    if (!_controller) return nullptr;
    const sdk::Product* listed = _controller->FindProduct(product.ProductID());
    return listed && listed->availableToPurchase ? listed : nullptr;
}

Decimal IAPControllerBase::GetProductPrice(const Product& product) const {
    if (const sdk::Product* listed = StoreProduct(product)) return listed->metadata.localizedPrice;
    // The catalogue's price stands in for the store's; if it cannot be converted, the result is a
    // default Decimal.
    return Decimal::FromDouble(product.DefaultPrice()).value_or(Decimal());
}

Decimal IAPControllerBase::GetProductPrice(const std::string& productID) const {
    const ProductPtr product = GetProductFromID(productID);
    return product ? GetProductPrice(*product) : Decimal();
}

std::string IAPControllerBase::GetProductPriceString(const Product& product) const {
    // Takes the price and the currency from the same listing, so the two cannot come from
    // different sources.
    if (const sdk::Product* listed = StoreProduct(product))
        return PriceText(listed->metadata.localizedPrice, listed->metadata.isoCurrencyCode);
    return IAPProductHelper::DefaultPriceText(product.DefaultPrice());
}

std::string IAPControllerBase::GetProductPriceString(const std::string& productID) const {
    const ProductPtr product = GetProductFromID(productID);
    return product ? GetProductPriceString(*product) : IAPProductHelper::kUnknownProductText;
}

std::string IAPControllerBase::GetProductCurrencyCode(const Product& product) const {
    const sdk::Product* listed = StoreProduct(product);
    // Empty when the store does not offer the product, as the catalogue's default price carries no
    // currency code here.
    return listed ? listed->metadata.isoCurrencyCode : std::string();
}

std::string IAPControllerBase::GetProductCurrencySymbol(const Product& product) const {
    return IAPProductHelper::GetCurrencySymbol(GetProductCurrencyCode(product));
}

// Reads the catalogue's price without asking the store. For an unknown id it sets `price` to 0,
// logs and returns false, so test the result: 0 alone does not tell a missing product from a free
// one.
bool IAPControllerBase::GetProductDefaultPrice(const std::string& productID, float& price) const {
    const ProductPtr product = GetProductFromID(productID);
    if (!product) {
        price = 0;
        engine::Debug::LogException(
            std::runtime_error(kDefaultPriceException + productID + kExceptionEnd));
        return false;
    }
    price = product->DefaultPrice();
    return true;
}

void IAPControllerBase::RestorePurchase() {
    // `_extensions` is set in OnInitialized, so a restore asked for earlier is logged and dropped,
    // not kept for later.
    if (!_extensions) {
        engine::Debug::LogWarning(std::string(kLog) + "the store is not started: nothing restored");
        return;
    }
    // The answer may come after the controller has gone, so the callback holds the listener weakly
    // and tests its owner.
    std::weak_ptr<Listener> listener = _listener;
    _extensions->RestoreTransactions([listener](bool success, const std::string& error) {
        auto alive = listener.lock();
        if (!alive || !alive->owner_) return;
        if (success)
            alive->owner_->_autoRestore = false;
        else
            engine::Debug::LogWarning(std::string(kLog) + "restore failed: " + error);
    });
}

}  // namespace pev
