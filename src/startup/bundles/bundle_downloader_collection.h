#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/di/injection.h"
#include "platform/tasks/frame_task.h"
#include "startup/bundles/i_bundle_downloader.h"
#include "startup/initialisation/initialize_system_async.h"

namespace pev {

// Runs every content downloader of the app: at start-up it brings the content catalogue up to
// date, then runs the downloaders one after the other. The boot waits for that pass, which
// ends (and initialises the collection) whatever happens, so the boot also goes on offline.
// Main thread.
class BundleDownloaderCollection : public InitializeSystemAsync {
  public:
    using Interfaces = di::TypeList<IInitializeAsync>;

    static constexpr const char* kCheckingLog = "Checking for catalogs...";
    static constexpr const char* kUpdatingLog = "Updating catalogs...";
    static constexpr const char* kDoneLog = "Done.";
    static constexpr const char* kCatalogError = "Caught exception while updating catalog.";
    static constexpr const char* kDownloadError = "Caught exception while downloading bundles";
    static constexpr const char* kStatusLog = "{0} download status: {1}";

    // The downloaders in the order they were registered.
    PEV_INJECT(BundleDownloaderCollection,
               std::vector<std::shared_ptr<IBundleDownloader>> bundleList, bool isParallelDownload);

    bool IsInitialized() const override;
    bool IsParallelDownload() const { return _isParallelDownload; }
    // True when the last pass updated the catalogue without an error and every downloader
    // ended Succeeded.
    bool IsDownloadComplete() const;

    // One full pass: the catalogue, then the downloaders. Never fails.
    tasks::FrameTask<> UpdateCatalogThenDownloadBundlesAsync();
    // Brings the content catalogue up to date; errors pass to the caller. The play button
    // calls it before it downloads a missing level.
    static tasks::FrameTask<> UpdateCatalogAsync();
    // The downloaders one after the other; true when each ended Succeeded.
    tasks::FrameTask<bool> DownloadBundlesAsync();
    // All downloaders at once; true when each ended Succeeded.
    tasks::FrameTask<bool> DownloadBundlesParallelAsync();

    // Downloaded over total bytes of all downloaders, read afresh each time; 1 when there is
    // nothing to download at all (no downloader, or only downloads with nothing to fetch).
    float DownloadProgress() const;

    const std::vector<std::shared_ptr<IBundleDownloader>>& BundleDownloaders() const {
        return _bundleDownloaders;
    }

  protected:
    void SetIsInitialized(bool value) override;
    tasks::Task<> InitializeInternalAsync() override;

  private:
    struct State {
        bool isInitialized = false;
        bool isDownloadComplete = false;
    };
    using Downloaders = std::vector<std::shared_ptr<IBundleDownloader>>;

    // The pass and its steps hold what they need, not the collection, so a collection that
    // goes away mid-pass is never touched.
    static tasks::FrameTask<> RunPass(std::shared_ptr<State> state, Downloaders downloaders,
                                      bool parallel, bool thenInitialize);
    static tasks::FrameTask<bool> DownloadSequentially(Downloaders downloaders);
    static tasks::FrameTask<bool> DownloadInParallel(Downloaders downloaders);
    static void LogStatus(const IBundleDownloader& downloader,
                          content::AsyncOperationStatus status);

    Downloaders _bundleDownloaders;
    bool _isParallelDownload;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace pev
