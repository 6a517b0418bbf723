/*
 * Turns a pending login or logout flag into a popup and keeps the chain element open until that
 * popup closes. StartElementSequence clears the flag it takes, looks up the popup and opens it;
 * OnPopupClosed reports completion. With no flag set or no popup found, it reports no action at
 * once.
 */
#include "sequence/chain_elements/login_logout_sequence_controller.h"

#include <string>

#include "platform/engine/debug.h"

namespace pev {

void LoginLogoutSequenceController::Construct(
    std::shared_ptr<PopupManager> popupManager,
    di::Optional<IAccountAuthenticatorFlags> accountAuthenticator) {
    _popupManager = std::move(popupManager);
    _accountAuthenticator = accountAuthenticator.Get();
}

void LoginLogoutSequenceController::StartElementSequence() {
    const char* popupName = nullptr;
    if (_accountAuthenticator && _accountAuthenticator->OnLoginSequence()) {
        // With both flags set, only login is taken; the logout flag stays set for a later start.
        _accountAuthenticator->SetOnLoginSequence(false);
        popupName = kLoginPopup;
    } else if (_accountAuthenticator && _accountAuthenticator->OnLogoutSequence()) {
        _accountAuthenticator->SetOnLogoutSequence(false);
        popupName = kLogoutPopup;
    }
    if (!popupName) {
        OnSequenceElementNoAction();
        return;
    }
    Popup* popup = _popupManager ? _popupManager->GetPopupWithGiveName(popupName) : nullptr;
    if (!popup) {
        engine::Debug::LogError(
            std::string("LoginLogoutSequenceController | No popup ") + popupName, this);
        OnSequenceElementNoAction();
        return;
    }
    _sequencePopup = popup;
    // Subscribed before opening, so a close raised during OpenPopup is not missed.
    popupClosed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* closed) { OnPopupClosed(closed); });
    _popupManager->OpenPopup(popup, true);
}

void LoginLogoutSequenceController::OnPopupClosed(Popup* popup) {
    // Closing a different popup must not end this element.
    if (!popup || popup != _sequencePopup.Get()) return;
    popupClosed_ = {};
    _sequencePopup.Reset();
    OnSequenceElementCompleted();
}

void LoginLogoutSequenceController::OnDestroy() {
    popupClosed_ = {};
}

}  // namespace pev
