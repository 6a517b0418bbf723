/*
 * Answers key and label lookups over an ordered list of catalogues and converts their entries into
 * locations. The constructor gathers the key list once; Locate asks the catalogues afresh on each
 * call.
 */
#include "platform/content/resource_locator.h"

#include <set>

namespace pev::content {

ResourceLocator::ResourceLocator(std::string locatorId,
                                 std::vector<std::shared_ptr<const ContentCatalog>> catalogs)
    : locatorId_(std::move(locatorId)), catalogs_(std::move(catalogs)) {
    std::set<std::string> seen;
    for (const auto& c : catalogs_) {
        for (auto& k : c->Keys()) {
            // The set only detects repeats; the vector keeps first-seen order, so catalogues "a,
            // b" and "b, c" list a, b, c.
            if (seen.insert(k).second) keys_.push_back(k);
        }
    }
}

ResourceLocation ResourceLocator::LocationOf(const ContentCatalog& catalog,
                                             const CatalogEntry& entry) {
    ResourceLocation loc;
    loc.InternalId = entry.location;
    loc.PrimaryKey = entry.key;
    loc.ResourceType = entry.type;
    // An entry without a bundle is a loose file and is addressed directly.
    loc.ProviderId = entry.bundle.empty() ? "file" : "bundled";
    for (const auto* b : catalog.BundlesFor(entry)) {
        ResourceLocation dep;
        dep.InternalId = b->location;
        dep.PrimaryKey = b->name;
        dep.ProviderId = "bundle";
        loc.Dependencies.push_back(std::move(dep));
    }
    return loc;
}

bool ResourceLocator::Locate(const std::string& key,
                             std::vector<ResourceLocation>& locations) const {
    // Results are appended to what the caller passed in. With two locations already there and no
    // match, the list still holds two and the result is false.
    const auto before = locations.size();
    for (const auto& c : catalogs_) {
        for (const auto* e : c->FindAll(key)) locations.push_back(LocationOf(*c, *e));
    }
    return locations.size() > before;
}

}  // namespace pev::content
