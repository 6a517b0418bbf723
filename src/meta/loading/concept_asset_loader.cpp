/*
 * Loads, downloads and releases room assets, keeping one handle per runtime key. Load and
 * LoadAsync take the same path, one blocking and one awaiting: find the handle in
 * _conceptAssetsDict or create it with StartLoad, wait, then let Settle turn it into a result or
 * ask for one more try. _stack remembers the order in which loads started, which UnloadLastAsset
 * walks backwards. Downloads are tracked apart in _downloadHandles, and unloading does not touch
 * them. The availability checks ask ContentAssetUtil and start no load here.
 */
#include "meta/loading/concept_asset_loader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "foundation/content/content_asset_util.h"
#include "platform/base/composite_format.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {
namespace {

std::string StatusText(content::AsyncOperationStatus status) {
    switch (status) {
        case content::AsyncOperationStatus::Succeeded:
            return "Succeeded";
        case content::AsyncOperationStatus::Failed:
            return "Failed";
        default:
            return "None";
    }
}

// Throws instead of returning null, so callers use the result unchecked. StartLoad gets past this
// call before it changes the map or the stack, so a throw leaves no half-made entry.
std::shared_ptr<content::IContentSystem> Content() {
    auto system = content::IContentSystem::Instance();
    if (!system) throw std::runtime_error("ConceptAssetLoader | There is no content system.");
    return system;
}

}  // namespace

ConceptAssetLoader::ConceptAssetLoader(std::shared_ptr<ConceptDataModel> conceptDataModel,
                                       engine::Ref<ConceptReferenceHolder> conceptReferenceHolder)
    : _conceptDataModel(std::move(conceptDataModel)),
      _conceptReferenceHolder(std::move(conceptReferenceHolder)) {}

// The handle is stored before the load has finished, so a second request for the same room joins
// it instead of starting another. Callers first check that the key has no entry, because the
// assignment would replace an old handle without releasing it.
ConceptAssetLoader::LoadHandle ConceptAssetLoader::StartLoad(
    const AddressableConcept& addressableConcept) {
    const std::string& key = addressableConcept.Concept.RuntimeKey();
    LoadHandle handle = Content()->LoadAssetAsync<Concept>(key);
    _conceptAssetsDict[key] = handle;
    _stack.push_back(key);
    return handle;
}

void ConceptAssetLoader::Forget(const std::string& key) {
    auto it = _conceptAssetsDict.find(key);
    if (it == _conceptAssetsDict.end()) return;
    // Copied out first, because erasing the entry destroys the map's own handle.
    LoadHandle handle = it->second;
    _conceptAssetsDict.erase(it);
    if (handle.IsValid()) handle.Release();
}

// Reads the outcome of a finished load. A null result drops the entry, so that the next try starts
// with a new handle. At depth 0 the failure is silent and sets retry; at any other depth it is
// logged and final. A room that fails twice therefore gives one logged exception and null. A key
// with no entry gives null without a retry.
std::shared_ptr<Concept> ConceptAssetLoader::Settle(const AddressableConcept& addressableConcept,
                                                    int depth, bool& retry) {
    retry = false;
    const std::string& key = addressableConcept.Concept.RuntimeKey();
    auto it = _conceptAssetsDict.find(key);
    if (it == _conceptAssetsDict.end()) return nullptr;
    if (auto result = it->second.Result()) return result;
    Forget(key);
    if (depth == 0) {
        retry = true;
        return nullptr;
    }
    engine::Debug::LogException(
        std::runtime_error(Format(kIsNull, addressableConcept.ConceptName)));
    return nullptr;
}

std::shared_ptr<Concept> ConceptAssetLoader::Load(const AddressableConcept& addressableConcept,
                                                  int depth) {
    const std::string& key = addressableConcept.Concept.RuntimeKey();
    auto it = _conceptAssetsDict.find(key);
    LoadHandle handle = it != _conceptAssetsDict.end() ? it->second : StartLoad(addressableConcept);
    // A load that LoadAsync began and that is still running is also finished here, by blocking.
    if (!handle.IsDone()) handle.WaitForCompletion();
    bool retry = false;
    auto result = Settle(addressableConcept, depth, retry);
    return retry ? Load(addressableConcept, 1) : result;
}

