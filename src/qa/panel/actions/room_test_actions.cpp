/*
 * Moves the player through the rooms of the decoration game: finish a room or its quest, reset one
 * or all, or jump ahead to a chosen room. The current room number lives in ConceptDataModel, and
 * the loader gives access to the room on screen. Actions that change the room number follow one
 * order: write the number, unload the room assets, then call the reload callback. The two
 * coroutines first ask whether the wanted room can be reached, so they may suspend before they
 * change anything.
 */
#include "qa/panel/actions/room_test_actions.h"

#include <algorithm>
#include <utility>

#include "meta/room/concept_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "qa/panel/actions/panel_numbers.h"
#include "ui/views/concept_references.h"

namespace pev {

RoomTestActions::RoomTestActions(di::Optional<ConceptDataModel> conceptDataModel,
                                 di::Optional<ConceptAssetLoader> conceptAssetLoader,
                                 di::Optional<INetworkConnectionChecker> connectionChecker,
                                 di::Optional<ConceptLoader> conceptLoader)
    : _conceptDataModel(std::move(conceptDataModel).Get()),
      _conceptAssetLoader(std::move(conceptAssetLoader).Get()),
      _connectionChecker(std::move(connectionChecker).Get()),
      _conceptLoader(conceptLoader.Get().get()) {}

tasks::FrameTask<> RoomTestActions::CompleteRoomAsync(std::function<void()> reloadMap) {
    if (!_conceptDataModel || !_conceptLoader) {
        PanelNumbers::LogMissing("CompleteRoom", "room services");
        co_return;
    }
    // The next room must be on the device or reachable over the network before the number moves;
    // otherwise the action ends with nothing changed.
    if (!co_await CanReachAsync(_conceptDataModel->CurrentConcept() + 1)) co_return;
    // The loader is tested again because the wait above may have suspended, and the Ref may have
    // become null by then.
    if (!_conceptLoader || _conceptLoader->IsLastConcept()) {
        engine::Debug::Log(kLastRoom);
        co_return;
    }
    _conceptDataModel->SetCurrentConcept(_conceptDataModel->CurrentConcept() + 1);
    if (_conceptAssetLoader) _conceptAssetLoader->UnloadAll();
    if (reloadMap) reloadMap();
}

void RoomTestActions::CompleteQuest() {
    // Null either without a loader or when the loader has no controller at the moment; both are
    // logged as a missing room.
    auto* controller = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    if (!controller) return PanelNumbers::LogMissing("CompleteQuest", "room");
    controller->EnableQuestDirectly();
}

void RoomTestActions::ResetRoom() {
    auto* controller = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    if (!controller) return PanelNumbers::LogMissing("ResetRoom", "room");
    controller->ResetConcept(true);
}

void RoomTestActions::ResetAllRoomData(const std::function<void()>& reloadMap) {
    if (!_conceptDataModel) return PanelNumbers::LogMissing("ResetAllRoomData", "room data");
    _conceptDataModel->ClearRoomRecords();
    // Rooms are counted from 1, so this is the first room.
    _conceptDataModel->SetCurrentConcept(1);
    _conceptDataModel->SetRewardClaimed(false);
    // The old assets go before the callback, so the reload does not start with them still held by
    // the asset loader.
    if (_conceptAssetLoader) _conceptAssetLoader->UnloadAll();
    if (reloadMap) reloadMap();
}

// A count set through SetRoomCount wins, even over an existing list. Without one the list asset is
// asked on each call, and 0 means that it could not be loaded.
int RoomTestActions::RoomCount() const {
    if (roomCount_) return *roomCount_;
    auto* rooms = engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
        ConceptReferenceHolder::kAssetName);
    return rooms ? static_cast<int>(rooms->RoomCount()) : 0;
}

// From room 3 to target 6 the model is set to 4, 5 and 6 in turn. A target at or below the current
// room changes nothing, so this never lowers the room.
int RoomTestActions::RaiseConceptTo(ConceptDataModel& model, int target) {
    // Each step is a change of its own, as finishing a room is.
    while (model.CurrentConcept() < target) model.SetCurrentConcept(model.CurrentConcept() + 1);
    return model.CurrentConcept();
}

// A room on the device is reachable without a connection. Without an asset loader no room counts
// as local, and without a connection checker every room counts as reachable.
tasks::FrameTask<bool> RoomTestActions::CanReachAsync(int room) {
    bool local = false;
    if (_conceptAssetLoader)
        local = co_await _conceptAssetLoader->IsConceptLocallyAvailableAsync(room);
    co_return local || !_connectionChecker || _connectionChecker->CanConnect();
}

// The text and callbacks are taken by value so that the coroutine owns them; references could
// dangle once it has suspended.
tasks::FrameTask<> RoomTestActions::SetConceptAsync(std::string text,
                                                    std::function<void(std::string)> showInField,
                                                    std::function<void()> reloadMap) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) co_return;
    if (!_conceptDataModel) {
        PanelNumbers::LogMissing("SetConcept", "room data");
        co_return;
    }
    int target = *number;
    const int current = _conceptDataModel->CurrentConcept();
    // Only a lower target is turned away. The current room itself passes, takes no step and still
    // leads to the unload and reload.
    if (target < current) {
        showInField(std::to_string(current));
        co_return;
    }
    // Beyond the last room the loop would never meet a room that exists.
    const int lastRoom = RoomCount();
    if (lastRoom < 1) {
        engine::Debug::LogError("TestPopupManager | SetConcept | No room list; nothing changed.");
        co_return;
    }
    const bool clamped = target > lastRoom;
    if (clamped) {
        engine::Debug::LogWarning(Format(kClampedToLastRoom, target, lastRoom));
        // With 20 rooms and the player in room 18, typing 50 gives 20. If the player is already in
        // room 22, beyond the list, the target becomes 22, so clamping never moves the player
        // back.
        target = std::max(lastRoom, current);
        showInField(std::to_string(target));
    }
    if (!co_await CanReachAsync(target)) co_return;
    RaiseConceptTo(*_conceptDataModel, target);
    if (_conceptAssetLoader) _conceptAssetLoader->UnloadAll();
    if (reloadMap) reloadMap();
    // A clamped room stays in the field, so the tester sees where it stopped.
    if (!clamped) showInField(kDone);
}

}  // namespace pev
