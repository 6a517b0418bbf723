/*
 * Turns a text answer into the local store's setting; matching is case-sensitive, and unknown text
 * returns before the store is touched.
 */
#include "purchases/store/local_purchase_answer.h"

#include <memory>

#include "platform/sdk/store.h"
#include "platform/sdk/store_local.h"

namespace pev {

bool SetLocalPurchaseAnswer(const std::string& answer) {
    sdk::PurchaseAnswer kind;
    if (answer == "success") {
        kind = sdk::PurchaseAnswer::Complete;
    } else if (answer == "fail") {
        kind = sdk::PurchaseAnswer::Decline;
    } else if (answer == "cancel") {
        kind = sdk::PurchaseAnswer::Cancel;
    } else {
        return false;
    }
    // The cast gives null for another kind of store or for no instance.
    auto local = std::dynamic_pointer_cast<sdk::LocalStore>(sdk::IStore::Instance());
    if (!local) return false;
    local->Controls().answer = kind;
    return true;
}

}  // namespace pev
