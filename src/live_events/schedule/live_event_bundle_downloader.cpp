/*
 * Prefetches the content of the current live events and reports the progress of doing so.
 * DownloadBundleAsync drops the old requests, starts one for each provider that has addresses, and
 * hands their tasks to the AwaitDownloads coroutine. The handles, the completion flag and the
 * generation counter live in one shared State, which Status reads while a download is running. The
 * flag matters to Status just when no valid handle is left to ask.
 */
#include "live_events/schedule/live_event_bundle_downloader.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/content/i_content_system.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/bundles/download_statuses.h"

namespace pev {

struct LiveEventBundleDownloader::State {
    std::vector<content::AsyncOperationHandle<>> _downloadHandles;
    bool _isDownloadComplete = false;
    // A download that a newer one replaced must not mark the newer one complete.
    int generation = 0;
};

LiveEventBundleDownloader::LiveEventBundleDownloader(
    std::vector<std::shared_ptr<ILiveEventProvider>> liveEventProviders)
    : _liveEventProviders(std::move(liveEventProviders)), _state(std::make_shared<State>()) {}

LiveEventBundleDownloader::~LiveEventBundleDownloader() = default;

content::DownloadStatus LiveEventBundleDownloader::Status() const {
    // IsDone starts true because it is combined with a logical and. With one handle at 40 of 100
    // bytes and a finished one at 50 of 50, the sum is 90 of 150 and not done.
    content::DownloadStatus sum{0, 0, true};
    bool anyValid = false;
    for (const auto& handle : _state->_downloadHandles) {
        if (!handle.IsValid()) continue;
        anyValid = true;
        const auto status = handle.GetDownloadStatus();
        sum.TotalBytes += status.TotalBytes;
        sum.DownloadedBytes += status.DownloadedBytes;
        sum.IsDone = sum.IsDone && handle.IsDone();
    }
    if (anyValid) return sum;
    return _state->_isDownloadComplete ? DownloadStatuses::DownloadComplete
                                       : DownloadStatuses::DownloadNotStarted;
}

tasks::FrameTask<content::AsyncOperationStatus> LiveEventBundleDownloader::DownloadBundleAsync() {
    _state->_isDownloadComplete = false;
    // Taken before any request, so a coroutine still waiting from an earlier call holds a smaller
    // number. If call 1 resumes after call 2 began, it compares 2 with 1 and leaves the flag
    // alone.
    const int generation = ++_state->generation;
    ReleaseValidHandles();
    std::vector<tasks::Task<>> tasks;
    try {
        for (const auto& provider : _liveEventProviders) {
            if (!provider) continue;
            const auto addresses = provider->CurrentLiveEventData()->AllAddresses();
            // Nothing to fetch for this provider: no request, nothing kept.
            if (addresses.empty()) continue;
            auto system = content::IContentSystem::Instance();
            if (!system) throw std::runtime_error("There is no content system.");
            auto handle = system->DownloadDependenciesAsync(addresses, false);
            // Stored at once, so that when a later provider throws, this request can still be
            // released by the next download or by Dispose.
            _state->_downloadHandles.push_back(handle);
            tasks.push_back(handle.Task());
        }
    } catch (...) {
        // A failure while requesting reaches the caller through the returned task, like a failure
        // while waiting, and not as a direct throw.
        return tasks::FrameTasks::FromException<content::AsyncOperationStatus>(
            std::current_exception());
    }
    return AwaitDownloads(_state, std::move(tasks), generation);
}

tasks::FrameTask<content::AsyncOperationStatus> LiveEventBundleDownloader::AwaitDownloads(
    std::shared_ptr<State> state, std::vector<tasks::Task<>> tasks, int generation) {
    // The requests are all started already, so awaiting them in turn does not serialize the
    // downloads. A failed task throws here, which skips the later waits and leaves the flag false.
    for (auto& task : tasks) co_await task;
    if (state->generation == generation) state->_isDownloadComplete = true;
    co_return content::AsyncOperationStatus::Succeeded;
}

void LiveEventBundleDownloader::Dispose() {
    ReleaseValidHandles();
}

void LiveEventBundleDownloader::ReleaseValidHandles() {
    for (const auto& handle : _state->_downloadHandles)
        if (handle.IsValid()) handle.Release();
    _state->_downloadHandles.clear();
}

}  // namespace pev
