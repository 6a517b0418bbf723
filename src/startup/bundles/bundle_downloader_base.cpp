/*
 * Starts content downloads and tracks them until they end. The overloads of DownloadBundleAsync
 * lower the completion flag and issue the request, then hand the handle to RunDownload, which
 * lists it, waits, releases it and calls the callback. The queries read the same shared list and
 * flag, so their answers change as requests start and finish.
 */
#include "startup/bundles/bundle_downloader_base.h"

#include <algorithm>
#include <utility>

#include "foundation/content/content_download_wait_util.h"
#include "platform/content/i_content_system.h"
#include "platform/engine/debug.h"
#include "startup/bundles/download_statuses.h"

namespace pev {
namespace {

constexpr int kSoftTimeoutSeconds = 7;

}  // namespace

// Holds the callback too, so a request that outlives its downloader can still report its status.
struct BundleDownloaderBase::State {
    std::vector<content::AsyncOperationHandle<>> running;
    bool isDownloadComplete = false;
    DownloadCallback onDownloadCallback;
};

BundleDownloaderBase::BundleDownloaderBase(DownloadCallback onDownloadCallback)
    : _softTimeoutSeconds(kSoftTimeoutSeconds), _state(std::make_shared<State>()) {
    _state->onDownloadCallback = std::move(onDownloadCallback);
}

BundleDownloaderBase::~BundleDownloaderBase() = default;

content::DownloadStatus BundleDownloaderBase::Status() const {
    if (_state->running.empty()) {
        return _state->isDownloadComplete ? DownloadStatuses::DownloadComplete
                                          : DownloadStatuses::DownloadNotStarted;
    }
    // IsDone starts true because the loop only ever lowers it. Downloads at 30 of 100 bytes and a
    // finished 50 of 50 add up to 80 of 150, not done.
    content::DownloadStatus sum{0, 0, true};
    for (const auto& handle : _state->running) {
        const auto status = handle.GetDownloadStatus();
        sum.TotalBytes += status.TotalBytes;
        sum.DownloadedBytes += status.DownloadedBytes;
        sum.IsDone = sum.IsDone && status.IsDone;
    }
    return sum;
}

tasks::FrameTask<content::AsyncOperationStatus> BundleDownloaderBase::DownloadBundleAsync() {
    return DownloadBundleAsync(GetAssetKeys());
}

tasks::FrameTask<content::AsyncOperationStatus> BundleDownloaderBase::DownloadBundleAsync(
    std::vector<std::string> assetKeys) {
    // Lowered before the request is made, so a result left from an earlier download is not read as
    // the outcome of this one.
    _state->isDownloadComplete = false;
    content::AsyncOperationHandle<> handle;
    if (!assetKeys.empty()) {
        auto system = content::IContentSystem::Instance();
        if (system) {
            handle = system->DownloadDependenciesAsync(assetKeys, false);
        } else {
            engine::Debug::LogError(kNoContentSystemError);
        }
    }
    // The flag follows the key list, not the handle: with keys but no content system, the invalid
    // handle still goes through the wait instead of counting as an instant success.
    return RunDownload(_state, std::move(handle), !assetKeys.empty(), _softTimeoutSeconds);
}

tasks::FrameTask<content::AsyncOperationStatus> BundleDownloaderBase::DownloadBundleAsync(
    std::string assetKey) {
    _state->isDownloadComplete = false;
    content::AsyncOperationHandle<> handle;
    if (auto system = content::IContentSystem::Instance()) {
        handle = system->DownloadDependenciesAsync(assetKey, false);
    } else {
        engine::Debug::LogError(kNoContentSystemError);
    }
    return RunDownload(_state, std::move(handle), true, _softTimeoutSeconds);
}

void BundleDownloaderBase::LogIfDownloadInProgress() const {
    const bool running = std::any_of(_state->running.begin(), _state->running.end(),
                                     [](const auto& h) { return h.IsValid(); });
    if (running) engine::Debug::LogError(kDownloadInProgressError);
}

bool BundleDownloaderBase::IsDownloadComplete() const {
    return _state->isDownloadComplete;
}

std::vector<content::AsyncOperationHandle<>> BundleDownloaderBase::DownloadHandles() const {
    return _state->running;
}

tasks::FrameTask<content::AsyncOperationStatus> BundleDownloaderBase::RunDownload(
    std::shared_ptr<State> state, content::AsyncOperationHandle<> handle, bool requested,
    int timeoutSeconds) {
    auto status = content::AsyncOperationStatus::Succeeded;
    if (requested) {
        // An invalid handle is never listed, so Status does not query it.
        if (handle.IsValid()) state->running.push_back(handle);
        auto wait =
            ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync(handle, timeoutSeconds);
        status = co_await std::move(wait);
        // Removes this request's handle only; those of other running requests stay listed.
        std::erase(state->running, handle);
    }
    // With two overlapping requests, the first to end leaves the flag false and the last sets it
    // true. An empty key list also sets it when nothing else runs.
    state->isDownloadComplete = state->running.empty();
    // A download that gave up on the time-out is released like a finished one.
    if (handle.IsValid()) handle.Release();
    // Called last, so a callback that queries the downloader finds the flag settled and this
    // handle already gone from the list. It runs for an empty key list as well.
    if (state->onDownloadCallback) state->onDownloadCallback(status);
    co_return status;
}

}  // namespace pev
