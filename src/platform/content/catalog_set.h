#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/content_catalog.h"
#include "platform/content/i_content_system.h"
#include "platform/content/resource_location.h"
#include "platform/content/resource_locator.h"

namespace pev::content {

struct ContentSettings;

// Where a key was found.
struct Located {
    std::shared_ptr<const ContentCatalog> catalog;
    const CatalogEntry* entry = nullptr;
};

struct NeededBundle {
    std::shared_ptr<const ContentCatalog> catalog;
    const BundleInfo* bundle = nullptr;
};

// Up to five keys and the count of the rest, for operation names and errors.
std::string KeyListText(const std::vector<std::string>& keys);

// The catalogues in force, the shipped one and the downloaded one with its stamp, behind one
// lock: workers replace them, any thread reads them. Also the address transform, which every
// fetched address passes through, and the copy of the downloaded catalogue kept in
// `catalogFolder` for offline runs.
class CatalogSet {
  public:
    using InternalIdTransform = IContentSystem::InternalIdTransform;

    CatalogSet(const ContentSettings& settings, std::filesystem::path catalogFolder);

    // The id of the downloaded catalogue ("remote" when its address gives no usable one).
    const std::string& RemoteId() const { return remoteId_; }
    bool HasRemote() const { return !remoteAddress_.empty(); }

    void SetTransform(InternalIdTransform transform);
    std::string Transform(const ResourceLocation& location) const;
    std::string RemoteCatalogAddress() const;
    std::string RemoteStampAddress() const;

    // Reads the shipped catalogue and, when reachable, the downloaded one (else its cached
    // copy), once; later calls wait for the first. `firstTime` runs once, after the shipped
    // catalogue is read and before the downloaded one is fetched.
    void EnsureInitialized(const std::function<void()>& firstTime);
    bool IsInitialized() const;
    // Fetches the downloaded catalogue unless (with `useCache`) the cached copy has the
    // server's stamp, keeps a copy and puts it in force. Throws when it cannot be had.
    void LoadRemote(bool useCache);
    // The server's stamp of the downloaded catalogue; throws when it cannot be asked.
    std::string FetchServerStamp() const;
    // True when the downloaded catalogue in force has this stamp.
    bool RemoteHasStamp(const std::string& stamp) const;

    // Downloaded first, then the shipped one.
    std::vector<std::shared_ptr<const ContentCatalog>> Catalogs() const;
    std::shared_ptr<const ContentCatalog> Remote() const;
    std::optional<Located> Locate(const std::string& key) const;
    // The bundles of the keys, each once; the first catalogue that knows a key decides.
    // Throws InvalidKeyException for an unknown key when `eachMustExist`, else when none
    // is known.
    std::vector<NeededBundle> BundlesOf(const std::vector<std::string>& keys,
                                        bool eachMustExist) const;
    // A locator over all catalogues.
    std::shared_ptr<ResourceLocator> AllLocator() const;

  private:
    std::filesystem::path CachedCatalogPath(const char* extension) const;
    std::shared_ptr<const ContentCatalog> ReadCachedCatalog(std::string* stamp) const;
    void SetRemote(std::shared_ptr<const ContentCatalog> catalog, std::string stamp);

    const std::string builtInFolder_;
    const std::string remoteAddress_;
    const double requestTimeoutSeconds_;
    const std::filesystem::path catalogFolder_;
    std::string remoteId_;

    mutable std::mutex transformMutex_;
    InternalIdTransform transform_;

    mutable std::mutex stateMutex_;
    bool initialized_ = false;
    std::shared_ptr<const ContentCatalog> builtIn_;
    std::shared_ptr<const ContentCatalog> remote_;
    std::string remoteStamp_;

    std::mutex initMutex_;  // one initialisation at a time; others wait for it
};

}  // namespace pev::content
