#pragma once

#include "platform/content/async_operation_status.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// A downloader of remote content packages: the bytes of what it is fetching, and one request
// for everything its keys depend on that is not cached yet.
class IBundleDownloader {
  public:
    virtual ~IBundleDownloader() = default;
    virtual content::DownloadStatus Status() const = 0;
    virtual tasks::FrameTask<content::AsyncOperationStatus> DownloadBundleAsync() = 0;
};

}  // namespace pev
