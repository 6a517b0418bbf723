/*
 * Runs asset loads, bundle downloads, catalogue checks and cache clearing as operations whose work
 * is handed to a runner. Each public asynchronous method makes an operation, gives the runner a
 * lambda that first initialises the catalogues, and returns a handle on that operation. A load
 * goes from key to catalogue entry, then to bundles fetched, checked and installed in the cache,
 * then to file bytes, and ends in a main-thread stage that shares the asset with other holders.
 * The lambdas hold the shared state by shared pointer, so it outlives the public object while work
 * is running, whereas the main stage and the release callback hold it only weakly.
 */
#include "platform/content/content_system.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/base/file_system.h"
#include "platform/content/asset_loaders.h"
#include "platform/content/bundle_archive.h"
#include "platform/content/bundle_cache.h"
#include "platform/content/catalog_set.h"
#include "platform/content/content_address.h"
#include "platform/content/content_hash.h"
#include "platform/content/content_io.h"
#include "platform/content/held_assets.h"
#include "platform/content/operation_runner.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"

namespace pev::content {

namespace fs = std::filesystem;
using engine::Debug;
using Outcome = AsyncOperation::Outcome;

namespace {

// The asset a load produced, on its way to the main thread.
struct LoadPayload {
    // The asset's file path as text. With the requested type it forms the key under which the
    // asset is held, so "levels/Level_1" and "Level_1" share one object when both lead to the same
    // file.
    std::string identity;
    std::any asset;  // set when a worker loader already ran
    AssetData data;  // for main-thread loaders
};

// A function-local static is built on first use, so the instance may be set or read from another
// file's static initialiser whatever the initialisation order.
std::mutex& InstanceMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<IContentSystem>& InstanceSlot() {
    static std::shared_ptr<IContentSystem> s;
    return s;
}

}  // namespace

// The parts of the system (catalogues, operations, held assets) and what ties them: the
// download and check of bundles.
struct ContentSystem::Impl {
    // Must stay the first member: members are initialised in declaration order, and the cache, the
    // catalogues and the runner are all built from these settings, the constructor's argument
    // having been moved away by then.
    ContentSettings settings;
    BundleCache cache;
    CatalogSet catalogs;
    OperationRunner runner;
    HeldAssets held;  // main thread only

    explicit Impl(ContentSettings s)
        : settings(std::move(s)),
          cache(fs::path(settings.cacheFolder)),
          catalogs(settings, cache.CatalogFolder()),
          runner(settings.post) {}

    // Each operation's worker lambda calls this first, outside its own try block, so an
    // initialisation failure does not get the operation's "Unable to ..." wrapper.
    void EnsureInitialized() {
        catalogs.EnsureInitialized([this] { cache.SweepTemp(); });
    }

    std::string BundleAddress(const ContentCatalog& catalog, const BundleInfo& b,
                              const std::string& file = {}) const {
        ResourceLocation loc{file.empty() ? b.location : ContentAddress::Combine(b.location, file),
                             b.name,
                             "Bundle",
                             "bundle",
                             {}};
        std::string address = catalogs.Transform(loc);
        if (ContentAddress::IsAbsolute(address)) return address;
        const std::string catalogAddress =
            catalog.IsBuiltIn() ? catalog.Address()
                                : ContentAddress::Parent(catalogs.RemoteCatalogAddress());
        // A relative bundle address has no meaning until the catalogue's own address is absolute,
        // so this stops with a clear message before a fetch is tried.
        if (!ContentAddress::IsAbsolute(catalogAddress)) {
            throw ContentException("The address of bundle '" + b.name + "' is not known yet (" +
                                   address + ").");
        }
        return ContentAddress::Combine(catalogAddress, address);
    }

