#pragma once

#include <string>
#include <vector>

namespace pev::content {

// Where one asset or bundle is found. The internal id is the address as the catalogue has
// it (before the address transform): a path relative to its catalogue or bundle, or a full
// address. Dependencies are the bundles the asset needs.
struct ResourceLocation {
    std::string InternalId;
    std::string PrimaryKey;    // the asset key, or the bundle name for a bundle
    std::string ResourceType;  // the catalogue's type name; empty when any loader may read it
    std::string ProviderId;    // "file" (a loose file), "bundled" (inside a bundle),
                               // "bundle" (a bundle) or "catalog"
    std::vector<ResourceLocation> Dependencies;
};

}  // namespace pev::content
