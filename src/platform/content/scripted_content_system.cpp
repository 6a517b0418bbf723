/*
 * Plays the content system from a table of scripted keys, without files, network or worker
 * threads. A request is logged in requests_, gets an operation from NewOp and usually finishes it
 * before returning; with manual downloads on, a download instead waits in downloads_ until
 * CompleteDownload or FailDownload ends it. Keys and labels go through Resolve first. Loads of one
 * key share a counted asset in held_, and their callbacks check alive_ because handles can outlive
 * this object.
 */
#include "platform/content/scripted_content_system.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/content/content_catalog.h"
#include "platform/content/content_exceptions.h"

namespace pev::content {
namespace {

using Outcome = AsyncOperation::Outcome;

// Gives "a,b" for the keys a and b, and an empty string for no keys. The request log and the
// operation names both use this form.
std::string Join(const std::vector<std::string>& keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size(); ++i) out += (i ? "," : "") + keys[i];
    return out;
}

std::exception_ptr Error(const std::string& text) {
    return std::make_exception_ptr(ContentException(text));
}

}  // namespace

// An empty post falls back to the main context, so completions always have somewhere to go.
ScriptedContentSystem::ScriptedContentSystem(net::MainThreadPost post)
    : post_(post ? std::move(post) : net::MainContextPost()) {}

// Replaces any earlier script for the key, including a download size that a completed download had
// set to zero.
void ScriptedContentSystem::SetKey(const std::string& key, ScriptedKey script) {
    keys_[key] = std::move(script);
}
void ScriptedContentSystem::RemoveKey(const std::string& key) {
    keys_.erase(key);
}

std::shared_ptr<AsyncOperation> ScriptedContentSystem::NewOp(std::string name, bool autoRelease) {
    auto op = AsyncOperation::Create(std::move(name), post_);
    op->SetAutoRelease(autoRelease);
    return op;
}

// An exact key comes first and the keys carrying it as a label follow. LoadAssetAsync depends on
// this order, since it takes the first result.
std::vector<std::string> ScriptedContentSystem::Resolve(const std::string& keyOrLabel) const {
    std::vector<std::string> out;
    if (keys_.count(keyOrLabel)) out.push_back(keyOrLabel);
    for (const auto& [k, s] : keys_) {
        // Skipping the key itself avoids listing it twice when it also carries its own name as a
        // label.
        if (k != keyOrLabel &&
            std::find(s.labels.begin(), s.labels.end(), keyOrLabel) != s.labels.end())
            out.push_back(k);
    }
    return out;
}

// Collects the union of what the keys stand for into `out`. On failure it finishes `op` itself, so
// a caller that gets false must return without finishing it again.
bool ScriptedContentSystem::ResolveAll(const std::vector<std::string>& keys, bool single,
                                       const std::shared_ptr<AsyncOperation>& op,
                                       std::vector<std::string>& out) const {
    std::set<std::string> seen;
    for (const auto& k : keys) {
        for (auto& r : Resolve(k)) {
            // Asking for "a" and for a label that "a" carries yields "a" once, so its bytes are
            // not counted twice.
            if (seen.insert(r).second) out.push_back(r);
        }
    }
    // Testing for an empty result first also protects keys.front() when the list of keys is empty.
    if (out.empty() || (single && Resolve(keys.front()).empty())) {
        op->Finish(Outcome::Failure(std::make_exception_ptr(InvalidKeyException(Join(keys)))));
        return false;
    }
    return true;
}

AsyncOperationHandle<std::shared_ptr<ResourceLocator>> ScriptedContentSystem::InitializeAsync(
    bool autoRelease) {
    requests_.push_back("Initialize");
    auto op = NewOp("InitializeAsync", autoRelease);
    auto locators = ResourceLocators();
    // ResourceLocators returns exactly one locator, even with no scripted keys, so front() is
    // valid.
    op->Finish(Outcome::Success(locators.front()));
    return AsyncOperationHandle<std::shared_ptr<ResourceLocator>>(op);
}

// Builds a new catalogue on each call, so keys added or removed since the last call show up, while
// locators handed out earlier keep their old view.
std::vector<std::shared_ptr<ResourceLocator>> ScriptedContentSystem::ResourceLocators() const {
    // The scripted keys as one shipped catalogue, so locators list them like the real ones.
    nlohmann::json doc = {{"entries", nlohmann::json::array()}};
    for (const auto& [k, s] : keys_) {
        // The current array size numbers the locations, giving "scripted/0", "scripted/1" and so
        // on, which keeps them distinct.
        doc["entries"].push_back({{"key", k},
                                  {"location", "scripted/" + std::to_string(doc["entries"].size())},
                                  {"labels", s.labels}});
    }
    auto cat =
        ContentCatalog::Parse(doc.dump(), ContentCatalog::kBuiltInId, "file:///scripted", true);
    return {std::make_shared<ResourceLocator>(
        "Catalogs", std::vector<std::shared_ptr<const ContentCatalog>>{cat})};
}

