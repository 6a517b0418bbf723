/*
 * Gives availability values a readable text form.
 */
#include "foundation/content/asset_availability.h"

namespace pev {

std::string ToString(AssetAvailability availability) {
    switch (availability) {
        case AssetAvailability::NotAvailable:
            return "NotAvailable";
        case AssetAvailability::LocallyAvailable:
            return "LocallyAvailable";
        case AssetAvailability::RemotelyAvailable:
            return "RemotelyAvailable";
    }
    // The switch has no default case, so compilers can warn when a new enumerator lacks a name.
    return std::to_string(static_cast<std::int32_t>(availability));
}

}  // namespace pev
