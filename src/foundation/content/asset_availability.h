#pragma once

#include <cstdint>
#include <string>

namespace pev {

// Whether a content key can be used and whether it needs a download first.
enum class AssetAvailability : std::int32_t {
    NotAvailable = 0,      // the catalogue does not hold the key, or the size query failed
    LocallyAvailable = 1,  // nothing to download: shipped with the app or cached
    RemotelyAvailable = 2  // known, and its content must still be downloaded
};

// The value's name, or its number for a value outside the enumeration.
std::string ToString(AssetAvailability availability);

}  // namespace pev
