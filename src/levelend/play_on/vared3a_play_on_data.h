#pragma once

#include <cstdint>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"

namespace pev {

// The coin price of the first, second, third ... paid play-on; the last entry serves every
// later one.
class Vared3APlayOnData : public IHasVersion {
  public:
    int Version() const override { return _version; }

    std::int32_t _version = 0;
    std::vector<std::int32_t> PlayOnPrices;

    PEV_JSON_FIELDS(Vared3APlayOnData, _version, PlayOnPrices)
};

}  // namespace pev
