/*
 * Shares one object among the holders of an id by counting them, erasing the entry when the count
 * reaches zero.
 */
#include "platform/content/held_assets.h"

namespace pev::content {

std::any HeldAssets::Acquire(const Id& id, const std::function<std::any()>& make) {
    auto it = held_.find(id);
    // The asset is made before anything is stored, so a throwing `make` leaves no entry.
    if (it == held_.end()) it = held_.emplace(id, Held{make(), 0}).first;
    ++it->second.refs;
    return it->second.asset;
}

void HeldAssets::Release(const Id& id) {
    auto it = held_.find(id);
    if (it != held_.end() && --it->second.refs <= 0) held_.erase(it);
}

}  // namespace pev::content
