#pragma once

#include <memory>
#include <vector>

#include "live_events/schedule/i_live_event_provider.h"
#include "platform/content/async_operation_handle.h"
#include "platform/content/async_operation_status.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/tasks/frame_task.h"
#include "startup/bundles/i_bundle_downloader.h"

namespace pev {

// Prefetches the content of every provider's current live event: one request per provider,
// kept (not released) until the next download or Dispose, so the content stays loaded.
// Main thread.
class LiveEventBundleDownloader : public IBundleDownloader, public di::IDisposable {
  public:
    // The providers the container holds without an id.
    PEV_INJECT(LiveEventBundleDownloader,
               std::vector<std::shared_ptr<ILiveEventProvider>> liveEventProviders);
    ~LiveEventBundleDownloader() override;
    LiveEventBundleDownloader(const LiveEventBundleDownloader&) = delete;
    LiveEventBundleDownloader& operator=(const LiveEventBundleDownloader&) = delete;

    // The byte counts of the kept requests that are still valid, done when all are; without
    // one, DownloadComplete after a download and DownloadNotStarted before.
    content::DownloadStatus Status() const override;
    // Releases the previous requests, then requests each provider's current addresses and
    // waits for all; Succeeded, or the failure of a request.
    tasks::FrameTask<content::AsyncOperationStatus> DownloadBundleAsync() override;
    // Releases the kept requests.
    void Dispose() override;

  private:
    struct State;
    static tasks::FrameTask<content::AsyncOperationStatus> AwaitDownloads(
        std::shared_ptr<State> state, std::vector<tasks::Task<>> tasks, int generation);
    void ReleaseValidHandles();

    std::vector<std::shared_ptr<ILiveEventProvider>> _liveEventProviders;
    // Shared with a running download, so that it ends safely without the downloader.
    std::shared_ptr<State> _state;
};

}  // namespace pev
