#pragma once

#include <string>

#include "platform/base/json_fields.h"

namespace pev {

// What this device knows of the account's six objects, kept in the save folder ("nksr"): the
// version it last read or wrote of each, whether a sign-in decision is still owed, and a
// download read whole but not yet applied.
struct NakamaSyncRecord {
    static constexpr const char* kFileName = "nksr";

    std::string userId;
    // label -> version
    json::Json versions = json::Json::object();
    bool pendingDecision = false;
    // label -> {"value", "version"}; applied whole at the next chance.
    json::Json pendingApply = json::Json::object();

    PEV_JSON_FIELDS(NakamaSyncRecord, userId, versions, pendingDecision, pendingApply)
};

}  // namespace pev
