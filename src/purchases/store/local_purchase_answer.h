#pragma once

#include <string>

namespace pev {

// How the local store stand-in answers purchases from now on: "success" (delivered), "fail"
// (the payment is declined) or "cancel" (the player cancels). False when the store is not
// the local stand-in or the answer is none of these.
bool SetLocalPurchaseAnswer(const std::string& answer);

}  // namespace pev
