/*
 * Handles the buttons that unlock, preview, load or leave a room. The new-room and preview buttons
 * first ask the asset loader whether the room is on the device, and otherwise go through
 * DownloadRoutine, which follows one handle behind the processing popup and reports through
 * OnDownloadSucceeded or OnDownloadFailed. Completion and dismissal compete for that handle, and
 * _dismissed decides which of them finishes it. The tasks can outlive their button, so they keep a
 * copy of _alive and check it after every wait before touching members.
 */
#include "meta/rooms/room_buttons.h"

#include <exception>
#include <string>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "foundation/routines/wait_for.h"
#include "meta/loading/download_dismissed_exception.h"
#include "meta/preview/concept_preview_controller.h"
#include "meta/share/camera_to_texture.h"
#include "platform/base/composite_format.h"
#include "platform/content/content_exceptions.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/meta_signals.h"

namespace pev {

namespace {

// Runs on the app-wide runner with its own services: the button may be gone by then.
engine::Routine CloseAllThenNoConnection(std::shared_ptr<PopupManager> popupManager) {
    engine::Coroutine closing = popupManager->CloseAllPopups();
    // The new popup opens only after the closing has ended, so that it is not closed along with
    // the others. An empty coroutine means there is nothing to wait for.
    if (closing) co_yield closing;
    popupManager->OpenPopup(room_popups::kNoConnection, true);
}

engine::Scene SceneNamed(const std::string& name) {
    engine::Runtime* runtime = engine::Runtime::Current();
    // Without a runtime the result is a default scene, so callers test IsValid before using it.
    return runtime ? runtime->Scenes().GetSceneByName(name) : engine::Scene{};
}

}  // namespace

// --- The download behind the download screen

void RoomDownloadButtonListener::OnDestroy() {
    *_alive = false;
    // The flag above goes down first, so a suspended task or a late callback that holds a copy
    // sees that the button is gone.
    dismissedSubscription_.Reset();
    AbstractButtonListener::OnDestroy();
}

void RoomDownloadButtonListener::DownloadAndOpenProcessingPopup(std::int32_t room) {
    DownloadRoutine(room).Forget();
}

tasks::FrameTask<> RoomDownloadButtonListener::DownloadRoutine(std::int32_t room) {
    // The local copy can still be read after the button is destroyed, when the member cannot.
    const auto alive = _alive;
    _downloading = true;
    _dismissed = false;
    // Forgets the screen of an earlier download; its dismissed state would otherwise be read in
    // HandleCompleted if no screen is found this time.
    _screen = {};
    Popup* screenPopup = _popupManager->GetPopupWithGiveName(room_popups::kLoadProcessing);
    _popupManager->OpenPopup(room_popups::kLoadProcessing, true);
    // The download starts alongside the popup, so it may end before the screen is visible.
    const Handle handle = _conceptAssetLoader->DownloadAddressable(room, false);
    // The screen's view is built once the popups beneath have stepped aside.
    auto manager = _popupManager;
    // Named tasks: a capturing lambda inside the awaited expression is not safe here.
    auto shown = tasks::FrameTasks::WaitUntil([manager, screenPopup, handle] {
        if (screenPopup == nullptr) return true;
        if (manager->ActivePopup() == screenPopup && manager->ActivePopupObjectInScene())
            return true;
        // A screen that cannot show does not hold back the download's end.
        return !handle.IsValid() || handle.IsDone();
    });
    co_await std::move(shown);
    // With the button gone, neither HandleCompleted nor HandleDismissed will run for this
    // download, so the routine releases the handle itself.
    if (!*alive) {
        handle.Release();
        co_return;
    }
    // Asked again because the wait also ends when the download does, possibly with another popup
    // on top. _screen then stays empty and the download is followed without a progress view.
    engine::GameObject* view = screenPopup && _popupManager->ActivePopup() == screenPopup
                                   ? _popupManager->ActivePopupObjectInScene()
                                   : nullptr;
    if (view)
        _screen = engine::Ref<AssetLoadProcessingScreenUI>(
            view->GetComponentInChildren<AssetLoadProcessingScreenUI>(true));
    if (_screen) _screen->TrackOperation(handle);
    // The seconds logged on dismissal count from here, after the screen wait, not from the start
    // of the download.
    _downloadTime = engine::Time::realtimeSinceStartupAsDouble();
    onHandleDismissed = [this, alive](const Handle& h) {
        if (*alive) HandleDismissed(h);
    };
    if (_screen) {
        // The subscription goes through onHandleDismissed, which Finish empties, so a dismissal
        // arriving after the end has nothing to call.
        dismissedSubscription_ =
            _screen->OnHandleDismissed().Subscribe([this, alive](const Handle& h) {
                if (*alive && onHandleDismissed) onHandleDismissed(h);
            });
    }
    // A dismissal releases the handle, which makes it invalid and ends this wait as well;
    // HandleCompleted then sees _dismissed and returns.
    auto ended = tasks::FrameTasks::WaitUntil(
        [handle, alive] { return !*alive || !handle.IsValid() || handle.IsDone(); });
    co_await std::move(ended);
    if (!*alive) {
        handle.Release();
        co_return;
    }
    onHandleCompleted = [this, room](const Handle& h) { HandleCompleted(h, room); };
    onHandleCompleted(handle);
}

void RoomDownloadButtonListener::HandleCompleted(const Handle& handle, std::int32_t room) {
    if (_dismissed || (_screen && _screen->IsOperationDismissed())) {
        // The dismissal has run; a handle it left behind still goes.
        if (handle.IsValid()) handle.Release();
        return;
    }
    // The screen lets go of the handle before Finish releases it.
    if (_screen) _screen->StopTracking();
    const bool succeeded =
        handle.IsValid() && handle.Status() == content::AsyncOperationStatus::Succeeded;
    // A failure is logged only when the handle carries an inner exception; OnDownloadFailed runs
    // either way.
    if (!succeeded) {
        const std::exception_ptr inner = content::InnerException(handle.OperationException());
        if (inner)
            engine::Debug::LogException(
                std::make_exception_ptr(DownloadDismissedException(kFailed, inner)));
    }
    // The outcome was read into `succeeded` beforehand because Finish gives up the handle. The
    // hooks below therefore run with the download's state already reset.
    Finish(handle);
    if (succeeded) {
        OnDownloadSucceeded(room);
    } else {
        OnDownloadFailed();
    }
}

// By value: the screen's own handle, which this is called with, is reset by StopTracking.
void RoomDownloadButtonListener::HandleDismissed(Handle handle) {
    // A repeated dismissal is ignored, so the failure hook runs once per download.
    if (_dismissed) return;
    _dismissed = true;
    if (_screen) _screen->StopTracking();
    // Read while the handle is still held, as Finish releases it. With 500 of 2000 bytes loaded,
    // the logged progress is "500/2000".
    const content::DownloadStatus status = handle.GetDownloadStatus();
    const double seconds = engine::Time::realtimeSinceStartupAsDouble() - _downloadTime;
    const std::string progress =
        std::to_string(status.DownloadedBytes) + "/" + std::to_string(status.TotalBytes);
    engine::Debug::LogException(
        std::make_exception_ptr(DownloadDismissedException(Format(kDismissed, progress, seconds))));
    Finish(handle);
    // A dismissal takes the failure path, so the new-room and preview buttons both answer it with
    // the no-connection popup.
    OnDownloadFailed();
}

// The shared end of completion and dismissal; a handle that is already invalid is not released
// again.
void RoomDownloadButtonListener::Finish(const Handle& handle) {
    if (handle.IsValid()) handle.Release();
    dismissedSubscription_.Reset();
    onHandleDismissed = nullptr;
    _downloading = false;
}

// --- The new-room button

void DecorationUnlockNewRoomButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
    engine::Ref<CoroutineRunner> routineRunner, std::shared_ptr<di::SignalBus> signalBus,
    di::Optional<ConceptSlideListedItems> slideListed, engine::Ref<ConceptLoader> conceptLoader,
    std::shared_ptr<ConceptDataModel> conceptDataModel) {
    _popupManager = std::move(popupManager);
    _conceptAssetLoader = std::move(conceptAssetLoader);
    _routineRunner = routineRunner;
    _signalBus = std::move(signalBus);
    if (slideListed) _slideListed = engine::Ref<ConceptSlideListedItems>(slideListed.Get().get());
    _conceptLoader = conceptLoader;
    _conceptDataModel = std::move(conceptDataModel);
}

