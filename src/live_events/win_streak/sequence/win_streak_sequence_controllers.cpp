/*
 * Runs the win streak's popups as steps of a callback chain. StartElementSequence reads the saved
 * run through _conditions, opens the popup that is due and either reports at once or leaves the
 * report to that popup's close. The info screen leads on to the ladder, so one start can show two
 * popups in a row. Construct has to run first: without a system controller the steps open nothing
 * and report NoAction.
 */
#include "live_events/win_streak/sequence/win_streak_sequence_controllers.h"

#include <utility>

#include "live_events/win_streak/win_streak_sequence_controllers_new.h"

namespace pev {

void WinStreakSequenceControllerBase::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel) {
    _popupManager = std::move(popupManager);
    _winStreakSystemController = std::move(winStreakSystemController);
    _winStreakDataController = std::move(winStreakDataController);
    _winStreakDataModel = std::move(winStreakDataModel);
    // Built from the members, because the parameters have been moved from and are null by now.
    _conditions = {_winStreakSystemController, _winStreakDataController, _winStreakDataModel};
}

void WinStreakSequenceControllerBase::ReportOnce(SequenceActions action) {
    if (reported_) return;
    reported_ = true;
    Report(action);
}

void WinStreakSequenceControllerBase::BasePopupControls() {
    // Cleared at each start, or the report of an earlier run would make ReportOnce swallow this
    // one.
    reported_ = false;
    shouldWait = false;
    if (!_conditions.system) return;
    if (_conditions.IsInfoDue()) {
        _winStreakDataModel->SetIsInfoPopupShown(true);
        _winStreakDataModel->SetIsPopupShownFirstTime(true);
        shouldWait = true;
        _popupManager->OpenPopup(WinStreakPopupNames::WinStreakInfoPopup, true);
        infoClosed_ = _popupManager->PopupClosed().Subscribe(
            [this](Popup* popup) { OnInfoPopupClose(popup); });
    } else if (_conditions.IsFirstWinLadderDue()) {
        _winStreakDataModel->SetIsPopupShownFirstTime(true);
        shouldWait = true;
        OpenAndAwait(WinStreakPopupNames::WinStreakPopup);
    }
}

void WinStreakSequenceControllerBase::OpenAndAwait(const char* popupName) {
    _popupManager->OpenPopup(popupName, true);
    awaitedPopup_ = popupName;
    closed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
}

void WinStreakSequenceControllerBase::OnInfoPopupClose(Popup*) {
    // Dropped before the ladder opens, or the ladder's own close would come back here and open it
    // again.
    infoClosed_.Reset();
    OpenAndAwait(WinStreakPopupNames::WinStreakPopup);
}

void WinStreakSequenceControllerBase::OnPopupClosed(Popup* popup) {
    // The close of another popup is ignored and the subscription stays on until the awaited one
    // goes.
    if (!popup || popup != _popupManager->GetPopupWithGiveName(awaitedPopup_)) return;
    closed_.Reset();
    ReportOnce(SequenceActions::Complete);
}

void WinStreakSequenceControllerBase::StartElementSequence() {
    BasePopupControls();
    if (!shouldWait) ReportOnce(SequenceActions::NoAction);
}

void WinStreakSequenceControllerBase::OnDestroy() {
    infoClosed_.Reset();
    closed_.Reset();
}

void WinStreakMapSequenceController::StartElementSequence() {
    if (_conditions.system && _conditions.IsClosedRunReadyToGiveWay()) {
        _winStreakDataController->InitSystemAfterFinishedOrCompleted();
        // Returns past BasePopupControls, so the popups of the run just set up are left to a later
        // start.
        OnSequenceElementCompleted();
        return;
    }
    WinStreakSequenceControllerBase::StartElementSequence();
}

void WinStreakSessionSequenceController::StartElementSequence() {
    BasePopupControls();
    if (shouldWait) {
        // The popup stays open; the chain goes on at once.
        ReportOnce(SequenceActions::NoAction);
    } else if (_conditions.system && _conditions.AreClaimsPending()) {
        OpenAndAwait(WinStreakPopupNames::WinStreakClaimPopup);
    } else if (_conditions.system && _conditions.IsClosedRunExpired()) {
        _winStreakSystemController->OnSequenceControlWinStreakMapButtonState();
        ReportOnce(SequenceActions::Complete);
    } else {
        ReportOnce(SequenceActions::NoAction);
    }
}

}  // namespace pev
