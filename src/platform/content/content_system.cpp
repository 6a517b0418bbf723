#include "platform/content/content_system.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/base/file_system.h"
#include "platform/content/asset_loaders.h"
#include "platform/content/bundle_archive.h"
#include "platform/content/bundle_cache.h"
#include "platform/content/content_address.h"
#include "platform/content/content_hash.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "platform/net/worker_threads.h"

namespace pev::content {

namespace fs = std::filesystem;
using engine::Debug;
using Outcome = AsyncOperation::Outcome;

namespace {

constexpr const char* kAllCatalogsLocator = "Catalogs";
// A catalogue or stamp bigger than this is not one; it would only fill the memory.
constexpr std::int64_t kMaxCatalogBytes = std::int64_t{64} << 20;

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < 5; ++i) out += (i ? ", " : "") + keys[i];
    if (keys.size() > 5) out += ", ... (" + std::to_string(keys.size()) + " keys)";
    return out;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

// The asset a load produced, on its way to the main thread.
struct LoadPayload {
    std::string identity;
    std::any asset;  // set when a worker loader already ran
    AssetData data;  // for main-thread loaders
};

struct Located {
    std::shared_ptr<const ContentCatalog> catalog;
    const CatalogEntry* entry = nullptr;
};

struct NeededBundle {
    std::shared_ptr<const ContentCatalog> catalog;
    const BundleInfo* bundle = nullptr;
};

std::mutex& InstanceMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<IContentSystem>& InstanceSlot() {
    static std::shared_ptr<IContentSystem> s;
    return s;
}

}  // namespace

struct ContentSystem::Impl : std::enable_shared_from_this<Impl> {
    ContentSettings settings;
    BundleCache cache;
    std::string remoteId;

    mutable std::mutex transformMutex;
    InternalIdTransform transform;

    // Catalogue state, written by workers under the lock, read by everyone.
    mutable std::mutex stateMutex;
    bool initialized = false;
    std::shared_ptr<const ContentCatalog> builtIn;
    std::shared_ptr<const ContentCatalog> remote;
    std::string remoteStamp;

    std::mutex initMutex;  // one initialisation at a time; others wait for it

    std::mutex liveMutex;
    std::vector<std::weak_ptr<AsyncOperation>> live;

    // Main thread only: loaded assets by (file, type) with the count of handles holding them.
    struct Held {
        std::any asset;
        int refs = 0;
    };
    std::map<std::pair<std::string, std::type_index>, Held> loaded;

    explicit Impl(ContentSettings s)
        : settings(std::move(s)), cache(fs::path(settings.cacheFolder)) {
        remoteId = ContentAddress::Stem(settings.remoteCatalogAddress);
        if (!settings.remoteCatalogAddress.empty() &&
            (remoteId.empty() || !IsSafeRelativePath(remoteId) ||
             remoteId.find('/') != std::string::npos)) {
            remoteId = "remote";
        }
    }

    // --- operations -----------------------------------------------------------------

    std::shared_ptr<AsyncOperation> NewOp(std::string name, bool autoRelease) {
        auto op = AsyncOperation::Create(std::move(name), settings.post);
        op->SetAutoRelease(autoRelease);
        std::lock_guard lock(liveMutex);
        std::erase_if(live, [](const auto& w) { return w.expired(); });
        live.push_back(op);
        return op;
    }

    void Run(const std::shared_ptr<AsyncOperation>& op,
             std::function<Outcome(AsyncOperation&)> work) {
        auto self = shared_from_this();
        const bool queued = net::WorkerThreads::Shared().Run([self, op, work = std::move(work)] {
            Outcome outcome;
            try {
                if (op->CancelRequested())
                    throw ContentException("The content system is shutting down.");
                outcome = work(*op);
            } catch (...) {
                outcome = Outcome::Failure(std::current_exception());
            }
            op->Finish(std::move(outcome));
        });
        if (!queued) {
            op->Finish(Outcome::Failure(
                std::make_exception_ptr(ContentException("The content system is shutting down."))));
        }
    }

    void CancelAll() {
        std::lock_guard lock(liveMutex);
        for (auto& w : live) {
            if (auto op = w.lock()) op->RequestCancel();
        }
    }

    // --- addresses ------------------------------------------------------------------

