/*
 * Opens one announcement popup as a chain step and reports the step complete when that popup
 * closes, or as no action when it is not opened. A stored flag of 1 keeps it from opening again;
 * the flag is written at level 1 or below, or on the close, so a popup that was opened but never
 * closed can come back.
 */
#include "sequence/chain_elements/new_qiro_update_sequence_controller.h"

#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

void NewQiroUpdateSequenceController::Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                                                std::shared_ptr<PopupManager> popupManager) {
    this->coreDataModel = std::move(coreDataModel);
    this->popupManager = std::move(popupManager);
}

void NewQiroUpdateSequenceController::StartElementSequence() {
    if (!coreDataModel || !popupManager) {
        engine::Debug::LogError("NewQiroUpdateSequenceController | Not injected", this);
        OnSequenceElementNoAction();
        return;
    }
    // Subscribed before OpenPopup, so a close during the opening is still heard; the early returns
    // below therefore drop the subscription themselves.
    popupClosed_ =
        popupManager->PopupClosed().Subscribe([this](Popup* closed) { OnPopupClosed(closed); });
    const int level = coreDataModel->CurrentLevel();
    // New players never see the announcement.
    if (level <= 1) engine::Preferences::SetInt(kPreferenceKey, 1);
    // A player at level 5 without a stored flag reads the default 0 and goes on.
    if (level < 2 || engine::Preferences::GetInt(kPreferenceKey, 0) == 1) {
        popupClosed_ = {};
        OnSequenceElementNoAction();
        return;
    }
    if (!popupManager->GetPopupWithGiveName(kPopupName)) {
        engine::Debug::LogError(
            std::string("NewQiroUpdateSequenceController | No popup ") + kPopupName, this);
        popupClosed_ = {};
        OnSequenceElementNoAction();
        return;
    }
    popupManager->OpenPopup(kPopupName, true);
}

void NewQiroUpdateSequenceController::OnPopupClosed(Popup* popup) {
    if (!popup || popup != popupManager->GetPopupWithGiveName(kPopupName)) return;
    engine::Preferences::SetInt(kPreferenceKey, 1);
    popupClosed_ = {};
    OnSequenceElementCompleted();
}

void NewQiroUpdateSequenceController::OnDestroy() {
    popupClosed_ = {};
}

}  // namespace pev
