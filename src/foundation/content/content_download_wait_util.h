#pragma once

#include "platform/content/async_operation_handle.h"
#include "platform/content/async_operation_status.h"
#include "platform/tasks/frame_task.h"

namespace pev {

namespace content_detail {

// Every caller passes 7; a time-out below one check could never expire by the counting
// rule, so it is logged and raised to 1.
int CheckedTimeoutSeconds(int timeoutSeconds, const char* caller);

}  // namespace content_detail

// Waits for a running content download with a soft time-out that starts again whenever the
// download makes progress. Main thread only.
class ContentDownloadWaitUtil {
  public:
    // Checks the download once per second of scaled game time. Ends with the download's
    // status once it is done; None at once for an invalid handle; Failed (logging
    // "Download timed out.") after `timeoutSeconds` checks in a row in which its percent
    // complete did not move. The download itself is neither cancelled nor released.
    static tasks::FrameTask<content::AsyncOperationStatus> DownloadContentSoftTimeoutAsync(
        content::AsyncOperationHandle<> downloadHandle, int timeoutSeconds);
};

}  // namespace pev