    std::string Transform(const ResourceLocation& loc) const {
        InternalIdTransform fn;
        {
            std::lock_guard lock(transformMutex);
            fn = transform;
        }
        if (!fn) return loc.InternalId;
        try {
            return fn(loc);
        } catch (const std::exception& e) {
            Debug::LogErrorFormat("Address transform failed for {}: {}", loc.InternalId, e.what());
            return loc.InternalId;
        }
    }

    std::string RemoteCatalogAddress() const {
        ResourceLocation loc{
            settings.remoteCatalogAddress, remoteId, "ContentCatalog", "catalog", {}};
        return Transform(loc);
    }

    std::string RemoteStampAddress() const {
        ResourceLocation loc{ContentAddress::WithExtension(settings.remoteCatalogAddress, ".hash"),
                             remoteId,
                             "ContentCatalogHash",
                             "catalog",
                             {}};
        return Transform(loc);
    }

    std::string BundleAddress(const ContentCatalog& catalog, const BundleInfo& b,
                              const std::string& file = {}) const {
        ResourceLocation loc{file.empty() ? b.location : ContentAddress::Combine(b.location, file),
                             b.name,
                             "Bundle",
                             "bundle",
                             {}};
        std::string address = Transform(loc);
        if (ContentAddress::IsAbsolute(address)) return address;
        const std::string catalogAddress = catalog.IsBuiltIn()
                                               ? catalog.Address()
                                               : ContentAddress::Parent(RemoteCatalogAddress());
        if (!ContentAddress::IsAbsolute(catalogAddress)) {
            throw ContentException("The address of bundle '" + b.name + "' is not known yet (" +
                                   address + ").");
        }
        return ContentAddress::Combine(catalogAddress, address);
    }

    // --- fetching -------------------------------------------------------------------

    std::string FetchText(const std::string& address) const {
        if (auto path = ContentAddress::ToFilePath(address)) {
            auto text = ReadFile(*path);
            if (!text) throw RemoteProviderException(address, "the file cannot be read");
            return *text;
        }
        if (!ContentAddress::IsHttp(address))
            throw RemoteProviderException(address, "not a file or web address");
        auto request = net::HttpRequest::Get(address, settings.requestTimeoutSeconds);
        request.maxBodyBytes = kMaxCatalogBytes;
        auto response = net::HttpClient::Perform(request);
        if (!response.Succeeded())
            throw RemoteProviderException(address, response.error, response.responseCode);
        return response.body;
    }

    // Copies or downloads one file to `target`, adding its bytes to the operation's count.
    void FetchFile(const BundleInfo& b, const std::string& address, const fs::path& target,
                   std::int64_t expectedSize, AsyncOperation& op) const {
        if (auto source = ContentAddress::ToFilePath(address)) {
            std::ifstream in(*source, std::ios::binary);
            if (!in) throw RemoteProviderException(address, "the file cannot be read");
            std::ofstream out(target, std::ios::binary | std::ios::trunc);
            if (!out) throw ContentException("Cannot write " + target.string());
            std::vector<char> buf(64 * 1024);
            std::int64_t copied = 0;
            while (in) {
                if (op.CancelRequested()) throw ContentException("The download was cancelled.");
                in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
                const auto n = in.gcount();
                if (n <= 0) break;
                copied += n;
                if (copied > expectedSize)
                    Reject(b, address + " is larger than the catalogue says");
                out.write(buf.data(), n);
                if (!out) throw ContentException("Cannot write " + target.string());
                op.Transfer().downloadedBytes += n;
            }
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
        if (response.bodyTooLarge) Reject(b, address + " is larger than the catalogue says");
        if (!response.Succeeded())
            throw RemoteProviderException(address, response.error, response.responseCode);
    }

    [[noreturn]] void Reject(const BundleInfo& b, const std::string& reason) const {
        Debug::LogErrorFormat("Bundle '{}' rejected: {}", b.name, reason);
        throw BundleRejectedException(b.name, reason);
    }

    // Downloads, checks and caches one bundle, unless it is there already.
    void EnsureBundle(const NeededBundle& need, AsyncOperation& op) {
        const BundleInfo& b = *need.bundle;
        auto lock = cache.LockFor(b.name);
        std::lock_guard guard(*lock);
        if (cache.IsCached(b)) return;

        const fs::path staging = cache.NewTempPath(b.name);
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
            if (ec || size != b.size)
                Reject(b,
                       "its size is " + std::to_string(size) + ", not " + std::to_string(b.size));
            const auto hash = ContentHash::OfFile(archive);
            if (!hash || *hash != b.hash) Reject(b, "its hash does not match the catalogue");
            std::string error;
            if (!BundleArchive::ExtractZip(archive, staging, settings.maxUnpackedBytes, &error))
                Reject(b, error);
        } else {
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
        if (!cache.Install(b, staging, &error))
            throw ContentException("Bundle '" + b.name + "': " + error);
    }

    // Downloads what is needed with one byte count over all of it.
    void EnsureBundles(const std::vector<NeededBundle>& bundles, AsyncOperation& op) {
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
            EnsureBundle(n, op);
            // Exact count after each bundle, whatever the transfer reported on the way.
            done += n.bundle->size;
            op.Transfer().downloadedBytes = done;
        }
    }

