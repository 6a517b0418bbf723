#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/async_operation_handle.h"
#include "platform/content/resource_location.h"
#include "platform/content/resource_locator.h"

namespace pev::content {

// What game code uses of the addressable-content system. ContentSystem is the real one;
// ScriptedContentSystem stands in for it in tests. Main thread only.
class IContentSystem {
  public:
    using InternalIdTransform = std::function<std::string(const ResourceLocation&)>;

    virtual ~IContentSystem() = default;

    // The system the game uses, installed by the composition.
    static std::shared_ptr<IContentSystem> Instance();
    static void SetInstance(std::shared_ptr<IContentSystem> system);

    // Applied to every address before it is fetched; null restores the identity.
    virtual void SetInternalIdTransform(InternalIdTransform transform) = 0;

    // The default arguments come from the static type of the call, so overrides should repeat the
    // same values.
    virtual AsyncOperationHandle<std::shared_ptr<ResourceLocator>> InitializeAsync(
        bool autoReleaseHandle = false) = 0;
    virtual std::vector<std::shared_ptr<ResourceLocator>> ResourceLocators() const = 0;

    virtual AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates(
        bool autoReleaseHandle = true) = 0;
    // The default here is to release the handle automatically, so a caller that wants to keep it
    // for later must pass false.
    virtual AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>> UpdateCatalogs(
        std::vector<std::string> catalogIds = {}, bool autoReleaseHandle = true) = 0;

    // Size queries and loads take no auto-release flag; the caller releases their handles.
    virtual AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::string& key) = 0;
    virtual AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(
        const std::vector<std::string>& keys) = 0;

    virtual AsyncOperationHandle<> DownloadDependenciesAsync(const std::string& key,
                                                             bool autoReleaseHandle = false) = 0;
    virtual AsyncOperationHandle<> DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                                             bool autoReleaseHandle = false) = 0;

    // Passes typeid(T) to the virtual overload and wraps the same operation in a typed handle, so
    // no second operation or extra reference to count arises here. A derived class that overrides
    // the other overload hides this template unless it adds a using-declaration.
    template <class T>
    AsyncOperationHandle<std::shared_ptr<T>> LoadAssetAsync(const std::string& key) {
        return AsyncOperationHandle<std::shared_ptr<T>>(LoadAssetAsync(key, typeid(T)).Operation());
    }
    virtual AsyncOperationHandle<> LoadAssetAsync(const std::string& key, std::type_index type) = 0;

    virtual AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::string& key,
                                                                 bool autoReleaseHandle = true) = 0;
    virtual AsyncOperationHandle<bool> ClearDependencyCacheAsync(
        const std::vector<std::string>& keys, bool autoReleaseHandle = true) = 0;
    virtual bool ClearCache() = 0;
    virtual std::string CachedCatalogFolder() const = 0;

    // Blocks until the work running on workers has ended and posted its completions. A
    // system without workers has nothing to wait for.
    virtual void WaitForRunningWork() {}
};

}  // namespace pev::content
