#pragma once

#include "foundation/content/asset_availability.h"

namespace pev {

// Availability of several assets together.
class AssetAvailabilityExtensions {
  public:
    static constexpr const char* kUnexpected = "Unexpected asset availability: ({0},{1})";

    // NotAvailable if either is; else RemotelyAvailable if either is; else LocallyAvailable
    // when both are. The tests run in that order, so a value outside the enumeration is
    // only noticed when neither test decides: then ArgumentOutOfRangeError naming "a1".
    static AssetAvailability GetCommon(AssetAvailability a1, AssetAvailability a2);
    static AssetAvailability GetCommon(AssetAvailability a1, AssetAvailability a2,
                                       AssetAvailability a3);
    static bool IsAvailableLocallyOrRemotely(AssetAvailability availability);
};

}  // namespace pev