    // --- catalogues -----------------------------------------------------------------

    std::vector<std::shared_ptr<const ContentCatalog>> Catalogs() const {
        std::lock_guard lock(stateMutex);
        std::vector<std::shared_ptr<const ContentCatalog>> out;
        if (remote) out.push_back(remote);
        if (builtIn) out.push_back(builtIn);
        return out;
    }

    bool HasRemote() const { return !settings.remoteCatalogAddress.empty(); }

    fs::path CachedCatalogPath(const char* extension) const {
        return cache.CatalogFolder() / (remoteId + extension);
    }

    std::shared_ptr<const ContentCatalog> ReadCachedCatalog(std::string* stamp) const {
        auto text = ReadFile(CachedCatalogPath(".json"));
        auto cachedStamp = ReadFile(CachedCatalogPath(".hash"));
        if (!text || !cachedStamp) return nullptr;
        auto cat = ContentCatalog::Parse(*text, remoteId, settings.remoteCatalogAddress, false);
        if (cat && stamp) *stamp = Trim(*cachedStamp);
        return cat;
    }

    // Fetches the downloaded catalogue unless the loaded one has the server's stamp.
    void LoadRemote(bool useCache) {
        const std::string address = RemoteCatalogAddress();
        if (!ContentAddress::IsAbsolute(address)) {
            throw ContentException("The catalogue address is not known yet (" + address + ").");
        }
        const std::string stamp = Trim(FetchText(RemoteStampAddress()));
        if (useCache) {
            std::string cachedStamp;
            if (auto cached = ReadCachedCatalog(&cachedStamp); cached && cachedStamp == stamp) {
                SetRemote(cached, stamp);
                return;
            }
        }
        const std::string text = FetchText(address);
        auto cat = ContentCatalog::Parse(text, remoteId, settings.remoteCatalogAddress, false);
        if (!cat) throw ContentException("The catalogue at " + address + " is not valid.");
        std::error_code ec;
        fs::create_directories(cache.CatalogFolder(), ec);
        if (!File::ReplaceAtomically(CachedCatalogPath(".json").string(), text) ||
            !File::ReplaceAtomically(CachedCatalogPath(".hash").string(), stamp)) {
            Debug::LogWarningFormat("Cannot keep a copy of catalogue {}: {}", remoteId,
                                    File::LastError());
        }
        SetRemote(cat, stamp);
    }

    void SetRemote(std::shared_ptr<const ContentCatalog> cat, std::string stamp) {
        std::lock_guard lock(stateMutex);
        remote = std::move(cat);
        remoteStamp = std::move(stamp);
    }

    void EnsureInitialized() {
        std::lock_guard initLock(initMutex);
        {
            std::lock_guard lock(stateMutex);
            if (initialized) return;
        }
        auto shipped = ContentCatalog::FromFolder(fs::path(settings.builtInFolder));
        {
            std::lock_guard lock(stateMutex);
            builtIn = shipped;
        }
        cache.SweepTemp();
        if (HasRemote()) {
            try {
                LoadRemote(true);
            } catch (const std::exception& e) {
                std::string stamp;
                if (auto cached = ReadCachedCatalog(&stamp)) {
                    SetRemote(cached, stamp);
                    Debug::LogWarningFormat("Using the cached catalogue {}: {}", remoteId,
                                            e.what());
                } else {
                    Debug::LogWarningFormat("No downloaded catalogue yet: {}", e.what());
                }
            }
        }
        std::lock_guard lock(stateMutex);
        initialized = true;
    }