tasks::FrameTask<std::shared_ptr<Concept>> ConceptAssetLoader::LoadAsync(
    const AddressableConcept& addressableConcept, int depth) {
    // The entry is copied: the room list may be read again after the waits.
    const AddressableConcept room = addressableConcept;
    const std::string key = room.Concept.RuntimeKey();
    // The retry at depth 1 runs in this frame, not as a nested task.
    for (;; ++depth) {
        // Looked up anew on each pass: after a failed first try Settle has removed the entry, so
        // the second pass starts a fresh load.
        auto it = _conceptAssetsDict.find(key);
        LoadHandle handle = it != _conceptAssetsDict.end() ? it->second : StartLoad(room);
        // A named task: a capturing lambda inside the awaited expression is not safe here.
        auto loaded =
            tasks::FrameTasks::WaitUntil([handle] { return !handle.IsValid() || handle.IsDone(); });
        // A handle that stops being valid ends the wait too. If the entry was unloaded meanwhile,
        // Settle finds nothing and the result is null.
        co_await std::move(loaded);
        bool retry = false;
        auto result = Settle(room, depth, retry);
        if (!retry) co_return result;
    }
}

void ConceptAssetLoader::UnloadAll() {
    // The handles are moved to a local map first, so the member is already empty while they are
    // released. The clear gives the moved-from map a known state.
    auto loads = std::move(_conceptAssetsDict);
    _conceptAssetsDict.clear();
    for (auto& [key, handle] : loads)
        if (handle.IsValid()) handle.Release();
    _stack.clear();
}

void ConceptAssetLoader::UnloadLastAsset() {
    if (_stack.empty()) return;
    // Copied, because pop_back destroys the string that Forget still needs.
    const std::string key = _stack.back();
    _stack.pop_back();
    Forget(key);
}

tasks::FrameTask<bool> ConceptAssetLoader::IsConceptLocallyAvailableAsync(
    const AddressableConcept& addressableConcept) {
    // Copied so that the key does not depend on the caller's entry during the wait.
    const std::string key = addressableConcept.Concept.RuntimeKey();
    auto query = ContentAssetUtil::GetAssetAvailabilityWithSizeAsync(key, false);
    const auto [availability, size] = co_await std::move(query);
    co_return availability == AssetAvailability::LocallyAvailable;
}

tasks::FrameTask<bool> ConceptAssetLoader::IsConceptLocallyAvailableAsync(
    std::int32_t conceptIndex) {
    std::exception_ptr error;
    try {
        const AddressableConcept* room = _conceptReferenceHolder
                                             ? _conceptReferenceHolder->ForRoomNumber(conceptIndex)
                                             : nullptr;
        if (!room)
            throw std::out_of_range(Format("Room {0} is not in the room list.", conceptIndex));
        auto query = IsConceptLocallyAvailableAsync(*room);
        // Awaited inside the try, so a failure of the query is caught as well as a failed lookup.
        // Either one is logged and answers false.
        co_return co_await std::move(query);
    } catch (...) {
        error = std::current_exception();
    }
    engine::Debug::LogError(Format(kAvailabilityFailed, conceptIndex));
    engine::Debug::LogException(error);
    co_return false;
}

bool ConceptAssetLoader::IsConceptLocallyAvailable(
    const AddressableConcept& addressableConcept) const {
    return ContentAssetUtil::GetAssetAvailability(addressableConcept.Concept.RuntimeKey(), false) ==
           AssetAvailability::LocallyAvailable;
}

// A room number outside the list does not throw to the caller: it is logged like any other failure
// and counts as not available.
bool ConceptAssetLoader::IsConceptLocallyAvailable(std::int32_t conceptIndex) const {
    try {
        const AddressableConcept* room = _conceptReferenceHolder
                                             ? _conceptReferenceHolder->ForRoomNumber(conceptIndex)
                                             : nullptr;
        if (!room)
            throw std::out_of_range(Format("Room {0} is not in the room list.", conceptIndex));
        return IsConceptLocallyAvailable(*room);
    } catch (...) {
        engine::Debug::LogError(Format(kAvailabilityFailed, conceptIndex));
        engine::Debug::LogException(std::current_exception());
        return false;
    }
}