AsyncOperationHandle<std::vector<std::string>> ScriptedContentSystem::CheckForCatalogUpdates(
    bool autoRelease) {
    requests_.push_back("CheckForCatalogUpdates");
    auto op = NewOp("CheckForCatalogUpdates", autoRelease);
    // A non-empty failure text makes the check fail; otherwise it reports the scripted updates and
    // leaves them pending, so asking again gives the same answer.
    op->Finish(catalogFailure_.empty() ? Outcome::Success(catalogUpdates_)
                                       : Outcome::Failure(Error(catalogFailure_)));
    return AsyncOperationHandle<std::vector<std::string>>(op);
}

AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>>
ScriptedContentSystem::UpdateCatalogs(std::vector<std::string> ids, bool autoRelease) {
    requests_.push_back("UpdateCatalogs(" + Join(ids) + ")");
    auto op = NewOp("UpdateCatalogs", autoRelease);
    if (!catalogFailure_.empty()) {
        op->Finish(Outcome::Failure(Error(catalogFailure_)));
    } else {
        // Clearing the pending updates makes a later check report none. A scripted failure leaves
        // them in place, so the update can be tried again.
        catalogUpdates_.clear();
        op->Finish(Outcome::Success(ResourceLocators()));
    }
    return AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>>(op);
}

AsyncOperationHandle<std::int64_t> ScriptedContentSystem::GetDownloadSizeAsync(
    const std::string& key) {
    requests_.push_back("GetDownloadSize(" + key + ")");
    auto op = NewOp("GetDownloadSize(" + key + ")", false);
    std::vector<std::string> known;
    // A label counts everything under it: two keys of 10 and 20 bytes give 30. After a completed
    // download the same query gives 0.
    if (ResolveAll({key}, true, op, known)) {
        std::int64_t size = 0;
        for (const auto& k : known) size += keys_.at(k).downloadSize;
        op->Finish(Outcome::Success(size));
    }
    return AsyncOperationHandle<std::int64_t>(op);
}

AsyncOperationHandle<std::int64_t> ScriptedContentSystem::GetDownloadSizeAsync(
    const std::vector<std::string>& keys) {
    requests_.push_back("GetDownloadSize(" + Join(keys) + ")");
    auto op = NewOp("GetDownloadSize(" + Join(keys) + ")", false);
    std::vector<std::string> known;
    // Unknown keys add nothing as long as one key is known; if none is, the operation has already
    // failed.
    if (ResolveAll(keys, false, op, known)) {
        std::int64_t size = 0;
        for (const auto& k : known) size += keys_.at(k).downloadSize;
        op->Finish(Outcome::Success(size));
    }
    return AsyncOperationHandle<std::int64_t>(op);
}

AsyncOperationHandle<> ScriptedContentSystem::DownloadDependenciesAsync(const std::string& key,
                                                                        bool autoRelease) {
    return DownloadDependenciesAsync(std::vector<std::string>{key}, autoRelease);
}

// Sums the bytes of the resolved keys and records the download as running. Unless downloads are
// manual, it then completes through CompleteDownload, so both modes have the same effect on the
// sizes.
AsyncOperationHandle<> ScriptedContentSystem::DownloadDependenciesAsync(
    const std::vector<std::string>& keys, bool autoRelease) {
    requests_.push_back("Download(" + Join(keys) + ")");
    auto op = NewOp("DownloadDependencies(" + Join(keys) + ")", autoRelease);
    std::vector<std::string> known;
    if (!ResolveAll(keys, keys.size() == 1, op, known)) return AsyncOperationHandle<>(op);
    std::int64_t total = 0;
    for (const auto& k : known) {
        const auto& s = keys_.at(k);
        // The first scripted failure ends the whole download before it is recorded, so no key's
        // size changes and it never appears among the running ones.
        if (!s.failure.empty()) {
            op->Finish(Outcome::Failure(Error(s.failure)));
            return AsyncOperationHandle<>(op);
        }
        total += s.downloadSize;
    }
    op->SetTotalBytes(total);
    downloads_.push_back({op, known});
    AsyncOperationHandle<> handle(op);
    if (!manualDownloads_) CompleteDownload(handle);
    return handle;
}

// Matches by operation identity, so copies of a handle find the same download. The pointer is
// valid only until downloads_ next changes.
ScriptedContentSystem::Download* ScriptedContentSystem::FindDownload(
    const AsyncOperationHandle<>& h) {
    for (auto& d : downloads_) {
        if (d.op == h.Operation()) return &d;
    }
    return nullptr;
}

std::vector<AsyncOperationHandle<>> ScriptedContentSystem::RunningDownloads() const {
    std::vector<AsyncOperationHandle<>> out;
    for (const auto& d : downloads_) out.emplace_back(d.op);
    return out;
}

