/*
 * Plays an in-app store from a settings file and a ledger on disk. Initialize schedules Start,
 * which matches the registered products with the configured listings, tells the listener and
 * redelivers pending ledger entries. InitiatePurchase writes a pending entry and later passes its
 * id to Deliver, which builds a signed receipt and asks the listener; that answer, or a later
 * ConfirmPendingPurchase, completes the entry. Outcomes go through Later, so the listener hears
 * them after the causing call has returned. Transaction ids, not pointers, are carried across
 * delays and callbacks, because ledger_ can grow in between.
 */
#include "platform/sdk/store_local.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
#include "platform/base/date_format.h"
#include "platform/base/device_clock.h"
#include "platform/base/file_system.h"
#include "platform/base/guid.h"
#include "platform/base/signing.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/sdk/sdk_files.h"

namespace pev::sdk {
namespace {

constexpr const char* kLog = "LocalStore | ";

std::string DataFile(const char* relative) {
    return Path::Combine(engine::Application::persistentDataPath(), relative);
}

// The receipt key of the data folder, made at first use; empty when it cannot be had.
std::string PrivateKey() {
    const std::string path = DataFile(files::kStoreReceiptKey);
    // An existing key file is returned as it stands, so receipts signed in earlier runs keep
    // matching the same key pair.
    if (auto text = File::ReadAllText(path)) return *text;
    auto pair = signing::GenerateKeyPair();
    if (!pair) {
        engine::Debug::LogError(std::string(kLog) + "no receipt key: " + pair.Error());
        return {};
    }
    // The private half is written first, because CheckReceipt can derive a missing public half
    // from it but not the reverse. A failed write is only logged: the new key still signs the
    // current receipt.
    if (!Directory::Create(Path::GetDirectoryName(path)) ||
        !File::ReplaceAtomically(path, pair.Value().privateKeyPem) ||
        !File::ReplaceAtomically(DataFile(files::kStoreReceiptPublicKey),
                                 pair.Value().publicKeyPem)) {
        engine::Debug::LogError(std::string(kLog) + "the receipt key cannot be kept in '" + path +
                                "': " + File::LastError());
    }
    return pair.Value().privateKeyPem;
}

// Accepts a price as text or as a JSON number. Text such as "0.99" is parsed as a decimal
// directly, while a number passes through a double first. Any other kind gives nullopt, which
// makes the caller leave the listing out.
std::optional<Decimal> PriceOf(const nlohmann::json& value) {
    if (value.is_string()) return ParseDecimal(value.get<std::string>());
    if (value.is_number()) return Decimal::FromDouble(value.get<double>());
    return std::nullopt;
}

// The names must equal the strings compared in ControlsFromSettings, which starts from the default
// answer's name.
const char* AnswerName(PurchaseAnswer answer) {
    switch (answer) {
        case PurchaseAnswer::Complete:
            return "complete";
        case PurchaseAnswer::Decline:
            return "decline";
        case PurchaseAnswer::Cancel:
            return "cancel";
    }
    return "";
}

}  // namespace

// Starts from the defaults of StoreControls and overrides them key by key. A bad product entry or
// answer costs only a warning, so the store can still be built from a partly wrong file.
StoreControls LocalStore::ControlsFromSettings() {
    const ServiceSettings settings(files::kStore);
    StoreControls c;
    if (const auto* products = settings.Find("products")) {
        if (!products->is_array()) {
            settings.Warn("products", "is not a list: no products");
        } else {
            for (const auto& p : *products) {
                // The object and key checks come before the lookup, since indexing a const JSON
                // object with a missing key is undefined behaviour. An entry that is no object, or
                // has no price, ends up with no price and is dropped below.
                const auto price = p.is_object() && p.contains("price") ? PriceOf(p["price"])
                                                                        : std::optional<Decimal>();
                if (!p.is_object() || !p.contains("id") || !p["id"].is_string() || !price) {
                    settings.Warn("products", "holds an entry without a text id and a price: " +
                                                  p.dump() + " left out");
                    continue;
                }
                StoreListing listing;
                listing.id = p["id"].get<std::string>();
                listing.price = *price;
                listing.currency = p.value("currency", std::string("USD"));
                // An entry without a title shows its id instead: {"id": "gems", "price": "0.99"}
                // is listed as "gems" at 0.99 USD.
                listing.title = p.value("title", listing.id);
                c.products.push_back(std::move(listing));
            }
        }
    }
    // Seeded with the default's name, so that an answer the settings leave untouched still matches
    // one of the branches below instead of causing the warning.
    std::string answer = AnswerName(c.answer);
    settings.Read("answer", answer);
    if (answer == "complete") {
        c.answer = PurchaseAnswer::Complete;
    } else if (answer == "decline") {
        c.answer = PurchaseAnswer::Decline;
    } else if (answer == "cancel") {
        c.answer = PurchaseAnswer::Cancel;
    } else {
        settings.Warn("answer", "is not \"complete\", \"decline\" or \"cancel\": default kept");
    }
    settings.Read("purchaseDelaySeconds", c.purchaseDelaySeconds);
    settings.Read("confirmDelaySeconds", c.confirmDelaySeconds);
    settings.Read("initialiseFails", c.initialiseFails);
    settings.Read("deliverOtherProduct", c.deliverOtherProduct);
    settings.Read("deliverTwice", c.deliverTwice);
    settings.Read("tamperReceipt", c.tamperReceipt);
    return c;
}

LocalStore::LocalStore() : LocalStore(ControlsFromSettings()) {}

// The ledger is read at construction, so the transactions of earlier runs are already in memory
// when Start looks for pending ones.
LocalStore::LocalStore(StoreControls controls)
    : LocalService(files::kStoreRecord), controls_(std::move(controls)) {
    LoadLedger();
}

std::string LocalStore::LedgerPath() const {
    return DataFile(files::kStoreLedger);
}

// Replaces the ledger in memory with the file's entries. A missing file is the normal first run
// and is silent; a file that cannot be read or has the wrong shape is logged and leaves the ledger
// empty.
void LocalStore::LoadLedger() {
    ledger_.clear();
    const std::string path = LedgerPath();
    if (!File::Exists(path)) return;
    const auto text = File::ReadAllText(path);
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so fails the shape check below just as unreadable text does.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("transactions") || !doc["transactions"].is_array()) {
        engine::Debug::LogError(std::string(kLog) + "the ledger '" + path +
                                "' cannot be read: starting with no transactions");
        return;
    }
    for (const auto& t : doc["transactions"]) {
        // A field of another kind would throw from the read; the entry is left out instead.
        bool kinds = t.is_object();
        // A missing key reads as empty text, while a value of another kind clears kinds for the
        // whole entry. After that, further reads return empty text without looking at the entry.
        const auto field = [&t, &kinds](const char* key) {
            const auto it = kinds ? t.find(key) : t.end();
            if (it == t.end()) return std::string();
            if (!it->is_string()) kinds = false;
            return kinds ? it->get<std::string>() : std::string();
        };
        // Braced initialisers run from left to right, so all three reads are done before kinds is
        // tested. An entry without an id or with an unknown state is dropped; one without a
        // product is kept, though its empty product normally matches nothing registered.
        StoreTransaction transaction{field("id"), field("product"), field("state")};
        if (!kinds || transaction.id.empty() ||
            (transaction.state != kPending && transaction.state != kComplete)) {
            engine::Debug::LogWarning(std::string(kLog) +
                                      "a ledger entry is left out: " + t.dump());
            continue;
        }
        ledger_.push_back(std::move(transaction));
    }
}