std::int32_t DecorationUnlockNewRoomButtonListener::TargetRoom(std::int32_t currentConcept,
                                                               std::int32_t loadedConcept) {
    // With current concept 3 and room 3 loaded, the target is 4. With room 2 still loaded,
    // progress is already ahead of the screen and the target stays 3.
    return loadedConcept >= currentConcept ? currentConcept + 1 : currentConcept;
}

void DecorationUnlockNewRoomButtonListener::OnClickListener() {
    // Hidden before any check, so the button cannot be clicked again while the availability query
    // runs.
    gameObject()->SetActive(false);
    if (!_conceptLoader || !_conceptDataModel) {
        engine::Debug::LogError("DecorationUnlockNewRoomButtonListener | no room loader");
        return;
    }
    if (_conceptLoader->IsLastConcept()) {
        _popupManager->OpenPopup(room_popups::kNewStoriesComingSoon, true);
        return;
    }
    const ConceptController* shown = _conceptLoader->ConceptController();
    // The room actually on screen decides; the loader's own index is used only when no room is
    // shown.
    const std::int32_t loaded =
        shown ? shown->ConceptIndex() : _conceptLoader->CurrentConceptIndex();
    Unlock(TargetRoom(_conceptDataModel->CurrentConcept(), loaded)).Forget();
}

