/*
 * Turns a level number into its content key, asks where that content is and starts a download only
 * when it is remote. Each way out yields a plain bool, so the caller does not learn why a level is
 * unavailable.
 */
#include "levelend/level_play/level_bundle_downloader.h"

#include <string>

#include "foundation/content/content_asset_util.h"
#include "foundation/content/content_download_wait_util.h"
#include "platform/content/i_content_system.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/levels/level_content_key.h"

namespace pev {

tasks::FrameTask<bool> LevelBundleDownloader::DownloadLevelAsync(int level) {
    const std::string key = LevelContentKey::For(level);
    const auto [availability, size] =
        co_await ContentAssetUtil::GetAssetAvailabilityWithSizeSilentAsync(key);
    if (availability == AssetAvailability::LocallyAvailable) co_return true;
    // Any state other than local or remote ends here as a failure, without a download attempt.
    if (availability != AssetAvailability::RemotelyAvailable) co_return false;
    auto content = content::IContentSystem::Instance();
    if (!content) co_return false;
    auto handle = content->DownloadDependenciesAsync(key, true);
    // Waits under the 10-second soft time-out; a status other than Succeeded counts as failure.
    const auto status = co_await ContentDownloadWaitUtil::DownloadContentSoftTimeoutAsync(
        handle, kSoftTimeoutSeconds);
    co_return status == content::AsyncOperationStatus::Succeeded;
}

}  // namespace pev
