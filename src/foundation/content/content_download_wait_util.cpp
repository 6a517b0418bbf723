/*
 * Waits for a download frame by frame and gives up once it has stalled for the allowed number of
 * checks. The inner loop looks for the end after each frame, while the outer one counts checks and
 * compares progress.
 */
#include "foundation/content/content_download_wait_util.h"

#include <utility>

#include <fmt/format.h>

#include "foundation/content/content_asset_util.h"
#include "platform/engine/debug.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {

int content_detail::CheckedTimeoutSeconds(int timeoutSeconds, const char* caller) {
    // The wait loops stop when the counter stands at 1 before its decrement; starting from 0 it
    // would go on to -1 and -2 and miss that test.
    if (timeoutSeconds >= 1) return timeoutSeconds;
    engine::Debug::LogWarning(fmt::format(
        "{} | A soft time-out of {} s is below one check; 1 s is used.", caller, timeoutSeconds));
    return 1;
}

tasks::FrameTask<content::AsyncOperationStatus>
ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync(
    content::AsyncOperationHandle<> downloadHandle, int timeoutSeconds) {
    if (!downloadHandle.IsValid()) co_return content::AsyncOperationStatus::None;
    const int timeout =
        content_detail::CheckedTimeoutSeconds(timeoutSeconds, "ContentDownloadWaitUtil");
    int remaining = timeout;
    while (true) {
        if (downloadHandle.IsDone()) co_return downloadHandle.Status();
        const float noted = downloadHandle.PercentComplete();
        // Progress is checked once a second, the end in every frame: a download that is
        // already cached ends at the next drain rather than a second later.
        double waited = 0.0;
        // The tolerance lets a sum just short of a second, such as 0.99995, count as full instead
        // of costing another frame. While delta time is 0 no check falls due, but the end is still
        // noticed.
        while (waited < 1.0 - 1e-4) {
            auto frame = tasks::FrameTasks::NextFrame();
            co_await std::move(frame);
            if (downloadHandle.IsDone()) co_return downloadHandle.Status();
            waited += engine::Time::deltaTime();
        }
        if (remaining-- == 1) {
            engine::Debug::Log(ContentAssetUtil::kDownloadTimedOut);
            // Failed describes the wait here: the download itself may still be running.
            co_return content::AsyncOperationStatus::Failed;
        }
        if (!engine::Mathf::Approximately(downloadHandle.PercentComplete(), noted)) {
            remaining = timeout;
        }
    }
}

}  // namespace pev