tasks::FrameTask<> DecorationUnlockNewRoomButtonListener::Unlock(std::int32_t room) {
    const auto alive = _alive;
    auto query = _conceptAssetLoader->IsConceptLocallyAvailableAsync(room);
    const bool available = co_await std::move(query);
    if (!*alive) co_return;
    if (available) {
        InvokeCompletedEvent(room);
    } else {
        DownloadAndOpenProcessingPopup(room);
    }
}

void DecorationUnlockNewRoomButtonListener::InvokeCompletedEvent(std::int32_t room) {
    _signalBus->Fire(IConceptEvents::ConceptFinished{room});
    if (_slideListed) _slideListed->ToNewPosition(false);
    // Unlock also arrives here when the room was on the device, in which case this button has
    // opened no processing popup.
    _popupManager->CloseThenOpenPopup(room_popups::kLoadProcessing, room_popups::kNewRoomUnlocked,
                                      false);
}

void DecorationUnlockNewRoomButtonListener::OnDownloadFailed() {
    if (_routineRunner) _routineRunner->TryStartCoroutine(CloseAllThenNoConnection(_popupManager));
}

// --- The rooms list's preview button

void ConceptRoomsPreviewListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
    di::WithId<"ConceptPreviewIndex", std::shared_ptr<DataCarrier<int>>> carrier) {
    _popupManager = std::move(popupManager);
    _conceptAssetLoader = std::move(conceptAssetLoader);
    _conceptPreviewIndexCarrier = std::move(carrier).Get();
}

void ConceptRoomsPreviewListener::OnClickListener() {
    Open(_conceptIndex).Forget();
}

tasks::FrameTask<> ConceptRoomsPreviewListener::Open(std::int32_t room) {
    const auto alive = _alive;
    auto query = _conceptAssetLoader->IsConceptLocallyAvailableAsync(room);
    const bool available = co_await std::move(query);
    if (!*alive) co_return;
    if (available) {
        LoadPreviewScene();
    } else {
        DownloadAndOpenProcessingPopup(room);
    }
}

void ConceptRoomsPreviewListener::LoadPreviewScene() {
    // The index is stored before the scene starts loading, so it is in place for whatever reads
    // the carrier there.
    if (_conceptPreviewIndexCarrier) _conceptPreviewIndexCarrier->SetData(_conceptIndex);
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->Scenes().LoadSceneAsync(SceneNames::ConceptPreview,
                                         engine::LoadSceneMode::Additive);
}

