/*
 * Selects decoration rooms by their position in the room list, keeps the content keys that are
 * only available remotely and passes them to the inherited download. Room numbers start at 1 and
 * list positions at 0, so ranges are built with a minus one and have an exclusive end. The
 * starting room comes from the concept model in some methods and from the player's level in
 * others. Methods that start a download for a range check the connection first, then go through
 * Download, which logs around DownloadContentAsync.
 */
#include "startup/bundles/concept_bundle_downloader.h"

#include <algorithm>
#include <utility>

#include "foundation/content/content_asset_util.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

// The result may equal count, because it serves as an exclusive end as well as a start.
std::int64_t Clamp(std::int64_t value, std::int64_t count) {
    return std::max<std::int64_t>(0, std::min(value, count));
}

}  // namespace

ConceptBundleDownloader::ConceptBundleDownloader(
    std::shared_ptr<IConceptRoomList> conceptReferenceHolder,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<ConceptDataModel> conceptDataModel,
    di::Optional<INetworkConnectionChecker> connectionChecker)
    : _conceptReferenceHolder(std::move(conceptReferenceHolder)),
      _coreDataModel(std::move(coreDataModel)),
      _conceptDataModel(std::move(conceptDataModel)),
      _connectionChecker(std::move(connectionChecker)) {}

std::vector<std::string> ConceptBundleDownloader::GetAssetKeys() {
    return GetAssetKeysForInterval(DefaultConceptDownloadRange);
}

std::vector<std::string> ConceptBundleDownloader::GetAssetKeysForInterval(int interval) const {
    const auto count = static_cast<std::int64_t>(_conceptReferenceHolder->RoomCount());
    // With room 3 current, an interval of 2 and 10 rooms, start is 2 and end is 4, so positions 2
    // and 3 (rooms 3 and 4) are looked at. With room 10 current the end is cut to 10 and one room
    // remains. The subtraction is done in 64 bits, so it cannot overflow an int.
    const std::int64_t start = Clamp(std::int64_t{_conceptDataModel->CurrentConcept()} - 1, count);
    const std::int64_t end = Clamp(start + interval, count);
    return RemoteKeys(start, end);
}

std::int32_t ConceptBundleDownloader::CalculateCurrentConceptWithLevel() const {
    const int level = _coreDataModel->CurrentLevel();
    const std::size_t count = _conceptReferenceHolder->RoomCount();
    for (std::size_t i = 0; i < count; ++i) {
        // The comparison is strict: with end levels 20 and 45, level 20 already belongs to the
        // second room. The first match wins, so the result relies on the list being ordered by end
        // level.
        if (_conceptReferenceHolder->RoomEndLevel(i) > level)
            return _conceptReferenceHolder->RoomIndex(i);
    }
    return static_cast<std::int32_t>(count);
}

void ConceptBundleDownloader::DownloadAllAsset() {
    constexpr const char* kOperation = "DownloadAllAsset";
    if (!CheckConnection(kOperation)) return;
    Download(kOperation,
             RemoteKeys(0, static_cast<std::int64_t>(_conceptReferenceHolder->RoomCount())))
        .Forget();
}

void ConceptBundleDownloader::DownloadPassedConceptAssets() {
    constexpr const char* kOperation = "DownloadPassedConceptAssets";
    if (!CheckConnection(kOperation)) return;
    const std::int64_t c = CalculateCurrentConceptWithLevel();
    // The end is exclusive, so room c itself is left out: c = 4 covers positions 0 to 2 (rooms 1
    // to 3), and c = 1 gives an empty range.
    Download(kOperation, RemoteKeys(0, c - 1)).Forget();
}

tasks::FrameTask<> ConceptBundleDownloader::DownloadGivenIntervalConceptAssetWithLevel(
    int interval) {
    constexpr const char* kOperation = "DownloadGivenIntervalConceptAssetWithLevel";
    if (!CheckConnection(kOperation)) co_return;
    const auto count = static_cast<std::int64_t>(_conceptReferenceHolder->RoomCount());
    const std::int64_t c = CalculateCurrentConceptWithLevel();
    // For c = 4, an interval of 3 and 10 rooms, end is 6 and positions 3 to 5 (rooms 4 to 6) are
    // looked at.
    const std::int64_t end = Clamp(c + interval - 1, count);
    auto download = Download(kOperation, RemoteKeys(c - 1, end));
    co_await std::move(download);
}

tasks::FrameTask<> ConceptBundleDownloader::DownloadGivenIntervalConceptAssetWithCurrentConcept(
    int interval) {
    constexpr const char* kOperation = "DownloadGivenIntervalConceptAssetWithCurrentConcept";
    if (!CheckConnection(kOperation)) co_return;
    auto download = Download(kOperation, GetAssetKeysForInterval(interval));
    co_await std::move(download);
}

tasks::FrameTask<> ConceptBundleDownloader::DownloadContentAsync(std::vector<std::string> keys) {
    // Reached when no room in the range still needs a download, which is an ordinary outcome and
    // ends the task without a request.
    if (keys.empty()) {
        engine::Debug::Log(kEmptyKeys);
        co_return;
    }
    auto download = DownloadBundleAsync(std::move(keys));
    co_await std::move(download);
}

void ConceptBundleDownloader::AddToListIfRemotelyAvailable(
    std::size_t index, std::vector<std::string>& assetKeys) const {
    std::string key = _conceptReferenceHolder->RoomKey(index);
    if (ContentAssetUtil::GetAssetAvailability(key, false) == AssetAvailability::RemotelyAvailable)
        assetKeys.push_back(std::move(key));
}

std::vector<std::string> ConceptBundleDownloader::RemoteKeys(std::int64_t from,
                                                             std::int64_t to) const {
    std::vector<std::string> keys;
    const auto count = static_cast<std::int64_t>(_conceptReferenceHolder->RoomCount());
    // An empty list gives c = 0 and so a from of -1. Both ends are bounded here, which keeps the
    // cast to size_t from ever receiving a negative position.
    for (std::int64_t i = std::max<std::int64_t>(0, from); i < std::min(to, count); ++i)
        AddToListIfRemotelyAvailable(static_cast<std::size_t>(i), keys);
    return keys;
}

tasks::FrameTask<> ConceptBundleDownloader::Download(const char* operation,
                                                     std::vector<std::string> keys) {
    // The size has to be read before keys is moved away below. The operation pointer is used again
    // after the wait, so it must refer to text that outlives the task, as the callers' string
    // literals do.
    engine::Debug::Log(Format(kDownloading, operation, keys.size()));
    auto download = DownloadContentAsync(std::move(keys));
    co_await std::move(download);
    engine::Debug::Log(Format(kCompleted, operation));
}

bool ConceptBundleDownloader::CheckConnection(const char* operation) const {
    // A checker that was not injected counts as no connection.
    if (_connectionChecker && _connectionChecker->CanConnect()) return true;
    engine::Debug::LogError(Format(kNoConnection, operation));
    return false;
}

}  // namespace pev
