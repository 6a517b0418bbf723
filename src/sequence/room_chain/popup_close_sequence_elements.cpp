/*
 * Lets a chain element wait until a popup closes. OpenAndWait looks up the awaited popups,
 * subscribes to the manager's close event and then opens the requested popup, if one is named;
 * OnPopupClosed ends the wait at the first matching close and reports completion. Construct has to
 * supply the manager first, or a start ends as no action.
 */
#include "sequence/room_chain/popup_close_sequence_elements.h"

#include <algorithm>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

void PopupCloseSequenceElement::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

bool PopupCloseSequenceElement::OpenAndWait(const std::string& popupName, bool openBackground,
                                            const std::vector<std::string>& awaited) {
    awaited_.clear();
    if (_popupManager) {
        for (const auto& name : awaited) {
            if (Popup* popup = _popupManager->GetPopupWithGiveName(name)) awaited_.push_back(popup);
        }
    }
    const bool opens =
        popupName.empty() || (_popupManager && _popupManager->GetPopupWithGiveName(popupName));
    if (awaited_.empty() || !opens) {
        engine::Debug::LogError(
            Format(kNoPopup, name(), popupName.empty() ? awaited.front() : popupName), this);
        OnSequenceElementNoAction();
        return false;
    }
    // Subscribed before the open, so a close raised during OpenPopup is still heard.
    popupClosed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
    if (!popupName.empty()) _popupManager->OpenPopup(popupName, openBackground);
    return true;
}

void PopupCloseSequenceElement::OnPopupClosed(Popup* popup) {
    if (!popup || std::find(awaited_.begin(), awaited_.end(), popup) == awaited_.end()) return;
    // The wait is dropped before reporting, so a new wait begun from inside the completion call is
    // not wiped afterwards.
    popupClosed_ = {};
    awaited_.clear();
    OnSequenceElementCompleted();
}

void ConceptNewRoomButtonController::StartElementSequence() {
    if (OpenAndWait("", false, {kNewRoomUnlocked, kNoConnection, kNewStoriesComingSoon}) &&
        _newRoomButton)
        _newRoomButton->SetActive(true);
}

}  // namespace pev
