#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/models/concept_data_model.h"
#include "meta/room/concept.h"
#include "platform/content/async_operation_handle.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "ui/views/concept_references.h"

namespace pev {

// The one service that knows where rooms' content is: whether a room is on the device, its
// download (one shared handle per room while it runs), the loads of its Concept asset and
// their release. Rooms are told apart by their content key. Main thread.
class ConceptAssetLoader {
  public:
    using LoadHandle = content::AsyncOperationHandle<std::shared_ptr<Concept>>;

    static constexpr const char* kIsNull = "ConceptAssetLoader -> {0} is null.";
    static constexpr const char* kAvailabilityFailed =
        "Failed to determine if concept #{0} is locally available.";
    static constexpr const char* kDownloading = "ConceptAssetLoader | {0}. concept downloading.";
    static constexpr const char* kHandleNotValid =
        "ConceptAssetLoader -> Report Status | Handle is not valid.";
    static constexpr const char* kHandleStatus =
        "ConceptAssetLoader -> Report Status | DownloadConceptHandle Status : {0}";

    PEV_INJECT(ConceptAssetLoader, std::shared_ptr<ConceptDataModel> conceptDataModel,
               engine::Ref<ConceptReferenceHolder> conceptReferenceHolder);

    // Blocking load; a load that yields nothing is tried once more, then logged.
    std::shared_ptr<Concept> Load(const AddressableConcept& addressableConcept, int depth = 0);
    tasks::FrameTask<std::shared_ptr<Concept>> LoadAsync(
        const AddressableConcept& addressableConcept, int depth = 0);
    void UnloadAll();
    // Releases the room whose load started last.
    void UnloadLastAsset();

    tasks::FrameTask<bool> IsConceptLocallyAvailableAsync(
        const AddressableConcept& addressableConcept);
    // False, logged, on any error (a room outside the list too).
    tasks::FrameTask<bool> IsConceptLocallyAvailableAsync(std::int32_t conceptIndex);
    tasks::FrameTask<bool> IsNextConceptLocallyAvailableAsync();
    // The same answer at once, holding the frame until the content system answers: the map
    // shows a shipped room in the frame it starts, with no wait left running.
    bool IsConceptLocallyAvailable(const AddressableConcept& addressableConcept) const;
    bool IsConceptLocallyAvailable(std::int32_t conceptIndex) const;

    content::AsyncOperationHandle<> DownloadNextConcept(bool autoReleaseHandle);
    content::AsyncOperationHandle<> DownloadAddressable(
        const AddressableConcept& addressableConcept, bool autoReleaseHandle);
    // The room number is clamped to the last room.
    content::AsyncOperationHandle<> DownloadAddressable(std::int32_t conceptIndex,
                                                        bool autoReleaseHandle);
    void ReportStatus(const content::AsyncOperationHandle<>& handle);
    // Completes once no download of the room is recorded (a finished one counts while its
    // handle is still valid).
    tasks::FrameTask<> WaitPendingDownloadAsync(const AddressableConcept& addressableConcept);

    ConceptReferenceHolder* ReferenceHolder() const { return _conceptReferenceHolder.Get(); }
    std::size_t LoadedCount() const { return _conceptAssetsDict.size(); }
    bool HasDownload(const AddressableConcept& addressableConcept) const {
        return _downloadHandles.count(addressableConcept.Concept.RuntimeKey()) != 0;
    }

  private:
    // A recorded load that is done: its result, or null after a retry or the logged error.
    std::shared_ptr<Concept> Settle(const AddressableConcept& addressableConcept, int depth,
                                    bool& retry);
    LoadHandle StartLoad(const AddressableConcept& addressableConcept);
    void Forget(const std::string& key);

    std::map<std::string, LoadHandle> _conceptAssetsDict;
    std::map<std::string, content::AsyncOperationHandle<>> _downloadHandles;
    std::vector<std::string> _stack;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;
    // Completion callbacks that outlive the loader do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace pev
