#pragma once

#include <string>

#include "platform/base/guid.h"
#include "platform/base/json_fields.h"

namespace pev {

// An event of the audio middleware, by its 128-bit id as text ({"guid": "..."} in an asset).
struct EventReference {
    std::string guid;

    // The id; a text that is no guid counts as the empty reference.
    Guid Id() const {
        const auto id = Guid::TryParse(guid);
        return id ? *id : Guid::Empty();
    }
    bool IsNull() const { return Id().IsEmpty(); }

    PEV_JSON_FIELDS(EventReference, guid)
};

}  // namespace pev
