#include "live_events/win_streak/win_streak_sequence_controllers_new.h"

#include <utility>

namespace pev {

WinStreakSequenceControllerBaseNew::WinStreakSequenceControllerBaseNew(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel, engine::Ref<MapButton> mapButton)
    : FeaturesWithFlyerSequenceElement(std::move(popupManager), std::move(mapButton)),
      _winStreakSystemController(std::move(winStreakSystemController)),
      _winStreakDataController(std::move(winStreakDataController)),
      _winStreakDataModel(std::move(winStreakDataModel)),
      _conditions{_winStreakSystemController, _winStreakDataController, _winStreakDataModel} {}

bool WinStreakSequenceControllerBaseNew::IsShown() const {
    return _conditions.IsShown();
}

bool WinStreakSequenceControllerBaseNew::IsNotOver() const {
    return _conditions.IsNotOver();
}

bool WinStreakSequenceControllerBaseNew::IsClosedRunReadyToGiveWay() const {
    return _conditions.IsClosedRunReadyToGiveWay();
}

bool WinStreakSequenceControllerBaseNew::AreClaimsPending() const {
    return _conditions.AreClaimsPending();
}

bool WinStreakSequenceControllerBaseNew::IsClosedRunExpired() const {
    return _conditions.IsClosedRunExpired();
}

bool WinStreakSequenceControllerBaseNew::HasAction() {
    return _conditions.HasSharedAction();
}

tasks::FrameTask<> WinStreakSequenceControllerBaseNew::WaitForCompletion() {
    if (CompletionSource.Status() != tasks::FrameTaskStatus::Pending) co_return;
    co_await CompletionSource.Task();
}

tasks::FrameTask<> WinStreakSequenceControllerBaseNew::BasePopupControls() {
    if (_conditions.IsInfoDue()) {
        _winStreakDataModel->SetIsInfoPopupShown(true);
        _winStreakDataModel->SetIsPopupShownFirstTime(true);
        _popupManager->OpenPopup(WinStreakInfoPopup, true);
        // Whichever popup closes next hands over to the ladder.
        infoClosed_ = _popupManager->PopupClosed().Subscribe(
            [this](Popup* popup) { OnInfoPopupClose(popup); });
        co_await WaitForCompletion();
    } else if (_conditions.IsFirstWinLadderDue()) {
        _winStreakDataModel->SetIsPopupShownFirstTime(true);
        OpenAndAwait(WinStreakPopup);
        co_await WaitForCompletion();
    }
}

void WinStreakSequenceControllerBaseNew::OpenAndAwait(const char* popupName) {
    _popupManager->OpenPopup(popupName, true);
    SubscribeCloseHandler(popupName);
}

void WinStreakSequenceControllerBaseNew::OnInfoPopupClose(Popup*) {
    infoClosed_.Reset();
    OpenAndAwait(WinStreakPopup);
}

void WinStreakSequenceControllerBaseNew::SubscribeCloseHandler(const char* awaitedName) {
    awaitedPopup_ = awaitedName;
    closed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
}

void WinStreakSequenceControllerBaseNew::OnPopupClosed(Popup* popup) {
    if (!popup || popup != _popupManager->GetPopupWithGiveName(awaitedPopup_)) return;
    SequenceElementCompleted();
}

void WinStreakSequenceControllerBaseNew::SequenceElementCompleted() {
    closed_.Reset();
    CompletionSource.TrySetResult();
}

void WinStreakSequenceControllerBaseNew::Dispose() {
    infoClosed_.Reset();
    closed_.Reset();
    FeaturesWithFlyerSequenceElement::Dispose();
}

WinStreakMapSequenceControllerNew::WinStreakMapSequenceControllerNew(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel, engine::Ref<MapButton> mapButton)
    : WinStreakSequenceControllerBaseNew(
          std::move(popupManager), std::move(winStreakSystemController),
          std::move(winStreakDataController), std::move(winStreakDataModel), std::move(mapButton)) {
}

bool WinStreakMapSequenceControllerNew::HasAction() {
    return IsClosedRunReadyToGiveWay() || WinStreakSequenceControllerBaseNew::HasAction();
}

tasks::FrameTask<> WinStreakMapSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (!isPopupOpened && FeatureMapButton) {
        // The fly-in's end sets the one completion source: a popup the shared steps open
        // after it does not hold this element; the map run's freeze holds the run instead.
        auto completion = CompletionSource;
        const bool flying =
            FeatureMapButton->CheckInOut([completion] { completion.TrySetResult(); });
        if (flying && HasAction()) co_await WaitForCompletion();
    }
    if (IsClosedRunReadyToGiveWay()) {
        _winStreakDataController->InitSystemAfterFinishedOrCompleted();
        SequenceElementCompleted();
        co_return;
    }
    co_await BasePopupControls();
}

WinStreakSessionSequenceControllerNew::WinStreakSessionSequenceControllerNew(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel, engine::Ref<MapButton> mapButton)
    : WinStreakSequenceControllerBaseNew(
          std::move(popupManager), std::move(winStreakSystemController),
          std::move(winStreakDataController), std::move(winStreakDataModel), std::move(mapButton)) {
}

bool WinStreakSessionSequenceControllerNew::HasAction() {
    return WinStreakSequenceControllerBaseNew::HasAction() || AreClaimsPending() ||
           IsClosedRunExpired();
}

tasks::FrameTask<> WinStreakSessionSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    co_await BasePopupControls();
    if (AreClaimsPending()) {
        OpenAndAwait(WinStreakClaimPopup);
        co_await WaitForCompletion();
    } else if (IsClosedRunExpired()) {
        _winStreakSystemController->OnSequenceControlWinStreakMapButtonState();
        SequenceElementCompleted();
    }
}

}  // namespace pev
