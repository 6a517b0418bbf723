#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/i_content_system.h"
#include "platform/net/main_thread_post.h"

namespace pev::content {

// A content system for tests of the code that uses one: the keys, their download sizes, their
// assets and their failures are scripted, and downloads either succeed at once or wait for
// the test to move them (progress, success, failure). Completions are posted like the real
// system's, so callers see the same order of events.
class ScriptedContentSystem final : public IContentSystem {
  public:
    struct ScriptedKey {
        std::int64_t downloadSize = 0;        // bytes to download; 0 when shipped or cached
        std::function<std::any()> makeAsset;  // a std::any holding std::shared_ptr<T>
        std::type_index type = typeid(void);  // the asset type; void accepts any load
        std::string failure;                  // set: loads and downloads of the key fail so
        std::vector<std::string> labels;
    };

    explicit ScriptedContentSystem(net::MainThreadPost post = {});

    void SetKey(const std::string& key, ScriptedKey script);
    template <class T>
    void SetAsset(const std::string& key, std::shared_ptr<T> asset, std::int64_t downloadSize = 0) {
        ScriptedKey s;
        s.downloadSize = downloadSize;
        s.type = typeid(T);
        s.makeAsset = [asset] { return std::any(asset); };
        SetKey(key, std::move(s));
    }
    void RemoveKey(const std::string& key);
    void SetCatalogUpdates(std::vector<std::string> catalogIds) {
        catalogUpdates_ = std::move(catalogIds);
    }
    // Set: catalogue checks and updates fail with this text.
    void SetCatalogFailure(std::string failure) { catalogFailure_ = std::move(failure); }
    void SetManualDownloads(bool manual) { manualDownloads_ = manual; }

    std::vector<AsyncOperationHandle<>> RunningDownloads() const;
    void AdvanceDownload(const AsyncOperationHandle<>& download, std::int64_t downloadedBytes);
    // Success: the download's keys read a size of 0 from then on.
    void CompleteDownload(const AsyncOperationHandle<>& download);
    void FailDownload(const AsyncOperationHandle<>& download, const std::string& failure);

    // Every request in order: "Initialize", "Load(Level_1)", "Download(Level_1,Level_2)", ...
    const std::vector<std::string>& Requests() const { return requests_; }
    std::size_t LoadedAssetCount() const { return held_.size(); }

    void SetInternalIdTransform(InternalIdTransform transform) override {
        transform_ = std::move(transform);
    }
    const InternalIdTransform& Transform() const { return transform_; }

    AsyncOperationHandle<std::shared_ptr<ResourceLocator>> InitializeAsync(
        bool autoReleaseHandle = false) override;
    std::vector<std::shared_ptr<ResourceLocator>> ResourceLocators() const override;
    AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates(
        bool autoReleaseHandle = true) override;
    AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>> UpdateCatalogs(
        std::vector<std::string> catalogIds = {}, bool autoReleaseHandle = true) override;
    AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::string& key) override;
    AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(
        const std::vector<std::string>& keys) override;
    AsyncOperationHandle<> DownloadDependenciesAsync(const std::string& key,
                                                     bool autoReleaseHandle = false) override;
    AsyncOperationHandle<> DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                                     bool autoReleaseHandle = false) override;
    using IContentSystem::LoadAssetAsync;
    AsyncOperationHandle<> LoadAssetAsync(const std::string& key, std::type_index type) override;
    AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::string& key,
                                                         bool autoReleaseHandle = true) override;
    AsyncOperationHandle<bool> ClearDependencyCacheAsync(const std::vector<std::string>& keys,
                                                         bool autoReleaseHandle = true) override;
    bool ClearCache() override;
    std::string CachedCatalogFolder() const override { return {}; }

  private:
    struct Download {
        std::shared_ptr<AsyncOperation> op;
        std::vector<std::string> keys;
    };
    struct Held {
        std::any asset;
        int refs = 0;
    };

    std::shared_ptr<AsyncOperation> NewOp(std::string name, bool autoRelease);
    // The scripted keys behind a key or label; empty when unknown.
    std::vector<std::string> Resolve(const std::string& keyOrLabel) const;
    // Known keys of the list; fails through the operation when none (or, single, the one) is known.
    bool ResolveAll(const std::vector<std::string>& keys, bool single,
                    const std::shared_ptr<AsyncOperation>& op, std::vector<std::string>& out) const;
    Download* FindDownload(const AsyncOperationHandle<>& handle);

    net::MainThreadPost post_;
    std::map<std::string, ScriptedKey> keys_;
    std::map<std::string, Held> held_;
    std::vector<Download> downloads_;
    std::vector<std::string> requests_;
    std::vector<std::string> catalogUpdates_;
    std::string catalogFailure_;
    bool manualDownloads_ = false;
    InternalIdTransform transform_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pev::content