// Writes the whole ledger each time and swaps it in atomically, so that an interrupted write does
// not leave half a file. A failure is logged and the ledger in memory stays in force.
void LocalStore::SaveLedger() const {
    nlohmann::json transactions = nlohmann::json::array();
    for (const auto& t : ledger_)
        transactions.push_back({{"id", t.id}, {"product", t.product}, {"state", t.state}});
    const std::string path = LedgerPath();
    if (!Directory::Create(Path::GetDirectoryName(path)) ||
        !File::ReplaceAtomically(path, nlohmann::json{{"transactions", transactions}}.dump(2))) {
        engine::Debug::LogError(std::string(kLog) + "the ledger '" + path +
                                "' cannot be written: " + File::LastError());
    }
}

// The pointer goes into ledger_ and dies when a new purchase makes the vector grow, so look it up
// again after a callback or a delay.
StoreTransaction* LocalStore::FindTransaction(const std::string& id) {
    for (auto& t : ledger_)
        if (t.id == id) return &t;
    return nullptr;
}

const StoreListing* LocalStore::FindListing(const std::string& id) const {
    for (const auto& l : controls_.products)
        if (l.id == id) return &l;
    return nullptr;
}

// Only records and keeps the flag; purchases here run the same way whichever value it has.
void LocalStore::SetUseSimulatedStore(bool simulated) {
    record_.Call("SetUseSimulatedStore", {{"simulated", simulated}});
    simulated_ = simulated;
}

