/*
 * Gives the sign-in providers their shared popup handling and the server half of a logout. A
 * missing popup manager never stops the logout itself.
 */
#include "backend/providers/provider_popups.h"

#include <string>

#include "platform/engine/debug.h"

namespace pev {

void ShowSignInFail(PopupManager* popupManager, const char* provider) {
    if (!popupManager) {
        engine::Debug::LogError(std::string(provider) +
                                " | no popup manager: the sign-in failure is not shown");
        return;
    }
    popupManager->CloseThenOpenPopup(kSignInBusyPopup, kSignInFailPopup, true);
}

tasks::Task<> ProviderLogOut(std::shared_ptr<NakamaAuthenticator> authenticator,
                             std::shared_ptr<PopupManager> popupManager) {
    if (!authenticator) {
        engine::Debug::LogError("No authenticator: the account is not signed out");
        if (popupManager) popupManager->ClosePopup(kSignInBusyPopup);
        co_return;
    }
    // Both pointers are by-value parameters, so the coroutine keeps the objects alive across this
    // wait. After a success the busy popup is left open here.
    const bool done = co_await authenticator->LogoutAllSessions();
    if (!done && popupManager) popupManager->ClosePopup(kSignInBusyPopup);
}

}  // namespace pev
