/*
 * Decides which catalogues answer a key and keeps the downloaded one current. EnsureInitialized
 * reads the shipped catalogue, then tries LoadRemote and falls back to the copy on disk; from then
 * on lookups work on what Catalogs() returns. Catalogues are immutable and shared by pointer, so a
 * lookup takes stateMutex_ only to copy the pointers and goes on unharmed when SetRemote swaps in
 * a new one. Fetches and parsing run outside stateMutex_, which lets readers continue during a
 * slow download.
 */
#include "platform/content/catalog_set.h"

#include <cctype>
#include <set>
#include <system_error>
#include <utility>

#include "platform/base/file_system.h"
#include "platform/content/content_address.h"
#include "platform/content/content_exceptions.h"
#include "platform/content/content_io.h"
#include "platform/content/content_system.h"
#include "platform/engine/debug.h"

namespace pev::content {

namespace fs = std::filesystem;
using engine::Debug;

namespace {

constexpr const char* kAllCatalogsLocator = "Catalogs";

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

}  // namespace

// The number printed is the total, not the remainder: seven keys a to g give "a, b, c, d, e, ...
// (7 keys)".
std::string KeyListText(const std::vector<std::string>& keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < 5; ++i) out += (i ? ", " : "") + keys[i];
    if (keys.size() > 5) out += ", ... (" + std::to_string(keys.size()) + " keys)";
    return out;
}

CatalogSet::CatalogSet(const ContentSettings& settings, fs::path catalogFolder)
    : builtInFolder_(settings.builtInFolder),
      remoteAddress_(settings.remoteCatalogAddress),
      requestTimeoutSeconds_(settings.requestTimeoutSeconds),
      catalogFolder_(std::move(catalogFolder)) {
    remoteId_ = ContentAddress::Stem(remoteAddress_);
    if (!remoteAddress_.empty() && (remoteId_.empty() || !IsSafeRelativePath(remoteId_) ||
                                    remoteId_.find('/') != std::string::npos)) {
        remoteId_ = "remote";
    }
}

// --- addresses ----------------------------------------------------------------------

void CatalogSet::SetTransform(InternalIdTransform transform) {
    std::lock_guard lock(transformMutex_);
    transform_ = std::move(transform);
}

std::string CatalogSet::Transform(const ResourceLocation& loc) const {
    InternalIdTransform fn;
    {
        // The function is copied under the lock but called outside it, so a slow transform blocks
        // nobody and one that calls SetTransform does not deadlock.
        std::lock_guard lock(transformMutex_);
        fn = transform_;
    }
    if (!fn) return loc.InternalId;
    try {
        return fn(loc);
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("Address transform failed for {}: {}", loc.InternalId, e.what());
        return loc.InternalId;
    }
}

std::string CatalogSet::RemoteCatalogAddress() const {
    ResourceLocation loc{remoteAddress_, remoteId_, "ContentCatalog", "catalog", {}};
    return Transform(loc);
}

std::string CatalogSet::RemoteStampAddress() const {
    ResourceLocation loc{ContentAddress::WithExtension(remoteAddress_, ".hash"),
                         remoteId_,
                         "ContentCatalogHash",
                         "catalog",
                         {}};
    return Transform(loc);
}

// --- loading ------------------------------------------------------------------------

fs::path CatalogSet::CachedCatalogPath(const char* extension) const {
    return catalogFolder_ / (remoteId_ + extension);
}

std::shared_ptr<const ContentCatalog> CatalogSet::ReadCachedCatalog(std::string* stamp) const {
    auto text = ReadWholeFile(CachedCatalogPath(".json"));
    auto cachedStamp = ReadWholeFile(CachedCatalogPath(".hash"));
    // Text without a stamp cannot be compared with the server's, so both files must be there.
    // `stamp` is written only when the text parses as well.
    if (!text || !cachedStamp) return nullptr;
    auto cat = ContentCatalog::Parse(*text, remoteId_, remoteAddress_, false);
    if (cat && stamp) *stamp = Trim(*cachedStamp);
    return cat;
}

