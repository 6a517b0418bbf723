#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/async_operation_handle.h"
#include "platform/content/async_operation_status.h"
#include "platform/tasks/frame_task.h"
#include "startup/bundles/i_bundle_downloader.h"

namespace pev {

// A downloader of the packages that a set of content keys needs, in one request per call,
// given up after SoftTimeoutSeconds without progress. Several requests may run at once (the
// background download of the next levels and a single level asked for by the play button):
// each keeps its own handle, and Status adds up the running ones. Main thread.
class BundleDownloaderBase : public IBundleDownloader {
  public:
    using DownloadCallback = std::function<void(content::AsyncOperationStatus)>;

    static constexpr const char* kDownloadInProgressError =
        "New download but previous handle has not been released!";
    static constexpr const char* kNoContentSystemError =
        "BundleDownloaderBase | There is no content system to download from.";

    explicit BundleDownloaderBase(DownloadCallback onDownloadCallback = {});
    ~BundleDownloaderBase() override;
    BundleDownloaderBase(const BundleDownloaderBase&) = delete;
    BundleDownloaderBase& operator=(const BundleDownloaderBase&) = delete;

    // While downloads run: their live byte counts added up (done when all are done).
    // Otherwise DownloadComplete once a download has ended, else DownloadNotStarted.
    content::DownloadStatus Status() const override;

    // Downloads what GetAssetKeys() needs.
    tasks::FrameTask<content::AsyncOperationStatus> DownloadBundleAsync() override;
    // One request for the union of the keys' packages; an empty list succeeds at once.
    tasks::FrameTask<content::AsyncOperationStatus> DownloadBundleAsync(
        std::vector<std::string> assetKeys);
    // The same for one key.
    tasks::FrameTask<content::AsyncOperationStatus> DownloadBundleAsync(std::string assetKey);

    // Logs an error when a download is still running.
    void LogIfDownloadInProgress() const;

    int SoftTimeoutSeconds() const { return _softTimeoutSeconds; }
    // False while a download runs; true once none runs and one has ended, whatever its
    // outcome.
    bool IsDownloadComplete() const;
    // The handles of the downloads that are running, oldest first.
    std::vector<content::AsyncOperationHandle<>> DownloadHandles() const;

  protected:
    // The keys this downloader is responsible for.
    virtual std::vector<std::string> GetAssetKeys() = 0;

  private:
    struct State;
    // One request from start to end; after a suspension only the shared state is touched.
    // Without `requested` (an empty key list) the status is Succeeded without a wait.
    static tasks::FrameTask<content::AsyncOperationStatus> RunDownload(
        std::shared_ptr<State> state, content::AsyncOperationHandle<> handle, bool requested,
        int timeoutSeconds);

    int _softTimeoutSeconds;
    // Shared with the running requests, so that they finish safely without the downloader.
    std::shared_ptr<State> _state;
};

}  // namespace pev