// Sets the absolute number of bytes, not an increment: calls with 30 and then 50 leave 50. It does
// not finish the download, even at the total, and a handle that is not running is ignored.
void ScriptedContentSystem::AdvanceDownload(const AsyncOperationHandle<>& h,
                                            std::int64_t downloadedBytes) {
    if (auto* d = FindDownload(h)) d->op->Transfer().downloadedBytes = downloadedBytes;
}

void ScriptedContentSystem::CompleteDownload(const AsyncOperationHandle<>& h) {
    auto* d = FindDownload(h);
    if (!d) return;
    // Sizes drop to zero before the operation finishes, so a completion callback that asks again
    // sees nothing left to download. A key removed in the meantime is skipped.
    for (const auto& k : d->keys) {
        if (auto it = keys_.find(k); it != keys_.end()) it->second.downloadSize = 0;
    }
    // This copy keeps the operation alive and gives the predicate something stable to compare
    // with, because erasing invalidates `d`.
    auto op = d->op;
    std::erase_if(downloads_, [&](const Download& x) { return x.op == op; });
    op->Finish(Outcome::Success());
}

// Unlike completion, failure leaves the download sizes untouched, so a retry has the same bytes to
// fetch.
void ScriptedContentSystem::FailDownload(const AsyncOperationHandle<>& h,
                                         const std::string& failure) {
    auto* d = FindDownload(h);
    if (!d) return;
    auto op = d->op;
    std::erase_if(downloads_, [&](const Download& x) { return x.op == op; });
    op->Finish(Outcome::Failure(Error(failure)));
}

// A label loads only the first key it resolves to. Scripted failures and type mismatches end the
// operation before anything is counted as held.
AsyncOperationHandle<> ScriptedContentSystem::LoadAssetAsync(const std::string& key,
                                                             std::type_index type) {
    requests_.push_back("Load(" + key + ")");
    auto op = NewOp("LoadAsset(" + key + ")", false);
    auto found = Resolve(key);
    if (found.empty()) {
        op->Finish(Outcome::Failure(std::make_exception_ptr(InvalidKeyException(key))));
        return AsyncOperationHandle<>(op);
    }
    const std::string k = found.front();
    const auto& s = keys_.at(k);
    if (!s.failure.empty()) {
        // A script whose type is void accepts a load of any type; otherwise the requested type
        // must match exactly, with no conversion to a base class.
        op->Finish(Outcome::Failure(Error(s.failure)));
    } else if (s.type != typeid(void) && s.type != type) {
        op->Finish(Outcome::Failure(
            std::make_exception_ptr(InvalidKeyException(k, "it holds another type."))));
    } else {
        // Counting by the resolved key lets a load by label and a load by name share one object.
        // Two loads call makeAsset once and leave the count at 2, so both handles must be released
        // before the asset goes.
        auto& held = held_[k];
        if (held.refs++ == 0) held.asset = s.makeAsset ? s.makeAsset() : std::any();
        std::weak_ptr<bool> alive = alive_;
        // The asset is attached when the completion is delivered, not now. The callback looks it
        // up again by key because the entry, or this whole object, may be gone by then; in that
        // case the outcome passes through unchanged.
        op->SetMainStage([this, alive, k](Outcome o) {
            if (alive.lock()) {
                auto self = held_.find(k);
                if (self != held_.end()) o.result = self->second.asset;
            }
            return o;
        });
        // Gives back the count taken above, and the last release erases the entry, so the next
        // load makes a new asset. Both callbacks are set before Finish so that they are in place
        // when completion begins.
        op->SetOnRelease([this, alive, k] {
            if (!alive.lock()) return;
            auto it = held_.find(k);
            if (it != held_.end() && --it->second.refs <= 0) held_.erase(it);
        });
        op->Finish(Outcome::Success());
    }
    return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<bool> ScriptedContentSystem::ClearDependencyCacheAsync(const std::string& key,
                                                                            bool autoRelease) {
    return ClearDependencyCacheAsync(std::vector<std::string>{key}, autoRelease);
}

// Reports success for any keys, known or not, and leaves the scripted sizes alone; SetKey is the
// way to make a key need downloading again.
AsyncOperationHandle<bool> ScriptedContentSystem::ClearDependencyCacheAsync(
    const std::vector<std::string>& keys, bool autoRelease) {
    requests_.push_back("ClearDependencyCache(" + Join(keys) + ")");
    auto op = NewOp("ClearDependencyCache(" + Join(keys) + ")", autoRelease);
    op->Finish(Outcome::Success(true));
    return AsyncOperationHandle<bool>(op);
}

bool ScriptedContentSystem::ClearCache() {
    requests_.push_back("ClearCache");
    return true;
}

}  // namespace pev::content
