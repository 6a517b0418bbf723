/*
 * Follows one download handle by polling it at the slow late tick, and switches the spinner and
 * the bar to match. TrackOperation starts a run, the tick moves it along until the handle is done,
 * and StopTracking returns to idle. Dismissing only raises a flag and an event; the tracking
 * itself goes on until the opener stops it.
 */
#include "meta/screen/asset_load_processing_screen_ui.h"

#include <limits>

#include "platform/base/composite_format.h"
#include "platform/content/content_exceptions.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace pev {

void AssetLoadProcessingScreenUI::Awake() {
    if (closeButton) closeButton->onClick.SubscribeForever([this] { Dismiss(); });
}

void AssetLoadProcessingScreenUI::OnDestroy() {
    // The handler was added without a subscription to reset, so the button's whole handler list is
    // cleared.
    if (closeButton) closeButton->onClick.Clear();
}

void AssetLoadProcessingScreenUI::Dismiss() {
    // Set before the event, so handlers that ask IsOperationDismissed already get true.
    _isOperationDismissed = true;
    if (!onHandleDismissed_.Empty()) onHandleDismissed_.Invoke(_operationHandle);
}

void AssetLoadProcessingScreenUI::TrackOperation(const content::AsyncOperationHandle<>& handle) {
    if (handle == _operationHandle || !handle.IsValid() || handle.IsDone()) return;
    _isOperationDone = false;
    _operationHandle = handle;
    _duration = 0.0f;
    // A threshold of zero or less shows the screen at once instead of at the next tick.
    if (showAfter < std::numeric_limits<float>::denorm_min()) ShowAll();
}

void AssetLoadProcessingScreenUI::SlowLateTick() {
    if (!_operationHandle.IsValid() || _isOperationDone) return;
    if (_duration > showAfter) ShowAll();
    // The fraction goes to the bar as it is and to the log times 100: 0.25 is logged as 25.00%.
    const float fraction = _operationHandle.GetDownloadStatus().Percent();
    if (progressBar) progressBar->SetValue(fraction);
    const std::exception_ptr error = _operationHandle.OperationException();
    engine::Debug::Log(Format(
        kProgressLog, fraction * 100.0f, content::ToString(_operationHandle.Status()),
        _operationHandle.DebugName(), error ? content::ExceptionText(error) : std::string()));
    if (_operationHandle.IsDone()) {
        // Stops further polling and logging; a new TrackOperation clears it.
        _isOperationDone = true;
        HideAll();
    }
    _duration += engine::Time::unscaledDeltaTime();
}

void AssetLoadProcessingScreenUI::StopTracking() {
    _isOperationDone = false;
    if (progressBar) progressBar->SetValue(0.0f);
    // With an empty handle the tick returns early, and the same download can be tracked again.
    _operationHandle = content::AsyncOperationHandle<>();
    HideAll();
}

void AssetLoadProcessingScreenUI::SetActive(const engine::Ref<engine::GameObject>& object,
                                            bool active) {
    if (object) object->SetActive(active);
}

void AssetLoadProcessingScreenUI::ShowAll() {
    Show();
    ShowProgressBar();
}

void AssetLoadProcessingScreenUI::HideAll() {
    Hide();
    HideProgressBar();
}

void AssetLoadProcessingScreenUI::Show() {
    SetActive(loaderObject, true);
}
void AssetLoadProcessingScreenUI::Hide() {
    SetActive(loaderObject, false);
}
void AssetLoadProcessingScreenUI::ShowProgressBar() {
    SetActive(progressBarObject, true);
}
void AssetLoadProcessingScreenUI::HideProgressBar() {
    SetActive(progressBarObject, false);
}

}  // namespace pev
