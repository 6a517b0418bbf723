/*
 * Runs the win streak's popups as coroutine steps that hold the sequence until the awaited popup
 * has closed. HasAction says beforehand whether a step has work, and StartTaskAsync does that
 * work, reading the same conditions again. Wait hands out a task, and a popup's close, the
 * button's landing or Dispose ends it by setting the completion source. A step that goes on after
 * a wait has to look at disposed_ first, because waking up does not tell which of these ended it.
 */
#include "live_events/win_streak/win_streak_sequence_controllers_new.h"

#include <utility>

namespace pev {

// Members are initialised in the order the class declares them, so the three pointers must stay
// declared ahead of _conditions, which copies them.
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

tasks::FrameTask<> WinStreakSequenceControllerBaseNew::Wait() {
    // Call this only when nobody still awaits the previous task: once the source is replaced,
    // neither a popup's close nor Dispose can reach the old wait through the member.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    return CompletionSource.Task();
}

tasks::FrameTask<> WinStreakSequenceControllerBaseNew::BasePopupControls() {
    if (disposed_) co_return;
    if (_conditions.IsInfoDue()) {
        _winStreakDataModel->SetIsInfoPopupShown(true);
        _winStreakDataModel->SetIsPopupShownFirstTime(true);
        // One wait spans both popups: closing the info screen opens the ladder without setting the
        // source, and only the ladder's close, or Dispose, ends it.
        auto ladderClosed = Wait();
        _popupManager->OpenPopup(WinStreakInfoPopup, true);
        // Whichever popup closes next hands over to the ladder, whose close ends the wait.
        infoClosed_ = _popupManager->PopupClosed().Subscribe(
            [this](Popup* popup) { OnInfoPopupClose(popup); });
        co_await std::move(ladderClosed);
    } else if (_conditions.IsFirstWinLadderDue()) {
        _winStreakDataModel->SetIsPopupShownFirstTime(true);
        auto ladderClosed = Wait();
        OpenAndAwait(WinStreakPopup);
        co_await std::move(ladderClosed);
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

// Also called where nothing waits, as when a closed run gives way; the source it sets then is
// replaced by the next Wait.
void WinStreakSequenceControllerBaseNew::SequenceElementCompleted() {
    closed_.Reset();
    CompletionSource.TrySetResult();
}

void WinStreakSequenceControllerBaseNew::Dispose() {
    // Raised before the source is set below, because the task that wakes reads it to decide
    // whether to stop. The subscriptions go too, as their handlers hold a bare pointer to this
    // element.
    disposed_ = true;
    infoClosed_.Reset();
    closed_.Reset();
    FeaturesWithFlyerSequenceElement::Dispose();
    // A task still waiting (for the fly-in of a map scene that goes) would wait for ever and
    // keep its frame and this element alive: end it here, opening nothing.
    CompletionSource.TrySetResult();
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
    // A run with just one end flag can pass both tests, since it counts as ended and as not over;
    // StartTaskAsync then lets it give way and shows no popup.
    return IsClosedRunReadyToGiveWay() || WinStreakSequenceControllerBaseNew::HasAction();
}

tasks::FrameTask<> WinStreakMapSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (disposed_) co_return;
    if (!isPopupOpened && FeatureMapButton) {
        // The fly-in ends only its own wait; the popups after it hold the element until the
        // ladder has closed.
        auto landed = Wait();
        // The callback keeps a copy of this wait's source, so a late landing sets that one and not
        // the source of a popup opened since.
        const bool flying =
            FeatureMapButton->CheckInOut([source = CompletionSource] { source.TrySetResult(); });
        // With nothing to show afterwards the step does not wait for the landing, and the button
        // flies on while the task ends.
        if (flying && HasAction()) {
            co_await std::move(landed);
            // Dispose ends this wait just as the landing does, so the flag has to be checked
            // before a run is replaced or a popup opened.
            if (disposed_) co_return;
        }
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
    // The claim and expiry tests come after this wait, so they see the run as it stands once the
    // ladder has closed. With no popup due it passes straight through.
    co_await BasePopupControls();
    if (disposed_) co_return;
    // The two branches need opposite answers from IsAllAvailableRewardsClaimed, so a run can meet
    // only one of them.
    if (AreClaimsPending()) {
        auto claimClosed = Wait();
        OpenAndAwait(WinStreakClaimPopup);
        co_await std::move(claimClosed);
    } else if (IsClosedRunExpired()) {
        _winStreakSystemController->OnSequenceControlWinStreakMapButtonState();
        SequenceElementCompleted();
    }
}

}  // namespace pev