std::vector<Product> LocalStore::Products() const {
    return products_;
}

// Null until Start has filled products_. The pointer goes into that vector, which Start rebuilds.
const Product* LocalStore::FindProduct(const std::string& productId) const {
    for (const auto& p : products_)
        if (p.definition.id == productId) return &p;
    return nullptr;
}

void LocalStore::Initialize(std::weak_ptr<IStoreListener> listener,
                            std::vector<ProductDefinition> products) {
    nlohmann::json registered = nlohmann::json::array();
    for (const auto& d : products)
        registered.push_back({{"id", d.id}, {"type", ProductTypeName(d.type)}});
    record_.Call("Initialize", {{"products", registered}});
    // The call is recorded even when it is ignored. A start that failed leaves both flags false,
    // so Initialize may be called again after a failure, but not while a start is waiting or after
    // one has succeeded.
    if (initializing_ || initialized_) {
        engine::Debug::LogWarning(std::string(kLog) + "initialised twice: the second is ignored");
        return;
    }
    initializing_ = true;
    listener_ = std::move(listener);
    definitions_ = std::move(products);
    // Even with no delay the start is queued, because the listener must not be called from inside
    // Initialize.
    Later(0, [this] { Start(); });
}

void LocalStore::Start() {
    initializing_ = false;
    // The strong reference is held to the end of the method, so the listener cannot disappear
    // between the callback and the deliveries that follow it.
    auto listener = listener_.lock();
    std::optional<InitializationFailureReason> failure;
    std::string message;
    if (!controls_.initialiseFails.empty()) {
        failure = InitializationFailureReasonFromName(controls_.initialiseFails);
        // An unrecognised name still makes the start fail, as the setting asked for a failure:
        // "Nope" is logged and becomes PurchasingUnavailable.
        if (!failure) {
            engine::Debug::LogWarning(std::string(kLog) + "initialiseFails '" +
                                      controls_.initialiseFails +
                                      "' is no reason: PurchasingUnavailable");
            failure = InitializationFailureReason::PurchasingUnavailable;
        }
        message = "The local store was told to fail";
    }
    products_.clear();
    // Every registered definition gets a product, listed or not, so FindProduct also knows the
    // unavailable ones. With "a" and "b" registered and only "a" listed, both are present but only
    // "a" can be bought.
    for (const auto& d : definitions_) {
        Product product;
        product.definition = d;
        if (const StoreListing* listing = FindListing(d.id)) {
            product.availableToPurchase = true;
            product.metadata.localizedPrice = listing->price;
            product.metadata.isoCurrencyCode = listing->currency;
            product.metadata.localizedPriceString =
                listing->price.ToString() + " " + listing->currency;
            product.metadata.localizedTitle = listing->title;
        }
        products_.push_back(std::move(product));
    }
    // A failure demanded by the settings takes precedence and keeps its own message. An empty
    // registration also ends here, since none_of is true for an empty range.
    if (!failure && std::none_of(products_.begin(), products_.end(),
                                 [](const Product& p) { return p.availableToPurchase; })) {
        failure = InitializationFailureReason::NoProductsAvailable;
        message = "None of the registered products is listed";
    }
    if (failure) {
        record_.Callback(
            "OnInitializeFailed",
            {{"reason", InitializationFailureReasonName(*failure)}, {"message", message}});
        if (listener) listener->OnInitializeFailed(*failure, message);
        return;
    }
    // Set before the callback, so that the listener finds the store started if it calls back from
    // OnInitialized.
    initialized_ = true;
    record_.Callback("OnInitialized");
    if (listener) listener->OnInitialized(*this, *this);
    // The payments taken and not yet finished come again.
    std::vector<std::string> pending;
    // The ids are gathered first, because the listener may start a purchase during a delivery and
    // grow ledger_ under a running loop. A pending entry whose product is not registered is passed
    // over and stays in the ledger.
    for (const auto& t : ledger_)
        if (t.state == kPending && FindProduct(t.product)) pending.push_back(t.id);
    for (const auto& id : pending) Deliver(id);
}

