#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/tasks/frame_task.h"
#include "startup/bundles/bundle_downloader_base.h"
#include "startup/bundles/level_number_validator.h"

namespace pev {

// Keeps the packages of the next AutoDownloadNextLevelsOffset levels on the device: at
// start-up through the collection, and again in the background whenever the current level
// rises to a level that is not on the device. A single level can be fetched on demand.
class LevelBundleDownloader : public BundleDownloaderBase, public di::IDisposable {
  public:
    using Interfaces = di::TypeList<IBundleDownloader>;

    static constexpr int AutoDownloadNextLevelsOffset = 100;

    // The validator is accepted and not kept.
    PEV_INJECT(LevelBundleDownloader, std::shared_ptr<CoreDataModel> coreDataModel,
               di::Optional<LevelNumberValidator> levelNumberValidator,
               std::function<std::string(int)> getLevelAssetKey);

    std::vector<std::string> GetAssetKeys() override;
    // True when the single-key download of the level ended Succeeded.
    virtual tasks::FrameTask<bool> DownloadLevelAsync(int level);
    bool IsLevelLocallyAvailable(int levelNumber) const;
    void HandlePlayerDataChanged(const CoreDataModel& updatedData, const CoreDataModel& oldData);
    void Dispose() override;

  private:
    static tasks::FrameTask<bool> SucceededOf(
        tasks::FrameTask<content::AsyncOperationStatus> download);

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::function<std::string(int)> _getLevelAssetKey;
    Subscription _changed;
};

}  // namespace pev
