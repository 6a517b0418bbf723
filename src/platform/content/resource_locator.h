#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_catalog.h"
#include "platform/content/resource_location.h"

namespace pev::content {

// The key view of one or more catalogues (searched in order: downloaded content first, so
// an update wins over what shipped).
class ResourceLocator {
  public:
    ResourceLocator(std::string locatorId,
                    std::vector<std::shared_ptr<const ContentCatalog>> catalogs);

    const std::string& LocatorId() const { return locatorId_; }
    // Every key and label, each once.
    const std::vector<std::string>& Keys() const { return keys_; }
    // The locations of everything under the key or label; false when there are none.
    bool Locate(const std::string& key, std::vector<ResourceLocation>& locations) const;

    const std::vector<std::shared_ptr<const ContentCatalog>>& Catalogs() const { return catalogs_; }

    static ResourceLocation LocationOf(const ContentCatalog& catalog, const CatalogEntry& entry);

  private:
    std::string locatorId_;
    std::vector<std::shared_ptr<const ContentCatalog>> catalogs_;
    std::vector<std::string> keys_;
};

}  // namespace pev::content