    bool IsInitialized() const {
        std::lock_guard lock(stateMutex);
        return initialized;
    }

    std::optional<Located> Locate(const std::string& key) const {
        for (const auto& c : Catalogs()) {
            if (const auto* e = c->Find(key)) return Located{c, e};
        }
        return std::nullopt;
    }

    // The bundles of a key, or the union of those of several keys; each bundle once.
    std::vector<NeededBundle> BundlesOf(const std::vector<std::string>& keys,
                                        bool eachMustExist) const {
        std::vector<NeededBundle> out;
        std::set<std::string> names;
        bool any = false;
        const auto catalogs = Catalogs();
        for (const auto& key : keys) {
            bool found = false;
            for (const auto& c : catalogs) {
                auto entries = c->FindAll(key);
                if (entries.empty()) continue;
                found = true;
                for (const auto* e : entries) {
                    for (const auto* b : c->BundlesFor(*e)) {
                        if (names.insert(b->name).second) out.push_back({c, b});
                    }
                }
                break;  // the first catalogue that knows the key decides
            }
            if (!found && eachMustExist) throw InvalidKeyException(key);
            any = any || found;
        }
        if (!any && !keys.empty()) throw InvalidKeyException(JoinKeys(keys));
        return out;
    }

    fs::path FileOf(const Located& at) const {
        if (at.entry->bundle.empty()) {
            auto folder = ContentAddress::ToFilePath(at.catalog->Address());
            if (!folder)
                throw ContentException("Catalogue " + at.catalog->Id() + " has no folder.");
            return *folder / fs::path(at.entry->location);
        }
        const auto* b = at.catalog->Bundle(at.entry->bundle);
        return cache.PathOf(*b) / fs::path(at.entry->location);
    }

    std::shared_ptr<ResourceLocator> AllLocator() const {
        return std::make_shared<ResourceLocator>(kAllCatalogsLocator, Catalogs());
    }
};

// --- ContentSystem ------------------------------------------------------------------

ContentSystem::ContentSystem(ContentSettings settings) {
    if (settings.builtInFolder.empty())
        settings.builtInFolder = engine::Resources::AssetsDirectory();
    if (settings.cacheFolder.empty()) {
        settings.cacheFolder = Path::Combine(engine::Application::persistentDataPath(), "content");
    }
    if (!settings.post) settings.post = net::MainContextPost();
    impl_ = std::make_shared<Impl>(std::move(settings));
}

ContentSystem::~ContentSystem() {
    impl_->CancelAll();
}

std::shared_ptr<IContentSystem> IContentSystem::Instance() {
    std::lock_guard lock(InstanceMutex());
    return InstanceSlot();
}

void IContentSystem::SetInstance(std::shared_ptr<IContentSystem> system) {
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(system);
}

void ContentSystem::SetInternalIdTransform(InternalIdTransform transform) {
    std::lock_guard lock(impl_->transformMutex);
    impl_->transform = std::move(transform);
}

std::string ContentSystem::TransformInternalId(const ResourceLocation& location) const {
    return impl_->Transform(location);
}

AsyncOperationHandle<std::shared_ptr<ResourceLocator>> ContentSystem::InitializeAsync(
    bool autoRelease) {
    auto op = impl_->NewOp("InitializeAsync", autoRelease);
    impl_->Run(op, [impl = impl_](AsyncOperation&) {
        impl->EnsureInitialized();
        return Outcome::Success(impl->AllLocator());
    });
    return AsyncOperationHandle<std::shared_ptr<ResourceLocator>>(op);
}

std::vector<std::shared_ptr<ResourceLocator>> ContentSystem::ResourceLocators() const {
    std::vector<std::shared_ptr<ResourceLocator>> out;
    if (!impl_->IsInitialized()) return out;
    for (const auto& c : impl_->Catalogs()) {
        out.push_back(std::make_shared<ResourceLocator>(c->Id(), std::vector{c}));
    }
    return out;
}

