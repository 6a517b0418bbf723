/*
 * Runs the campaign popup as one element of a callback chain that waits for a report. The base
 * listens to the popup manager's close event and reports Complete once its own popup closes. The
 * session variant first checks campaign and player, and reports NoAction when it opens nothing, so
 * the chain still gets an answer.
 */
#include "live_features/campaign_theme/campaign_theme_sequence_controller.h"

#include <string>
#include <utility>

#include "platform/engine/debug.h"

namespace pev {

void CampaignThemeSequenceController::Construct(
    std::shared_ptr<PopupManager> popupManager,
    di::Optional<CampaignThemeDataModel> campaignThemeDataModel) {
    _popupManager = std::move(popupManager);
    _campaignThemeDataModel = std::move(campaignThemeDataModel).Get();
}

void CampaignThemeSequenceController::StartElementSequence() {
    RearmReport();
    Subscribe();
}

void CampaignThemeSequenceController::Subscribe() {
    if (!_popupManager) return;
    closed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
}

bool CampaignThemeSequenceController::OpenCampaignPopup() {
    _popupManager->OpenPopup(kPopupName, true);
    Popup* popup = _popupManager->GetPopupWithGiveName(kPopupName);
    // A popup that did not open would hold the chain for good; the period stays unshown.
    if (popup == nullptr || !_popupManager->IsPopupInStack(popup)) {
        engine::Debug::LogError(std::string("CampaignThemeSequenceController | ") + kPopupName +
                                " did not open; the chain goes on without it");
        return false;
    }
    // True means this period's popup has already been shown, whatever the name suggests; the
    // session element reads it as a reason not to open.
    if (_campaignThemeDataModel) _campaignThemeDataModel->SetCanPopupShow(true);
    return true;
}

void CampaignThemeSequenceController::OnPopupClosed(Popup* popup) {
    // The event can carry other popups too, so only the instance found under this name ends the
    // wait.
    if (popup == nullptr || popup != _popupManager->GetPopupWithGiveName(kPopupName)) return;
    CompleteSequence();
}

void CampaignThemeSequenceController::CompleteSequence() {
    closed_.Reset();
    ReportOnce(SequenceActions::Complete);
}

void CampaignThemeSessionSequenceController::StartElementSequence() {
    RearmReport();
    // Level 14 gives 13 and passes the threshold; level 13 gives 12 and reports NoAction.
    const auto* model = _campaignThemeDataModel.get();
    // The same level 14 threshold as the "Session" list's element.
    if (!_popupManager || !model || !_coreDataModel || model->CanPopupShow() ||
        model->HasPlayerBought() || _coreDataModel->CurrentLevel() - 1 < 13 || !model->IsActive()) {
        ReportOnce(SequenceActions::NoAction);
        return;
    }
    // Listening starts before opening, so a close raised during the opening is not missed.
    Subscribe();
    if (!OpenCampaignPopup()) {
        closed_.Reset();
        ReportOnce(SequenceActions::NoAction);
    }
}

}  // namespace pev
