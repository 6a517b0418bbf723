/*
 * Builds the content keys for a window of levels starting at the current one and starts a
 * background download when the player moves up to a level that is not on the device. The
 * constructor subscribes to the player data, and that subscription drives HandlePlayerDataChanged
 * until Dispose ends it. Single levels go through DownloadLevelAsync, which reduces the download
 * status to a bool.
 */
#include "startup/bundles/level_bundle_downloader.h"

#include <utility>

#include "foundation/content/content_asset_util.h"

namespace pev {

LevelBundleDownloader::LevelBundleDownloader(std::shared_ptr<CoreDataModel> coreDataModel,
                                             di::Optional<LevelNumberValidator>,
                                             std::function<std::string(int)> getLevelAssetKey)
    : _coreDataModel(std::move(coreDataModel)), _getLevelAssetKey(std::move(getLevelAssetKey)) {
    // The parameter has been moved from by now, so the member is used. The handler captures this
    // and must not run once the object is gone.
    _changed =
        _coreDataModel->OnChanged([this](const CoreDataModel& updated, const CoreDataModel& old) {
            HandlePlayerDataChanged(updated, old);
        });
}

std::vector<std::string> LevelBundleDownloader::GetAssetKeys() {
    const int current = _coreDataModel->CurrentLevel();
    std::vector<std::string> keys;
    keys.reserve(AutoDownloadNextLevelsOffset);
    // The current level is included: at level 7 the keys run from level 7 to level 106.
    for (int i = 0; i < AutoDownloadNextLevelsOffset; ++i)
        keys.push_back(_getLevelAssetKey(current + i));
    return keys;
}

tasks::FrameTask<bool> LevelBundleDownloader::DownloadLevelAsync(int level) {
    return SucceededOf(DownloadBundleAsync(_getLevelAssetKey(level)));
}

tasks::FrameTask<bool> LevelBundleDownloader::SucceededOf(
    tasks::FrameTask<content::AsyncOperationStatus> download) {
    const auto status = co_await std::move(download);
    co_return status == content::AsyncOperationStatus::Succeeded;
}

bool LevelBundleDownloader::IsLevelLocallyAvailable(int levelNumber) const {
    return ContentAssetUtil::GetAssetAvailability(_getLevelAssetKey(levelNumber), false) ==
           AssetAvailability::LocallyAvailable;
}

void LevelBundleDownloader::HandlePlayerDataChanged(const CoreDataModel& updatedData,
                                                    const CoreDataModel& oldData) {
    if (oldData.CurrentLevel() >= updatedData.CurrentLevel()) return;
    // Just the new current level is checked. With levels 1 to 100 on the device, rises up to 100
    // start nothing and the rise to 101 starts the next download.
    if (IsLevelLocallyAvailable(updatedData.CurrentLevel())) return;
    DownloadBundleAsync().Forget();
}

void LevelBundleDownloader::Dispose() {
    _changed.Reset();
}

}  // namespace pev
