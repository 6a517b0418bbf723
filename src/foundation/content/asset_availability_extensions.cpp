/*
 * Folds the availability of several assets into one answer, the least available of them deciding,
 * and tests whether a value can be obtained at all. The three-value form reduces to the two-value
 * one, so both keep the same precedence.
 */
#include "foundation/content/asset_availability_extensions.h"

#include "foundation/extensions/standard_errors.h"
#include "platform/base/composite_format.h"

namespace pev {

AssetAvailability AssetAvailabilityExtensions::GetCommon(AssetAvailability a1,
                                                         AssetAvailability a2) {
    if (a1 == AssetAvailability::NotAvailable || a2 == AssetAvailability::NotAvailable) {
        return AssetAvailability::NotAvailable;
    }
    if (a1 == AssetAvailability::RemotelyAvailable || a2 == AssetAvailability::RemotelyAvailable) {
        return AssetAvailability::RemotelyAvailable;
    }
    if (a1 == AssetAvailability::LocallyAvailable && a2 == AssetAvailability::LocallyAvailable) {
        return AssetAvailability::LocallyAvailable;
    }
    // Reached when neither value is NotAvailable or RemotelyAvailable and they are not both
    // LocallyAvailable.
    throw ArgumentOutOfRangeError("a1", ToString(a1),
                                  Format(kUnexpected, ToString(a1), ToString(a2)));
}

AssetAvailability AssetAvailabilityExtensions::GetCommon(AssetAvailability a1, AssetAvailability a2,
                                                         AssetAvailability a3) {
    // The pair's result enters a second fold: (LocallyAvailable, RemotelyAvailable, NotAvailable)
    // gives RemotelyAvailable first and then NotAvailable.
    return GetCommon(GetCommon(a1, a2), a3);
}

bool AssetAvailabilityExtensions::IsAvailableLocallyOrRemotely(AssetAvailability availability) {
    return availability == AssetAvailability::LocallyAvailable ||
           availability == AssetAvailability::RemotelyAvailable;
}

}  // namespace pev