    // Copies or downloads one file to `target`, adding its bytes to the operation's count.
    void FetchFile(const BundleInfo& b, const std::string& address, const fs::path& target,
                   std::int64_t expectedSize, AsyncOperation& op) const {
        // A file address is copied here in chunks, which gives it the same cancellation, size
        // limit and byte count as a download. This branch ends with its own return, so the code
        // below it deals with web addresses only.
        if (auto source = ContentAddress::ToFilePath(address)) {
            std::ifstream in(*source, std::ios::binary);
            if (!in) throw RemoteProviderException(address, "the file cannot be read");
            std::ofstream out(target, std::ios::binary | std::ios::trunc);
            if (!out) throw ContentException("Cannot write " + target.string());
            std::vector<char> buf(64 * 1024);
            std::int64_t copied = 0;
            // A short last read sets the stream's fail state but still delivers bytes, so the
            // count from gcount decides, not the stream state. A file of exactly 65536 bytes fills
            // one read, and the next one returns 0 and ends the loop.
            while (in) {
                if (op.CancelRequested()) throw ContentException("The download was cancelled.");
                in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
                const auto n = in.gcount();
                if (n <= 0) break;
                copied += n;
                // Tested before the write, so no byte beyond the expected size reaches the disk.
                // With 100000 expected and 100001 present, the second read brings the total to
                // 100001 and the bundle is rejected. A file that is too short passes here and is
                // caught by the caller's size or hash check.
                if (copied > expectedSize)
                    Reject(b, address + " is larger than the catalogue says");
                out.write(buf.data(), n);
                if (!out) throw ContentException("Cannot write " + target.string());
                op.Transfer().downloadedBytes += n;
            }
            // Reaching the end of the file also stops the loop, but only a real read error sets
            // the bad bit.
            if (in.bad()) throw RemoteProviderException(address, "the file cannot be read");
            return;
        }
        if (!ContentAddress::IsHttp(address))
            throw RemoteProviderException(address, "not a file or web address");
        net::HttpRequest request = net::HttpRequest::Get(address);
        request.downloadPath = target.string();
        // One byte more than expected is enough to know the file is wrong.
        request.maxBodyBytes = expectedSize + 1;
        auto response = net::HttpClient::Perform(request, &op.Transfer());
        // Tested before the general success check, so that an oversized body counts as a rejected
        // bundle and not as a server that could not be reached.
        if (response.bodyTooLarge) Reject(b, address + " is larger than the catalogue says");
        if (!response.Succeeded())
            throw RemoteProviderException(address, response.error, response.responseCode);
    }

    // Logs and throws, so code after a call can rely on the check having passed. The exception
    // names the bundle, and the operations that download wrap it as an inner exception.
    [[noreturn]] void Reject(const BundleInfo& b, const std::string& reason) const {
        Debug::LogErrorFormat("Bundle '{}' rejected: {}", b.name, reason);
        throw BundleRejectedException(b.name, reason);
    }

    // Downloads, checks and caches one bundle, unless it is there already.
    void EnsureBundle(const NeededBundle& need, AsyncOperation& op) {
        const BundleInfo& b = *need.bundle;
        // One lock per bundle name: two operations that need the same bundle take turns, while
        // different bundles do not block each other here.
        auto lock = cache.LockFor(b.name);
        std::lock_guard guard(*lock);
        // Asked again under the lock, because another operation may have installed the bundle
        // since the caller made its list of missing ones.
        if (cache.IsCached(b)) return;

        const fs::path staging = cache.NewTempPath(b.name);
        // Removes the staging folder and the archive on every way out, exceptions included. It is
        // declared after the lock guard and therefore destroyed before it, so the files go while
        // the bundle is still locked. A path that does not exist is no error for remove_all, which
        // covers folder bundles, where no archive is written.
        struct Cleanup {
            fs::path a, b;
            ~Cleanup() {
                std::error_code ec;
                fs::remove_all(a, ec);
                fs::remove_all(b, ec);
            }
        };
        const fs::path archive = staging.string() + ".zip";
        Cleanup cleanup{staging, archive};

        if (b.format == BundleFormat::Zip) {
            FetchFile(b, BundleAddress(*need.catalog, b), archive, b.size, op);
            std::error_code ec;
            const auto size = static_cast<std::int64_t>(fs::file_size(archive, ec));
            // Comparing sizes is cheap and gives a clearer message than a hash mismatch, so it
            // comes before the whole archive is read. When the size cannot be read, file_size
            // returns the largest unsigned value, which shows as -1 in the text.
            if (ec || size != b.size)
                Reject(b,
                       "its size is " + std::to_string(size) + ", not " + std::to_string(b.size));
            const auto hash = ContentHash::OfFile(archive);
            if (!hash || *hash != b.hash) Reject(b, "its hash does not match the catalogue");
            std::string error;
            // Unpacking starts only after size and hash have matched, so the extractor does not
            // see an archive that differs from the catalogue's. The limit covers the unpacked
            // bytes, which the archive's own size does not bound.
            if (!BundleArchive::ExtractZip(archive, staging, settings.maxUnpackedBytes, &error))
                Reject(b, error);
        } else {
            // A folder bundle has no archive to check, so each listed file is fetched to its
            // relative place in staging and compared with its own hash. The first mismatch drops
            // the whole bundle, files already fetched included.
            for (const auto& f : b.files) {
                const fs::path target = staging / fs::path(f.path);
                std::error_code ec;
                fs::create_directories(target.parent_path(), ec);
                FetchFile(b, BundleAddress(*need.catalog, b, f.path), target, f.size, op);
                const auto hash = ContentHash::OfFile(target);
                if (!hash || *hash != f.hash)
                    Reject(b, "the hash of '" + f.path + "' does not match");
            }
        }
        std::string error;
        // The cache gets the staging folder only once every check above has passed, so a
        // half-fetched bundle is not installed.
        if (!cache.Install(b, staging, &error))
            throw ContentException("Bundle '" + b.name + "': " + error);
    }