// Reports a failed purchase after the purchase delay. The arguments are captured by value, as the
// caller's strings may be gone by the time the task runs.
void LocalStore::Fail(const std::string& productId, PurchaseFailureReason reason,
                      const std::string& message) {
    Later(controls_.purchaseDelaySeconds, [this, productId, reason, message] {
        purchaseInFlight_ = false;
        record_.Callback("OnPurchaseFailed", {{"productId", productId},
                                              {"reason", PurchaseFailureReasonName(reason)},
                                              {"message", message}});
        Product product;
        if (const Product* known = FindProduct(productId)) product = *known;
        // An id that is not registered still yields a product carrying that id, with the remaining
        // fields at their defaults, so the listener can tell which request failed.
        product.definition.id = productId;
        if (auto listener = listener_.lock())
            listener->OnPurchaseFailed(product, {productId, reason, message});
    });
}

// A random id keeps new entries apart from those loaded from earlier runs; FindTransaction returns
// the first match and relies on ids being unique.
std::string LocalStore::NewTransactionId() {
    return "local-" + Guid::NewGuid().ToStringN();
}

// The checks run from the store to the product to a running purchase, and the first that fails
// decides the reason: before the start even an unknown id reports PurchasingUnavailable. No ledger
// entry is made on any failing path.
void LocalStore::InitiatePurchase(const std::string& productId) {
    record_.Call("InitiatePurchase", {{"productId", productId}});
    const Product* product = FindProduct(productId);
    if (!initialized_) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "The store is not started");
        return;
    }
    if (!product || !product->availableToPurchase) {
        Fail(productId, PurchaseFailureReason::ProductUnavailable,
             "The product is not in the store");
        return;
    }
    if (purchaseInFlight_) {
        Fail(productId, PurchaseFailureReason::ExistingPurchasePending,
             "Another purchase is in progress");
        return;
    }
    // Raised before the configured answer is looked at, so a declined or cancelled purchase also
    // counts as in progress until its delayed failure is reported.
    purchaseInFlight_ = true;
    if (controls_.answer == PurchaseAnswer::Decline) {
        Fail(productId, PurchaseFailureReason::PaymentDeclined, "The payment was declined");
        return;
    }
    if (controls_.answer == PurchaseAnswer::Cancel) {
        Fail(productId, PurchaseFailureReason::UserCancelled, "The player cancelled");
        return;
    }
    // With deliverOtherProduct set, the first other available product is taken in registration
    // order: buying "a" out of "a", "b", "c" delivers "b". If there is no other, the bought
    // product is delivered after all.
    std::string delivered = productId;
    if (controls_.deliverOtherProduct) {
        for (const auto& p : products_)
            if (p.availableToPurchase && p.definition.id != productId) {
                delivered = p.definition.id;
                break;
            }
    }
    // The payment is taken now: whatever happens next, the transaction stands.
    const std::string id = NewTransactionId();
    ledger_.push_back({id, delivered, kPending});
    // Saved before the delay begins, so an app that quits during the wait finds the pending entry
    // at its next start and delivers it then.
    SaveLedger();
    Later(controls_.purchaseDelaySeconds, [this, id] {
        purchaseInFlight_ = false;
        Deliver(id);
    });
}