// The room argument is not needed, since LoadPreviewScene uses _conceptIndex, the value the click
// passed to Open.
void ConceptRoomsPreviewListener::OnDownloadSucceeded(std::int32_t) {
    _popupManager->ClosePopup(room_popups::kLoadProcessing, false);
    LoadPreviewScene();
}

void ConceptRoomsPreviewListener::OnDownloadFailed() {
    // Replaces just the processing popup, whereas the new-room button closes all popups on
    // failure.
    _popupManager->CloseThenOpenPopup(room_popups::kLoadProcessing, room_popups::kNoConnection,
                                      true);
}

// --- The preview's close button

void ConceptPreviewCloseButtonListener::Construct(
    std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
    engine::Ref<ConceptPreviewController> conceptPreviewController) {
    _signalBus = std::move(signalBus);
    _conceptAssetLoader = std::move(conceptAssetLoader);
    _conceptPreviewController = conceptPreviewController;
    _buttonComponent = engine::Ref<engine::Button>(Button());
    // Ended with the button (OnDestroy), so a later preview never reaches this one.
    inspectStarted_ =
        _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>(
            [this](const IConceptPreviewEvent::ConceptPreviewQuestInspectStarted&) {
                // A pending re-enable from the previous inspection is cancelled; otherwise its
                // timer would make the button clickable in the middle of the new one.
                if (reactivate_) StopCoroutine(reactivate_);
                reactivate_ = {};
                if (_buttonComponent) _buttonComponent->SetInteractable(false);
            });
    inspectCompleted_ =
        _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted>(
            [this](const IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted&) {
                // The coroutine is kept so that the next inspection can stop it. The button stays
                // disabled for kReactivateDelay after the inspection ends.
                if (isActiveAndEnabled()) reactivate_ = StartCoroutine(ReactivateLater());
            });
}

engine::Routine ConceptPreviewCloseButtonListener::ReactivateLater() {
    co_yield WaitFor::Seconds(kReactivateDelay);
    if (_buttonComponent) _buttonComponent->SetInteractable(true);
}

void ConceptPreviewCloseButtonListener::OnDestroy() {
    // Both callbacks capture this button, so they are ended before the base class tears down.
    inspectStarted_.Reset();
    inspectCompleted_.Reset();
    AbstractButtonListener::OnDestroy();
}

void ConceptPreviewCloseButtonListener::OnClickListener() {
    const ConceptController* room =
        _conceptPreviewController ? _conceptPreviewController->ConceptController() : nullptr;
    if (room == nullptr) {
        engine::Debug::LogError("ConceptPreviewCloseButtonListener | no previewed room");
        return;
    }
    // Copied now because the signal, the photo name and the unloading below all follow from this
    // room, and the index is needed before its asset goes.
    const std::int32_t index = room->ConceptIndex();
    _signalBus->Fire(IConceptPreviewEvent::ConceptPreviewCloseButtonPressed{index});
    // The picture is requested before UnloadLastAsset, while the room is still there to be drawn.
    if (_cameraToTexture)
        _cameraToTexture->GetScreenshotFromCamera(CameraToTexture::PhotoName(index));
    if (_conceptAssetLoader) _conceptAssetLoader->UnloadLastAsset();
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return;
    const engine::Scene back = SceneNamed(_willOpenSceneName);
    // The other scene becomes active before the preview is unloaded. If it is not loaded, the
    // switch is skipped and the unload still happens.
    if (back.IsValid()) runtime->Scenes().SetActiveScene(back);
    runtime->Scenes().UnloadSceneAsync(_willCloseSceneName);
}

// --- The load-room button

void DecorationLoadNewRoomButtonListener::OnClickListener() {
    // The signal carries 0 here, while the new-room button sends the room number. The rating popup
    // ignores the value and reads the current concept instead.
    _signalBus->Fire(IConceptEvents::ConceptFinished{0});
    _popupManager->ClosePopup(room_popups::kNewRoomButton, false);
}

}  // namespace pev
