/*
 * Caches the version that an installed query returns, with InvalidVersion marking an empty cache.
 */
#include "foundation/device/android_helper.h"

#include <stdexcept>
#include <utility>

namespace pev {

int AndroidHelper::_version = AndroidHelper::InvalidVersion;
int IosHelper::_version = IosHelper::InvalidVersion;

namespace {

std::function<int()>& Query() {
    static std::function<int()> query;
    return query;
}

}  // namespace

int AndroidHelper::Version() {
    if (_version != InvalidVersion) return _version;
    if (!Query())
        throw std::runtime_error(
            "AndroidHelper | The build version can only be queried on an Android device.");
    // Assigned only after the query returns, so an error leaves the cache empty; a query returning
    // InvalidVersion is likewise asked again.
    _version = Query()();
    return _version;
}

void AndroidHelper::SetVersionQuery(std::function<int()> query) {
    Query() = std::move(query);
    _version = InvalidVersion;
}

}  // namespace pev