AsyncOperationHandle<std::vector<std::string>> ContentSystem::CheckForCatalogUpdates(
    bool autoRelease) {
    auto op = impl_->NewOp("CheckForCatalogUpdates", autoRelease);
    impl_->Run(op, [impl = impl_](AsyncOperation&) {
        impl->EnsureInitialized();
        std::vector<std::string> changed;
        if (!impl->HasRemote()) return Outcome::Success(changed);
        std::string stamp;
        try {
            const std::string address = impl->RemoteStampAddress();
            if (!ContentAddress::IsAbsolute(address)) {
                throw ContentException("The catalogue address is not known yet (" + address + ").");
            }
            stamp = Trim(impl->FetchText(address));
        } catch (...) {
            return Outcome::Failure(
                WithInner(ContentException("Unable to check for catalogue updates."),
                          std::current_exception()));
        }
        std::lock_guard lock(impl->stateMutex);
        if (!impl->remote || impl->remoteStamp != stamp) changed.push_back(impl->remoteId);
        return Outcome::Success(changed);
    });
    return AsyncOperationHandle<std::vector<std::string>>(op);
}

AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>> ContentSystem::UpdateCatalogs(
    std::vector<std::string> ids, bool autoRelease) {
    auto op = impl_->NewOp("UpdateCatalogs", autoRelease);
    impl_->Run(op, [impl = impl_, ids = std::move(ids)](AsyncOperation&) {
        impl->EnsureInitialized();
        std::vector<std::shared_ptr<ResourceLocator>> updated;
        for (const auto& id : ids) {
            if (id != impl->remoteId || !impl->HasRemote()) {
                return Outcome::Failure(
                    std::make_exception_ptr(ContentException("Unknown catalogue '" + id + "'.")));
            }
        }
        if (!impl->HasRemote()) return Outcome::Success(updated);
        try {
            impl->LoadRemote(false);
        } catch (...) {
            return Outcome::Failure(
                WithInner(ContentException("Unable to update catalogue " + impl->remoteId + "."),
                          std::current_exception()));
        }
        std::lock_guard lock(impl->stateMutex);
        updated.push_back(
            std::make_shared<ResourceLocator>(impl->remoteId, std::vector{impl->remote}));
        return Outcome::Success(updated);
    });
    return AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>>(op);
}

AsyncOperationHandle<std::int64_t> ContentSystem::GetDownloadSizeAsync(const std::string& key) {
    auto op = impl_->NewOp("GetDownloadSize(" + key + ")", false);
    impl_->Run(op, [impl = impl_, key](AsyncOperation&) {
        impl->EnsureInitialized();
        std::int64_t size = 0;
        for (const auto& n : impl->BundlesOf({key}, true)) {
            if (!impl->cache.IsCached(*n.bundle)) size += n.bundle->size;
        }
        return Outcome::Success(size);
    });
    return AsyncOperationHandle<std::int64_t>(op);
}

AsyncOperationHandle<std::int64_t> ContentSystem::GetDownloadSizeAsync(
    const std::vector<std::string>& keys) {
    auto op = impl_->NewOp("GetDownloadSize(" + JoinKeys(keys) + ")", false);
    impl_->Run(op, [impl = impl_, keys](AsyncOperation&) {
        impl->EnsureInitialized();
        std::int64_t size = 0;
        for (const auto& n : impl->BundlesOf(keys, false)) {
            if (!impl->cache.IsCached(*n.bundle)) size += n.bundle->size;
        }
        return Outcome::Success(size);
    });
    return AsyncOperationHandle<std::int64_t>(op);
}

