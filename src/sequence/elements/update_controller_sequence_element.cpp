/*
 * Opens the update popup when the remote value asks for it and keeps its task pending until that
 * popup closes. StartTaskAsync subscribes and opens, and OnPopupClosed completes the source;
 * without a manager, an update or the popup, the task is complete from the start.
 */
#include "sequence/elements/update_controller_sequence_element.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "ui/popup/popup_manager.h"
#include "ui/views/level_popup_views.h"

namespace pev {

UpdateControllerSequenceElement::UpdateControllerSequenceElement(
    std::shared_ptr<PopupManager> popupManager, di::Optional<IRemoteConfig> remoteConfig)
    : _popupManager(std::move(popupManager)), _remoteConfig(std::move(remoteConfig).Get()) {}

bool UpdateControllerSequenceElement::IsUpdateAvailable() const {
    int value = 0;
    // A value of 1 or more counts as an update; a failed read, 0 or a negative number does not.
    return _remoteConfig && _remoteConfig->TryGetInt(kUpdateKey, value) && value > 0;
}

tasks::FrameTask<> UpdateControllerSequenceElement::StartTaskAsync(tasks::CancellationToken) {
    if (!_popupManager || !IsUpdateAvailable()) return tasks::FrameTasks::CompletedTask();
    // Without the asset nothing would ever close it, and the run would hang here.
    if (!_popupManager->GetPopupWithGiveName(level_popups::kUpdate)) {
        engine::Debug::LogError(kNoPopupLog);
        return tasks::FrameTasks::CompletedTask();
    }
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    // Subscribed before the opening, so a close during OpenPopup still ends the task.
    popupClosedSubscription_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
    engine::Debug::Log(kOpenLog);
    _popupManager->OpenPopup(level_popups::kUpdate, true);
    return CompletionSource.Task();
}

void UpdateControllerSequenceElement::OnPopupClosed(Popup* popup) {
    if (!popup || popup != _popupManager->GetPopupWithGiveName(level_popups::kUpdate)) return;
    popupClosedSubscription_.Reset();
    CompletionSource.TrySetResult();
}

void UpdateControllerSequenceElement::Dispose() {
    // The handler captures a raw this, so it must not outlive the element.
    popupClosedSubscription_.Reset();
}

}  // namespace pev