tasks::FrameTask<bool> ConceptAssetLoader::IsNextConceptLocallyAvailableAsync() {
    return IsConceptLocallyAvailableAsync(_conceptDataModel->CurrentConcept() + 1);
}

content::AsyncOperationHandle<> ConceptAssetLoader::DownloadNextConcept(bool autoReleaseHandle) {
    // Room numbers start at 1 and list positions at 0, so the current number is already the next
    // room's position: in room 3, position 3 holds room 4. In the last room at() throws
    // std::out_of_range.
    return DownloadAddressable(_conceptReferenceHolder->Concepts.at(
                                   static_cast<std::size_t>(_conceptDataModel->CurrentConcept())),
                               autoReleaseHandle);
}

content::AsyncOperationHandle<> ConceptAssetLoader::DownloadAddressable(
    const AddressableConcept& addressableConcept, bool autoReleaseHandle) {
    const std::string& key = addressableConcept.Concept.RuntimeKey();
    if (auto it = _downloadHandles.find(key); it != _downloadHandles.end()) {
        // An auto-released handle is no longer valid: it finished.
        const bool running = it->second.IsValid() && !it->second.IsDone();
        // A running download is shared, and it keeps the autoReleaseHandle choice of the call that
        // started it. A finished one is not reused: its handle is released if still valid, and a
        // new download begins.
        if (running) return it->second;
        if (it->second.IsValid()) it->second.Release();
        _downloadHandles.erase(it);
    }
    auto handle = Content()->DownloadDependenciesAsync(key, autoReleaseHandle);
    _downloadHandles[key] = handle;
    handle
        .Completed([this, alive = std::weak_ptr<bool>(_alive)](content::AsyncOperationHandle<> h) {
            // The callback may run after the loader is gone; the lock then fails and this is not
            // touched.
            if (alive.lock()) ReportStatus(h);
        })
        .Release();
    return handle;
}

content::AsyncOperationHandle<> ConceptAssetLoader::DownloadAddressable(std::int32_t conceptIndex,
                                                                        bool autoReleaseHandle) {
    const auto count = static_cast<std::int32_t>(_conceptReferenceHolder->Concepts.size());
    // Numbers past the end mean the last room: with 10 rooms, 12 becomes 10 and position 9 is
    // used. There is no lower clamp, so 0 makes at() throw.
    conceptIndex = std::min(conceptIndex, count);
    engine::Debug::Log(Format(kDownloading, conceptIndex));
    return DownloadAddressable(
        _conceptReferenceHolder->Concepts.at(static_cast<std::size_t>(conceptIndex - 1)),
        autoReleaseHandle);
}

void ConceptAssetLoader::ReportStatus(const content::AsyncOperationHandle<>& handle) {
    // The status is read only from a valid handle.
    if (!handle.IsValid()) {
        engine::Debug::Log(kHandleNotValid);
        return;
    }
    engine::Debug::Log(Format(kHandleStatus, StatusText(handle.Status())));
}

tasks::FrameTask<> ConceptAssetLoader::WaitPendingDownloadAsync(
    const AddressableConcept& addressableConcept) {
    const std::string key = addressableConcept.Concept.RuntimeKey();
    for (;;) {
        // Found again every frame, because DownloadAddressable can erase or replace the entry
        // during the wait and a kept iterator would dangle.
        auto it = _downloadHandles.find(key);
        if (it == _downloadHandles.end()) co_return;
        // The wait ends when the handle has been released, not merely when it is done; the stale
        // entry is dropped so that later calls return at once.
        if (!it->second.IsValid()) {
            _downloadHandles.erase(it);
            co_return;
        }
        auto frame = tasks::FrameTasks::NextFrame();
        co_await std::move(frame);
    }
}

}  // namespace pev