// The second delivery begins only after the listener has answered the first. If the first was
// answered complete, the listener still gets the same transaction again, but the ledger is not
// written a second time.
void LocalStore::Deliver(const std::string& transactionId) {
    DeliverOnce(transactionId);
    if (controls_.deliverTwice) DeliverOnce(transactionId);
}

void LocalStore::DeliverOnce(const std::string& transactionId) {
    const StoreTransaction* transaction = FindTransaction(transactionId);
    if (!transaction) return;
    const Product* known = FindProduct(transaction->product);
    if (!known) return;
    // A copy is filled in, so the receipt and transaction id belong to this delivery alone and the
    // shared entry in products_ stays without them.
    Product product = *known;
    product.transactionId = transactionId;
    product.receipt = MakeReceipt(product.definition.id, transactionId);
    product.hasReceipt = true;
    record_.Callback("ProcessPurchase",
                     {{"productId", product.definition.id},
                      {"transactionId", transactionId},
                      {"localizedPrice", product.metadata.localizedPrice.ToString()},
                      {"isoCurrencyCode", product.metadata.isoCurrencyCode}});
    auto listener = listener_.lock();
    if (!listener) {
        engine::Debug::LogWarning(std::string(kLog) + "no listener for transaction " +
                                  transactionId + ": it stays pending");
        return;
    }
    const PurchaseProcessingResult result = listener->ProcessPurchase(product);
    const bool complete = result == PurchaseProcessingResult::Complete;
    record_.Call("ProcessPurchaseResult",
                 {{"transactionId", transactionId}, {"result", complete ? kComplete : kPending}});
    // A pending answer changes nothing in the ledger. The entry waits for ConfirmPendingPurchase
    // or the next start, and a restored entry that is already complete stays complete.
    if (!complete) return;
    // Looked up afresh, because ProcessPurchase may have started a purchase and moved the ledger's
    // storage. The state test avoids a needless save when a complete transaction was delivered
    // again.
    if (StoreTransaction* t = FindTransaction(transactionId); t && t->state != kComplete) {
        t->state = kComplete;
        SaveLedger();
    }
}

// Completes one transaction in two steps: it is checked now and changed after the confirm delay.
// An unknown or already complete id is recorded and logged, and nothing is scheduled.
void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
    const StoreTransaction* transaction = FindTransaction(transactionId);
    record_.Call("ConfirmPendingPurchase",
                 {{"transactionId", transactionId},
                  {"productId", transaction ? transaction->product : std::string()}});
    if (!transaction || transaction->state != kPending) {
        engine::Debug::LogWarning(std::string(kLog) + "no pending transaction " + transactionId +
                                  " to confirm");
        return;
    }
    // Counts only once the delay has passed: an app that quits meanwhile loses it.
    Later(controls_.confirmDelaySeconds, [this, transactionId] {
        StoreTransaction* t = FindTransaction(transactionId);
        // Checked again, since two confirmations made within the delay both pass the first test.
        // The first to run completes the entry, and the second stops here without another
        // OnPurchaseConfirmed.
        if (!t || t->state == kComplete) return;
        t->state = kComplete;
        SaveLedger();
        record_.Callback("OnPurchaseConfirmed",
                         {{"productId", t->product}, {"transactionId", transactionId}});
    });
}

void LocalStore::RestoreTransactions(
    std::function<void(bool success, const std::string& error)> done) {
    record_.Call("RestoreTransactions");
    Later(controls_.purchaseDelaySeconds, [this, done = std::move(done)] {
        // Tested when the delay has passed, not at the call, so a restore requested just before
        // the store finishes starting can still succeed.
        if (!initialized_) {
            record_.Callback("OnRestoreFinished",
                             {{"success", false}, {"error", "The store is not started"}});
            if (done) done(false, "The store is not started");
            return;
        }
        std::vector<std::string> owned;
        for (const auto& t : ledger_) {
            const Product* p = FindProduct(t.product);
            // Consumables and pending entries are excluded: with a complete consumable, a complete
            // subscription and a pending non-consumable in the ledger, only the subscription is
            // delivered. Ids are collected first for the same reason as in Start.
            if (t.state == kComplete && p && p->definition.type != ProductType::Consumable)
                owned.push_back(t.id);
        }
        for (const auto& id : owned) Deliver(id);
        // The listener has been given all restored purchases by now, so done can rely on their
        // having been processed. An empty ledger also counts as success.
        record_.Callback("OnRestoreFinished", {{"success", true}, {"error", ""}});
        if (done) done(true, "");
    });
}