AsyncOperationHandle<> ContentSystem::DownloadDependenciesAsync(const std::string& key,
                                                                bool autoRelease) {
    auto op = impl_->NewOp("DownloadDependencies(" + key + ")", autoRelease);
    impl_->Run(op, [impl = impl_, key](AsyncOperation& o) {
        impl->EnsureInitialized();
        try {
            impl->EnsureBundles(impl->BundlesOf({key}, true), o);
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
    auto op = impl_->NewOp("DownloadDependencies(" + JoinKeys(keys) + ")", autoRelease);
    impl_->Run(op, [impl = impl_, keys](AsyncOperation& o) {
        impl->EnsureInitialized();
        try {
            impl->EnsureBundles(impl->BundlesOf(keys, false), o);
        } catch (...) {
            return Outcome::Failure(WithInner(
                ContentException("Unable to download the dependencies of " + JoinKeys(keys) + "."),
                std::current_exception()));
        }
        return Outcome::Success();
    });
    return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<> ContentSystem::LoadAssetAsync(const std::string& key, std::type_index type) {
    auto op = impl_->NewOp("LoadAsset(" + key + ")", false);
    auto loader = AssetLoaders::Find(type);
    if (!loader) {
        op->Finish(Outcome::Failure(std::make_exception_ptr(ContentException(
            std::string("No asset loader is registered for type ") + type.name() + "."))));
        return AsyncOperationHandle<>(op);
    }

    // Main thread: share what is loaded already, else run the main-thread loader.
    std::weak_ptr<Impl> weakImpl = impl_;
    std::weak_ptr<AsyncOperation> weakOp = op;
    op->SetMainStage([weakImpl, weakOp, type, loader = *loader](Outcome in) -> Outcome {
        auto impl = weakImpl.lock();
        auto self = weakOp.lock();
        if (in.status != AsyncOperationStatus::Succeeded || !impl || !self) return in;
        auto payload = std::any_cast<std::shared_ptr<LoadPayload>>(in.result);
        const auto id = std::make_pair(payload->identity, type);
        auto it = impl->loaded.find(id);
        if (it == impl->loaded.end()) {
            std::any asset =
                payload->asset.has_value() ? payload->asset : loader.load(payload->data);
            it = impl->loaded.emplace(id, Impl::Held{std::move(asset), 0}).first;
        }
        ++it->second.refs;
        self->SetOnRelease([weakImpl, id] {
            auto i = weakImpl.lock();
            if (!i) return;
            auto held = i->loaded.find(id);
            if (held != i->loaded.end() && --held->second.refs <= 0) i->loaded.erase(held);
        });
        return Outcome::Success(it->second.asset);
    });

    // Already loaded: no work at all.
    if (impl_->IsInitialized()) {
        if (auto at = impl_->Locate(key); at && AssetLoaders::Accepts(*loader, at->entry->type)) {
            try {
                const auto identity = impl_->FileOf(*at).string();
                if (impl_->loaded.count({identity, type})) {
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

    impl_->Run(op, [impl = impl_, key, loader = *loader](AsyncOperation& o) {
        impl->EnsureInitialized();
        try {
            auto at = impl->Locate(key);
            if (!at) throw InvalidKeyException(key);
            if (!AssetLoaders::Accepts(loader, at->entry->type)) {
                throw InvalidKeyException(
                    key, "it holds a " + at->entry->type + ", not a " + loader.typeName + ".");
            }
            std::vector<NeededBundle> bundles;
            for (const auto* b : at->catalog->BundlesFor(*at->entry))
                bundles.push_back({at->catalog, b});
            impl->EnsureBundles(bundles, o);

            auto payload = std::make_shared<LoadPayload>();
            const fs::path file = impl->FileOf(*at);
            payload->identity = file.string();
            auto bytes = ReadFile(file);
            if (!bytes) throw ContentException("Cannot read " + file.string() + ".");
            payload->data = AssetData{key, ResourceLocator::LocationOf(*at->catalog, *at->entry),
                                      file, std::move(*bytes)};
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
    return ClearDependencyCacheAsync(std::vector<std::string>{key}, autoRelease);
}

AsyncOperationHandle<bool> ContentSystem::ClearDependencyCacheAsync(
    const std::vector<std::string>& keys, bool autoRelease) {
    auto op = impl_->NewOp("ClearDependencyCache(" + JoinKeys(keys) + ")", autoRelease);
    impl_->Run(op, [impl = impl_, keys](AsyncOperation&) {
        impl->EnsureInitialized();
        std::vector<NeededBundle> bundles;
        try {
            bundles = impl->BundlesOf(keys, false);
        } catch (const InvalidKeyException&) {
            return Outcome::Success(true);  // nothing of these keys can be cached
        }
        bool all = true;
        for (const auto& n : bundles) {
            auto lock = impl->cache.LockFor(n.bundle->name);
            std::lock_guard guard(*lock);
            all = impl->cache.Remove(n.bundle->name) && all;
        }
        return Outcome::Success(all);
    });
    return AsyncOperationHandle<bool>(op);
}

bool ContentSystem::ClearCache() {
    return impl_->cache.Clear();
}

std::string ContentSystem::CachedCatalogFolder() const {
    return impl_->cache.CatalogFolder().string();
}
std::string ContentSystem::CacheFolder() const {
    return impl_->cache.Root().string();
}

std::size_t ContentSystem::LoadedAssetCount() const {
    return impl_->loaded.size();
}

}  // namespace pev::content
