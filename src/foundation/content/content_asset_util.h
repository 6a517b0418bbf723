#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "foundation/content/asset_availability.h"
#include "platform/content/async_operation_handle.h"
#include "platform/engine/routine.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// Availability of content keys on top of the content system installed as
// content::IContentSystem::Instance(). Main thread only; the blocking forms hold the frame
// until the content system answers.
class ContentAssetUtil {
  public:
    // (availability, bytes to download); the size is 0 unless RemotelyAvailable.
    using AvailabilityWithSize = std::pair<AssetAvailability, std::int64_t>;

    static constexpr const char* kDownloadTimedOut = "Download timed out.";

    // Takes the catalogue's keys once per run, initialising the content system (blocking).
    // An empty catalogue leaves the set empty, so a later query initialises again.
    static void EnsureKeySetIsInitialized();
    static tasks::FrameTask<> EnsureKeySetIsInitializedAsync();

    // A silent query of a key outside the key set answers NotAvailable without asking the
    // content system and without a log. Otherwise the download size is queried: a failed
    // query is NotAvailable (and, when not silent, logged under "IsAssetAvailable(<key>)"),
    // a size of 0 LocallyAvailable, anything else RemotelyAvailable with that size.
    static AvailabilityWithSize GetAssetAvailabilityWithSize(const std::string& assetKey,
                                                             bool silent);
    static AssetAvailability GetAssetAvailability(const std::string& assetKey, bool silent);
    static AssetAvailability GetAssetAvailabilitySilent(const std::string& assetKey);
    static AvailabilityWithSize GetAssetAvailabilityWithSizeSilent(const std::string& assetKey);
    static tasks::FrameTask<AvailabilityWithSize> GetAssetAvailabilityWithSizeAsync(
        std::string assetKey, bool silent);
    static tasks::FrameTask<AvailabilityWithSize> GetAssetAvailabilityWithSizeSilentAsync(
        std::string assetKey);

    // The frame-stepped soft time-out: a routine that checks the download once a second and
    // ends when it is done, or after `timeoutSeconds` checks in a row without progress
    // (logging kDownloadTimedOut). It neither cancels nor releases the download.
    static engine::Routine DownloadContentSoftTimeout(
        content::AsyncOperationHandle<> downloadHandle, int timeoutSeconds);

    // The keys taken so far, if any; ClearKeySet forgets them (a new content system, tests).
    static const std::optional<std::unordered_set<std::string>>& KeySet() { return _keySet; }
    static void ClearKeySet() { _keySet.reset(); }

  private:
    static bool KeySetReady() { return _keySet && !_keySet->empty(); }
    static void StoreKeys(const content::AsyncOperationHandle<>& initialization);
    static AvailabilityWithSize FromSizeQuery(
        const content::AsyncOperationHandle<std::int64_t>& query, const std::string& assetKey,
        bool silent);

    static inline std::optional<std::unordered_set<std::string>> _keySet;
};

}  // namespace pev
