#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/models/concept_data_model.h"
#include "meta/loading/concept_asset_loader.h"
#include "meta/loading/concept_loader.h"
#include "platform/di/injection.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// The panel's room actions of the decoration game.
class RoomTestActions {
  public:
    static constexpr const char* kDone = "Done";
    static constexpr const char* kClampedToLastRoom =
        "TestPopupManager | SetConcept | Room {0} is beyond the last room; room {1} is set.";

    static constexpr const char* kLastRoom = "You in last concept";

    PEV_INJECT(RoomTestActions, di::Optional<ConceptDataModel> conceptDataModel,
               di::Optional<ConceptAssetLoader> conceptAssetLoader,
               di::Optional<INetworkConnectionChecker> connectionChecker,
               di::Optional<ConceptLoader> conceptLoader);

    // The rooms there are (the room list's length); tests may set their own.
    void SetRoomCount(int count) { roomCount_ = count; }
    int RoomCount() const;

    // Raises the current room step by step to the target, never past the last room, then
    // has `reloadMap` run. `showInField` gets the field's new text: the current room for a
    // lower target, the last room for one beyond it, else "Done" at the end.
    tasks::FrameTask<> SetConceptAsync(std::string text,
                                       std::function<void(std::string)> showInField,
                                       std::function<void()> reloadMap);

    // The next room, unless this is the last one; then the map reloads.
    tasks::FrameTask<> CompleteRoomAsync(std::function<void()> reloadMap);
    void CompleteQuest();
    void ResetRoom();
    // Every room's progress gone, back at room 1 with its reward unclaimed; then the reload.
    void ResetAllRoomData(const std::function<void()>& reloadMap);

    // The step loop alone: answers the room reached.
    static int RaiseConceptTo(ConceptDataModel& model, int target);

  private:
    tasks::FrameTask<bool> CanReachAsync(int room);

    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<ConceptAssetLoader> _conceptAssetLoader;
    std::shared_ptr<INetworkConnectionChecker> _connectionChecker;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::optional<int> roomCount_;
};

}  // namespace pev