// Builds the receipt as an outer JSON object whose Payload is itself JSON text. The signature
// covers exactly that text, so it must be stored unchanged; serialising it again could alter the
// bytes and break the check.
std::string LocalStore::MakeReceipt(const std::string& productId,
                                    const std::string& transactionId) {
    const nlohmann::json payload = {{"store", kStoreName},
                                    {"productId", productId},
                                    {"transactionId", transactionId},
                                    {"time", RoundtripText(DeviceClock::UtcNow())}};
    const std::string payloadText = payload.dump();
    std::string signature;
    const std::string key = PrivateKey();
    // Without a key, or when signing fails, the receipt is still returned, with its Signature left
    // empty.
    if (!key.empty()) {
        auto signed_ = signing::Sign(key, payloadText);
        if (signed_) {
            signature = base64::Encode(signed_.Value());
        } else {
            engine::Debug::LogError(std::string(kLog) +
                                    "a receipt cannot be signed: " + signed_.Error());
        }
    }
    nlohmann::json receipt = {{"Store", kStoreName},
                              {"TransactionID", transactionId},
                              {"Payload", payloadText},
                              {"Signature", signature}};
    if (controls_.tamperReceipt) {
        // Only the payload is swapped, while the signature still belongs to the first text: a
        // receipt for "gems" now names "gems.tampered", and Verify rejects it.
        nlohmann::json altered = payload;
        altered["productId"] = productId + ".tampered";
        receipt["Payload"] = altered.dump();
    }
    return receipt.dump();
}

// Works from the outer shape to the key, the signature and then the payload, and returns the first
// obstacle as an error text. The failures are written pev::Fail because the member Fail, which
// reports a purchase, hides that name here.
Result<ReceiptContent> LocalStore::CheckReceipt(const std::string& receipt) const {
    const auto doc = nlohmann::json::parse(receipt, nullptr, false);
    if (!doc.is_object() || !doc.contains("Payload") || !doc["Payload"].is_string() ||
        !doc.contains("Signature") || !doc["Signature"].is_string())
        return pev::Fail("the receipt is not a store receipt");
    auto publicKey = File::ReadAllText(DataFile(files::kStoreReceiptPublicKey));
    if (!publicKey) {
        // The public half can always be had again from the private key.
        const auto privateKey = File::ReadAllText(DataFile(files::kStoreReceiptKey));
        auto derived = privateKey ? signing::PublicKeyOf(*privateKey)
                                  : Result<std::string>(pev::Fail("no key"));
        if (!derived) return pev::Fail("there is no receipt key to check with");
        publicKey = derived.Value();
    }
    const auto signature = base64::Decode(doc["Signature"].get<std::string>());
    if (!signature) return pev::Fail("the receipt's signature is not base64");
    // The string is verified exactly as it was stored, and parsed only after the signature has
    // held.
    const std::string payloadText = doc["Payload"].get<std::string>();
    if (auto checked = signing::Verify(*publicKey, payloadText, signature.Value()); !checked)
        return pev::Fail("the receipt's signature does not hold: " + checked.Error());
    const auto payload = nlohmann::json::parse(payloadText, nullptr, false);
    if (!payload.is_object()) return pev::Fail("the receipt's payload is not a JSON object");
    // The content comes from the signed payload, not from the outer Store and TransactionID, which
    // the signature does not cover. A missing store or time is left empty, but a product and a
    // transaction are required.
    ReceiptContent content;
    content.store = payload.value("store", "");
    content.productId = payload.value("productId", "");
    content.transactionId = payload.value("transactionId", "");
    content.time = payload.value("time", "");
    if (content.productId.empty() || content.transactionId.empty())
        return pev::Fail("the receipt names no product or transaction");
    return content;
}

}  // namespace pev::sdk
