/*
 * Picks the store implementation that the service slot falls back to and turns the store enums
 * into fixed text. The reason names go to logs and analytics, and the initialisation ones are also
 * read back from settings, so a changed spelling changes what a settings file has to say.
 */
#include "platform/sdk/store.h"

#include "platform/sdk/service_slot_impl.h"
#include "platform/sdk/store_local.h"

namespace pev::sdk {

// This specialisation has to stand before the explicit instantiation below, which would otherwise
// use the general MakeDefault.
template <>
std::shared_ptr<IStore> ServiceSlot<IStore>::MakeDefault() {
    return std::make_shared<LocalStore>();
}
template class ServiceSlot<IStore>;

const char* ProductTypeName(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "consumable";
        case ProductType::NonConsumable:
            return "nonConsumable";
        case ProductType::Subscription:
            return "subscription";
    }
    return "";
}

const char* InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "";
}

// Compares with the names produced above, so both directions stay in step; the match is exact and
// case-sensitive, and other text gives nullopt. A new reason must be added to this list too, or
// its name will not be found.
std::optional<InitializationFailureReason> InitializationFailureReasonFromName(
    const std::string& name) {
    for (auto r : {InitializationFailureReason::PurchasingUnavailable,
                   InitializationFailureReason::NoProductsAvailable,
                   InitializationFailureReason::AppNotKnown})
        if (name == InitializationFailureReasonName(r)) return r;
    return std::nullopt;
}

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // A value outside the enum is reported like Unknown, so callers get a usable name.
    return "Unknown";
}

}  // namespace pev::sdk