void CatalogSet::LoadRemote(bool useCache) {
    const std::string address = RemoteCatalogAddress();
    if (!ContentAddress::IsAbsolute(address)) {
        throw ContentException("The catalogue address is not known yet (" + address + ").");
    }
    // The stamp is fetched before the text. If the server publishes a new version between the two
    // requests, the new text is held under the old stamp and the next comparison fetches again; in
    // the other order old text could pass as current.
    const std::string stamp = Trim(FetchDocument(RemoteStampAddress(), requestTimeoutSeconds_));
    if (useCache) {
        std::string cachedStamp;
        if (auto cached = ReadCachedCatalog(&cachedStamp); cached && cachedStamp == stamp) {
            SetRemote(cached, stamp);
            return;
        }
    }
    const std::string text = FetchDocument(address, requestTimeoutSeconds_);
    auto cat = ContentCatalog::Parse(text, remoteId_, remoteAddress_, false);
    if (!cat) throw ContentException("The catalogue at " + address + " is not valid.");
    std::error_code ec;
    fs::create_directories(catalogFolder_, ec);
    // The text goes first, and the stamp is written only if that succeeded. A failure between the
    // two leaves the old stamp beside the new text, which costs one more download; a new stamp
    // beside old text would be taken for current. A failure here only logs, since the catalogue in
    // memory can still be used.
    if (!File::ReplaceAtomically(CachedCatalogPath(".json").string(), text) ||
        !File::ReplaceAtomically(CachedCatalogPath(".hash").string(), stamp)) {
        Debug::LogWarningFormat("Cannot keep a copy of catalogue {}: {}", remoteId_,
                                File::LastError());
    }
    SetRemote(cat, stamp);
}

std::string CatalogSet::FetchServerStamp() const {
    const std::string address = RemoteStampAddress();
    if (!ContentAddress::IsAbsolute(address)) {
        throw ContentException("The catalogue address is not known yet (" + address + ").");
    }
    return Trim(FetchDocument(address, requestTimeoutSeconds_));
}

bool CatalogSet::RemoteHasStamp(const std::string& stamp) const {
    std::lock_guard lock(stateMutex_);
    return remote_ && remoteStamp_ == stamp;
}

void CatalogSet::SetRemote(std::shared_ptr<const ContentCatalog> cat, std::string stamp) {
    // Both change under one lock, so RemoteHasStamp never compares the stamp of one catalogue
    // while another is in force.
    std::lock_guard lock(stateMutex_);
    remote_ = std::move(cat);
    remoteStamp_ = std::move(stamp);
}

// initMutex_ is held for the whole run, network included, while stateMutex_ is taken only for
// short steps inside it; keep that order. `firstTime` must not call EnsureInitialized, because the
// mutex is not recursive, but it can already look up shipped keys.
void CatalogSet::EnsureInitialized(const std::function<void()>& firstTime) {
    std::lock_guard initLock(initMutex_);
    {
        std::lock_guard lock(stateMutex_);
        if (initialized_) return;
    }
    auto shipped = ContentCatalog::FromFolder(fs::path(builtInFolder_));
    {
        std::lock_guard lock(stateMutex_);
        builtIn_ = shipped;
    }
    if (firstTime) firstTime();
    if (HasRemote()) {
        // No failure to get the downloaded catalogue stops start-up: without a cached copy the set
        // runs on shipped content alone. initialized_ is still set afterwards, so a later call
        // does not try again; LoadRemote has to be called for that.
        try {
            LoadRemote(true);
        } catch (const std::exception& e) {
            std::string stamp;
            if (auto cached = ReadCachedCatalog(&stamp)) {
                SetRemote(cached, stamp);
                Debug::LogWarningFormat("Using the cached catalogue {}: {}", remoteId_, e.what());
            } else {
                Debug::LogWarningFormat("No downloaded catalogue yet: {}", e.what());
            }
        }
    }
    std::lock_guard lock(stateMutex_);
    initialized_ = true;
}

bool CatalogSet::IsInitialized() const {
    std::lock_guard lock(stateMutex_);
    return initialized_;
}

// --- lookup -------------------------------------------------------------------------

std::vector<std::shared_ptr<const ContentCatalog>> CatalogSet::Catalogs() const {
    std::lock_guard lock(stateMutex_);
    std::vector<std::shared_ptr<const ContentCatalog>> out;
    if (remote_) out.push_back(remote_);
    if (builtIn_) out.push_back(builtIn_);
    return out;
}

std::shared_ptr<const ContentCatalog> CatalogSet::Remote() const {
    std::lock_guard lock(stateMutex_);
    return remote_;
}

std::optional<Located> CatalogSet::Locate(const std::string& key) const {
    for (const auto& c : Catalogs()) {
        // The entry points into the catalogue, so both travel together: the shared pointer keeps
        // the entry valid after a newer catalogue replaces this one.
        if (const auto* e = c->Find(key)) return Located{c, e};
    }
    return std::nullopt;
}

std::vector<NeededBundle> CatalogSet::BundlesOf(const std::vector<std::string>& keys,
                                                bool eachMustExist) const {
    std::vector<NeededBundle> out;
    std::set<std::string> names;
    bool any = false;
    // Taken once, so all keys are resolved against the same catalogues even if a new one arrives
    // meanwhile.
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
    // A shipped key counts as found though it brings no bundle, so the result can be empty without
    // an error. An empty key list also returns empty.
    if (!any && !keys.empty()) throw InvalidKeyException(KeyListText(keys));
    return out;
}

std::shared_ptr<ResourceLocator> CatalogSet::AllLocator() const {
    return std::make_shared<ResourceLocator>(kAllCatalogsLocator, Catalogs());
}

}  // namespace pev::content