    // Downloads what is needed with one byte count over all of it.
    void EnsureBundles(const std::vector<NeededBundle>& bundles, AsyncOperation& op) {
        // The total is fixed before the first transfer, so progress runs over the whole job. With
        // missing bundles of 100 and 50 bytes the total is 150, and the count stands at 100 after
        // the first and 150 after the second.
        std::vector<NeededBundle> missing;
        std::int64_t total = 0;
        for (const auto& n : bundles) {
            if (cache.IsCached(*n.bundle)) continue;
            missing.push_back(n);
            total += n.bundle->size;
        }
        op.SetTotalBytes(total);
        std::int64_t done = 0;
        for (const auto& n : missing) {
            // Bundles are fetched one after another and the first failure ends the loop. Those
            // already installed stay in the cache, so a retry counts and fetches only the rest.
            EnsureBundle(n, op);
            // Exact count after each bundle, whatever the transfer reported on the way.
            done += n.bundle->size;
            op.Transfer().downloadedBytes = done;
        }
    }

    fs::path FileOf(const Located& at) const {
        if (at.entry->bundle.empty()) {
            auto folder = ContentAddress::ToFilePath(at.catalog->Address());
            if (!folder)
                throw ContentException("Catalogue " + at.catalog->Id() + " has no folder.");
            return *folder / fs::path(at.entry->location);
        }
        // Not tested for null: this relies on the catalogue leaving out entries whose bundle it
        // does not have.
        const auto* b = at.catalog->Bundle(at.entry->bundle);
        return cache.PathOf(*b) / fs::path(at.entry->location);
    }
};

// --- ContentSystem ------------------------------------------------------------------

ContentSystem::ContentSystem(ContentSettings settings) {
    // Empty settings get their defaults before the shared state is built, since the cache folder
    // and the delivery function are read during its construction.
    if (settings.builtInFolder.empty())
        settings.builtInFolder = engine::Resources::AssetsDirectory();
    if (settings.cacheFolder.empty()) {
        settings.cacheFolder = Path::Combine(engine::Application::persistentDataPath(), "content");
    }
    if (!settings.post) settings.post = net::MainContextPost();
    impl_ = std::make_shared<Impl>(std::move(settings));
}

ContentSystem::~ContentSystem() {
    // Lambdas still running own a share of the state, so it is freed when the last of them ends,
    // not necessarily here.
    impl_->runner.CancelAll();
}

std::shared_ptr<IContentSystem> IContentSystem::Instance() {
    std::lock_guard lock(InstanceMutex());
    // Returns a shared pointer of its own, so a caller can go on using the system after another
    // one has been set.
    return InstanceSlot();
}

void IContentSystem::SetInstance(std::shared_ptr<IContentSystem> system) {
    std::lock_guard lock(InstanceMutex());
    // If this held the last reference to the previous system, that system is destroyed while the
    // mutex is locked, so its destructor must not call Instance or SetInstance.
    InstanceSlot() = std::move(system);
}

void ContentSystem::SetInternalIdTransform(InternalIdTransform transform) {
    impl_->catalogs.SetTransform(std::move(transform));
}

std::string ContentSystem::TransformInternalId(const ResourceLocation& location) const {
    return impl_->catalogs.Transform(location);
}

AsyncOperationHandle<std::shared_ptr<ResourceLocator>> ContentSystem::InitializeAsync(
    bool autoRelease) {
    auto op = impl_->runner.NewOp("InitializeAsync", autoRelease);
    impl_->runner.Run(op, [impl = impl_](AsyncOperation&) {
        impl->EnsureInitialized();
        return Outcome::Success(impl->catalogs.AllLocator());
    });
    return AsyncOperationHandle<std::shared_ptr<ResourceLocator>>(op);
}

std::vector<std::shared_ptr<ResourceLocator>> ContentSystem::ResourceLocators() const {
    std::vector<std::shared_ptr<ResourceLocator>> out;
    if (!impl_->catalogs.IsInitialized()) return out;
    for (const auto& c : impl_->catalogs.Catalogs()) {
        out.push_back(std::make_shared<ResourceLocator>(c->Id(), std::vector{c}));
    }
    return out;
}

AsyncOperationHandle<std::vector<std::string>> ContentSystem::CheckForCatalogUpdates(
    bool autoRelease) {
    auto op = impl_->runner.NewOp("CheckForCatalogUpdates", autoRelease);
    impl_->runner.Run(op, [impl = impl_](AsyncOperation&) {
        impl->EnsureInitialized();
        std::vector<std::string> changed;
        // A game without downloaded content has nothing to compare, which counts as success with
        // an empty list.
        if (!impl->catalogs.HasRemote()) return Outcome::Success(changed);
        std::string stamp;
        try {
            stamp = impl->catalogs.FetchServerStamp();
        } catch (...) {
            return Outcome::Failure(
                WithInner(ContentException("Unable to check for catalogue updates."),
                          std::current_exception()));
        }
        // Only the stamp is fetched and compared, the catalogue in force stays as it is. The list
        // holds at most one id, that of the downloaded catalogue.
        if (!impl->catalogs.RemoteHasStamp(stamp)) changed.push_back(impl->catalogs.RemoteId());
        return Outcome::Success(changed);
    });
    return AsyncOperationHandle<std::vector<std::string>>(op);
}

AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>> ContentSystem::UpdateCatalogs(
    std::vector<std::string> ids, bool autoRelease) {
    auto op = impl_->runner.NewOp("UpdateCatalogs", autoRelease);
    impl_->runner.Run(op, [impl = impl_, ids = std::move(ids)](AsyncOperation&) {
        impl->EnsureInitialized();
        std::vector<std::shared_ptr<ResourceLocator>> updated;
        // All ids are checked before anything is fetched, so one unknown id fails the call and
        // leaves the catalogues unchanged. An empty list passes straight through and means the
        // downloaded catalogue, and a repeated id still causes a single load.
        for (const auto& id : ids) {
            if (id != impl->catalogs.RemoteId() || !impl->catalogs.HasRemote()) {
                return Outcome::Failure(
                    std::make_exception_ptr(ContentException("Unknown catalogue '" + id + "'.")));
            }
        }
        if (!impl->catalogs.HasRemote()) return Outcome::Success(updated);
        try {
            impl->catalogs.LoadRemote(false);
        } catch (...) {
            return Outcome::Failure(WithInner(
                ContentException("Unable to update catalogue " + impl->catalogs.RemoteId() + "."),
                std::current_exception()));
        }
        updated.push_back(std::make_shared<ResourceLocator>(impl->catalogs.RemoteId(),
                                                            std::vector{impl->catalogs.Remote()}));
        return Outcome::Success(updated);
    });
    return AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>>(op);
}

AsyncOperationHandle<std::int64_t> ContentSystem::GetDownloadSizeAsync(const std::string& key) {
    auto op = impl_->runner.NewOp("GetDownloadSize(" + key + ")", false);
    impl_->runner.Run(op, [impl = impl_, key](AsyncOperation&) {
        impl->EnsureInitialized();
        std::int64_t size = 0;
        // The flag makes an unknown key an error, while the overload for several keys passes false
        // to skip unknown ones. Sizes come from the catalogue, so with bundles of 300 and 200
        // bytes and the first one cached the result is 200, and it is 0 when everything is cached.
        for (const auto& n : impl->catalogs.BundlesOf({key}, true)) {
            if (!impl->cache.IsCached(*n.bundle)) size += n.bundle->size;
        }
        return Outcome::Success(size);
    });
    return AsyncOperationHandle<std::int64_t>(op);
}

AsyncOperationHandle<std::int64_t> ContentSystem::GetDownloadSizeAsync(
    const std::vector<std::string>& keys) {
    auto op = impl_->runner.NewOp("GetDownloadSize(" + KeyListText(keys) + ")", false);
    impl_->runner.Run(op, [impl = impl_, keys](AsyncOperation&) {
        impl->EnsureInitialized();
        std::int64_t size = 0;
        for (const auto& n : impl->catalogs.BundlesOf(keys, false)) {
            if (!impl->cache.IsCached(*n.bundle)) size += n.bundle->size;
        }
        return Outcome::Success(size);
    });
    return AsyncOperationHandle<std::int64_t>(op);
}

AsyncOperationHandle<> ContentSystem::DownloadDependenciesAsync(const std::string& key,
                                                                bool autoRelease) {
    auto op = impl_->runner.NewOp("DownloadDependencies(" + key + ")", autoRelease);
    impl_->runner.Run(op, [impl = impl_, key](AsyncOperation& o) {
        impl->EnsureInitialized();
        try {
            // Resolving the key happens inside the try block too, so an unknown key is reported as
            // the inner exception of the download failure.
            impl->EnsureBundles(impl->catalogs.BundlesOf({key}, true), o);
        } catch (...) {
            return Outcome::Failure(
                WithInner(ContentException("Unable to download the dependencies of '" + key + "'."),
                          std::current_exception()));
        }
        return Outcome::Success();
    });
    return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<> ContentSystem::DownloadDependenciesAsync(
    const std::vector<std::string>& keys, bool autoRelease) {
    auto op = impl_->runner.NewOp("DownloadDependencies(" + KeyListText(keys) + ")", autoRelease);
    impl_->runner.Run(op, [impl = impl_, keys](AsyncOperation& o) {
        impl->EnsureInitialized();
        try {
            // Unknown keys are skipped here, and the bundles of the remaining ones are fetched
            // under one shared byte count.
            impl->EnsureBundles(impl->catalogs.BundlesOf(keys, false), o);
        } catch (...) {
            return Outcome::Failure(
                WithInner(ContentException("Unable to download the dependencies of " +
                                           KeyListText(keys) + "."),
                          std::current_exception()));
        }
        return Outcome::Success();
    });
    return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<> ContentSystem::LoadAssetAsync(const std::string& key, std::type_index type) {
    auto op = impl_->runner.NewOp("LoadAsset(" + key + ")", false);
    // Looked up before any work starts, and both lambdas below take a copy of the loader. A
    // missing one is reported through the handle like other failures, not thrown at the caller.
    auto loader = AssetLoaders::Find(type);
    if (!loader) {
        op->Finish(Outcome::Failure(std::make_exception_ptr(ContentException(
            std::string("No asset loader is registered for type ") + type.name() + "."))));
        return AsyncOperationHandle<>(op);
    }

    // Main thread: share what is loaded already, else run the main-thread loader.
    std::weak_ptr<Impl> weakImpl = impl_;
    // The operation keeps this stage, so a strong pointer to the operation inside it would form a
    // cycle and neither would be freed.
    std::weak_ptr<AsyncOperation> weakOp = op;
    op->SetMainStage([weakImpl, weakOp, type, loader = *loader](Outcome in) -> Outcome {
        auto impl = weakImpl.lock();
        auto self = weakOp.lock();
        if (in.status != AsyncOperationStatus::Succeeded || !impl || !self) return in;
        // The cast needs exactly this shared pointer type, so both places below that finish with
        // success must pass a payload and not the asset itself.
        auto payload = std::any_cast<std::shared_ptr<LoadPayload>>(in.result);
        // The type is part of the key because one file can be loaded as two asset types, which are
        // separate objects with separate releases.
        const auto id = std::make_pair(payload->identity, type);
        std::any asset = impl->held.Acquire(id, [&] {
            return payload->asset.has_value() ? payload->asset : loader.load(payload->data);
        });
        // Set only after the asset has been acquired, so a failed load has nothing to give back.
        // If the system is gone by then, the callback does nothing.
        self->SetOnRelease([weakImpl, id] {
            if (auto i = weakImpl.lock()) i->held.Release(id);
        });
        return Outcome::Success(std::move(asset));
    });

    // Already loaded: no work at all.
    if (impl_->catalogs.IsInitialized()) {
        if (auto at = impl_->catalogs.Locate(key);
            at && AssetLoaders::Accepts(*loader, at->entry->type)) {
            try {
                const auto identity = impl_->FileOf(*at).string();
                if (impl_->held.Contains({identity, type})) {
                    auto payload = std::make_shared<LoadPayload>();
                    payload->identity = identity;
                    op->Finish(Outcome::Success(payload));
                    return AsyncOperationHandle<>(op);
                }
            } catch (const std::exception&) {
                // The worker reports it with the key's other failures.
            }
        }
    }

    impl_->runner.Run(op, [impl = impl_, key, loader = *loader](AsyncOperation& o) {
        impl->EnsureInitialized();
        try {
            auto at = impl->catalogs.Locate(key);
            // Thrown inside the try block, so the handle's failure is the "Unable to load"
            // exception and the invalid key is its inner one. Code that looks for a bad key has to
            // look inside.
            if (!at) throw InvalidKeyException(key);
            if (!AssetLoaders::Accepts(loader, at->entry->type)) {
                throw InvalidKeyException(
                    key, "it holds a " + at->entry->type + ", not a " + loader.typeName + ".");
            }
            std::vector<NeededBundle> bundles;
            for (const auto* b : at->catalog->BundlesFor(*at->entry))
                bundles.push_back({at->catalog, b});
            // Must come before the read below: it brings in the entry's own bundle and those of
            // its dependencies, and the file of a bundled entry lies in the cache.
            impl->EnsureBundles(bundles, o);

            auto payload = std::make_shared<LoadPayload>();
            const fs::path file = impl->FileOf(*at);
            payload->identity = file.string();
            auto bytes = ReadWholeFile(file);
            if (!bytes) throw ContentException("Cannot read " + file.string() + ".");
            payload->data = AssetData{key, ResourceLocator::LocationOf(*at->catalog, *at->entry),
                                      file, std::move(*bytes)};
            // A worker loader runs here, off the main thread, and its result travels in the
            // payload. For other loaders the asset stays empty, which tells the main stage to call
            // them with the bytes.
            if (loader.thread == LoaderThread::Worker) payload->asset = loader.load(payload->data);
            return Outcome::Success(payload);
        } catch (...) {
            return Outcome::Failure(
                WithInner(ContentException("Unable to load the asset '" + key + "'."),
                          std::current_exception()));
        }
    });
    return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<bool> ContentSystem::ClearDependencyCacheAsync(const std::string& key,
                                                                    bool autoRelease) {
    // The single key goes through the list form, so an unknown key here ends as true, unlike in
    // the size and download calls, where it is a failure.
    return ClearDependencyCacheAsync(std::vector<std::string>{key}, autoRelease);
}

AsyncOperationHandle<bool> ContentSystem::ClearDependencyCacheAsync(
    const std::vector<std::string>& keys, bool autoRelease) {
    auto op = impl_->runner.NewOp("ClearDependencyCache(" + KeyListText(keys) + ")", autoRelease);
    impl_->runner.Run(op, [impl = impl_, keys](AsyncOperation&) {
        impl->EnsureInitialized();
        std::vector<NeededBundle> bundles;
        try {
            bundles = impl->catalogs.BundlesOf(keys, false);
        } catch (const InvalidKeyException&) {
            return Outcome::Success(true);  // nothing of these keys can be cached
        }
        bool all = true;
        for (const auto& n : bundles) {
            // The same lock a download of this bundle holds, so removal waits until a running
            // fetch and install has finished.
            auto lock = impl->cache.LockFor(n.bundle->name);
            std::lock_guard guard(*lock);
            // Remove stands to the left of the && so that it runs for every bundle. The other way
            // round, the first failure would leave all later bundles in the cache.
            all = impl->cache.Remove(n.bundle->name) && all;
        }
        return Outcome::Success(all);
    });
    return AsyncOperationHandle<bool>(op);
}

bool ContentSystem::ClearCache() {
    // Runs at once on the calling thread and returns its result directly, without an operation or
    // handle.
    return impl_->cache.Clear();
}

std::string ContentSystem::CachedCatalogFolder() const {
    return impl_->cache.CatalogFolder().string();
}
std::string ContentSystem::CacheFolder() const {
    return impl_->cache.Root().string();
}

std::size_t ContentSystem::LoadedAssetCount() const {
    return impl_->held.Count();
}

void ContentSystem::WaitForRunningWork() {
    impl_->runner.WaitForRunningWork();
}

}  // namespace pev::content
