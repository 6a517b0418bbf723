#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/async_operation_handle.h"
#include "platform/content/i_content_system.h"
#include "platform/content/resource_location.h"
#include "platform/content/resource_locator.h"
#include "platform/net/main_thread_post.h"

namespace pev::content {

struct ContentSettings {
    // The shipped content; empty means the engine's assets folder.
    std::string builtInFolder;
    // Address of the downloaded catalogue document (its ".hash" stamp lies beside it), before
    // the address transform; empty when the game has no downloaded content.
    std::string remoteCatalogAddress;
    // Where downloaded catalogues and bundles are kept; empty means "<data folder>/content".
    std::string cacheFolder;
    // Time-out of each catalogue or stamp request.
    double requestTimeoutSeconds = 15;
    // A zip bundle that unpacks to more than this is rejected.
    std::int64_t maxUnpackedBytes = std::int64_t{1} << 30;
    // Where completions are delivered; empty means the main synchronization context.
    net::MainThreadPost post;
};

// The addressable-content system: assets by key from the shipped catalogue and a downloaded
// one, bundles fetched from a file:// folder or an http(s) server and cached in the data
// folder, typed loads through the registered asset loaders.
//
// Call it from the main thread. Operations return handles at once; their work runs on worker
// threads and they complete on the main thread (or inside WaitForCompletion). Any operation
// initialises the system first if that has not happened yet.
class ContentSystem final : public IContentSystem {
  public:
    explicit ContentSystem(ContentSettings settings = {});
    // Running work is cancelled; its handles end as failed when their completion is delivered.
    ~ContentSystem() override;
    ContentSystem(const ContentSystem&) = delete;
    ContentSystem& operator=(const ContentSystem&) = delete;

    // Applied to every address before it is fetched (catalogue, stamp, bundles): the location
    // carries the address as written in `InternalId`. Null restores the identity.
    void SetInternalIdTransform(InternalIdTransform transform) override;
    std::string TransformInternalId(const ResourceLocation& location) const;

    // Loads the shipped catalogue and, when reachable, the downloaded one (or the cached copy
    // of it). The result is a locator over all catalogues. Succeeds also offline.
    AsyncOperationHandle<std::shared_ptr<ResourceLocator>> InitializeAsync(
        bool autoReleaseHandle = false) override;
    // One locator per catalogue, downloaded first; empty before initialisation.
    std::vector<std::shared_ptr<ResourceLocator>> ResourceLocators() const override;

    // The ids of catalogues whose stamp on the server differs from the loaded one. Fails when
    // the server cannot be asked.
    AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates(
        bool autoReleaseHandle = true) override;
    // Downloads those catalogues (all when the list is empty) and puts them in force.
    AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>> UpdateCatalogs(
        std::vector<std::string> catalogIds = {}, bool autoReleaseHandle = true) override;

    // Bytes still to download for a key (fails when the key is unknown), or for the union of
    // keys (unknown keys are skipped; fails only when none is known).
    AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::string& key) override;
    AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(
        const std::vector<std::string>& keys) override;

    // Downloads what a key, or the union of keys, needs into the cache, as one operation
    // with byte progress (GetDownloadStatus). Unknown keys as for the size.
    AsyncOperationHandle<> DownloadDependenciesAsync(const std::string& key,
                                                     bool autoReleaseHandle = false) override;
    AsyncOperationHandle<> DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                                     bool autoReleaseHandle = false) override;

    // Loads an asset, downloading its bundles first when needed. While a load of a key is
    // held, loading it again gives the very same object. Release the handle when done.
    using IContentSystem::LoadAssetAsync;
    AsyncOperationHandle<> LoadAssetAsync(const std::string& key, std::type_index type) override;

    // Removes the cached bundles of a key or keys; true when they are gone.
    AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::string& key,
                                                         bool autoReleaseHandle = true) override;
    AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::vector<std::string>& keys,
                                                         bool autoReleaseHandle = true) override;
    // Removes every cached bundle; true on success.
    bool ClearCache() override;
    // The folder that keeps downloaded catalogues.
    std::string CachedCatalogFolder() const override;
    std::string CacheFolder() const;

    // Assets currently held by load handles.
    std::size_t LoadedAssetCount() const;

    void WaitForRunningWork() override;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace pev::content
