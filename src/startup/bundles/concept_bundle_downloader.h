#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "platform/di/injection.h"
#include "platform/tasks/frame_task.h"
#include "startup/bundles/bundle_downloader_base.h"
#include "startup/bundles/i_concept_room_list.h"

namespace pev {

// The packages of the decoration rooms: at start-up the current room and the next one, each
// only when it still needs a download. The other downloads are offered to the room screens.
class ConceptBundleDownloader : public BundleDownloaderBase {
  public:
    using Interfaces = di::TypeList<IBundleDownloader>;

    static constexpr int DefaultConceptDownloadRange = 2;
    static constexpr const char* kNoConnection =
        "ConceptBundleDownloader -> {0} | Check internet connection asset download failed.";
    static constexpr const char* kDownloading =
        "ConceptBundleDownloader -> {0} | {1} asset downloading...";
    static constexpr const char* kCompleted =
        "ConceptBundleDownloader -> {0} | Download completed.";
    static constexpr const char* kEmptyKeys =
        "ConceptBundleDownloader | The key list is empty or null.";

    PEV_INJECT(ConceptBundleDownloader, std::shared_ptr<IConceptRoomList> conceptReferenceHolder,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<ConceptDataModel> conceptDataModel,
               di::Optional<INetworkConnectionChecker> connectionChecker);

    std::vector<std::string> GetAssetKeys() override;
    std::vector<std::string> GetAssetKeysForInterval(int interval) const;
    // The first room whose EndLevel is above the current level, else the number of rooms.
    std::int32_t CalculateCurrentConceptWithLevel() const;

    void DownloadAllAsset();
    void DownloadPassedConceptAssets();
    tasks::FrameTask<> DownloadGivenIntervalConceptAssetWithLevel(int interval);
    tasks::FrameTask<> DownloadGivenIntervalConceptAssetWithCurrentConcept(int interval);
    tasks::FrameTask<> DownloadContentAsync(std::vector<std::string> keys);
    void AddToListIfRemotelyAvailable(std::size_t index, std::vector<std::string>& assetKeys) const;

  private:
    // Adds the remote keys of positions [from, to) of the list.
    std::vector<std::string> RemoteKeys(std::int64_t from, std::int64_t to) const;
    tasks::FrameTask<> Download(const char* operation, std::vector<std::string> keys);
    bool CheckConnection(const char* operation) const;

    std::shared_ptr<IConceptRoomList> _conceptReferenceHolder;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<INetworkConnectionChecker> _connectionChecker;
};

}  // namespace pev
