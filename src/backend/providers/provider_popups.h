#pragma once

#include <memory>

#include "backend/auth/nakama_authenticator.h"
#include "platform/tasks/task.h"
#include "ui/popup/popup_manager.h"

namespace pev {

inline constexpr const char* kSignInBusyPopup = "Popup_PurchaseProcessing";
inline constexpr const char* kSignInFailPopup = "Popup_SignInFail";

// The busy popup the sign-in button opened gives way to the failure popup.
void ShowSignInFail(PopupManager* popupManager, const char* provider);

// The account's side of a provider's sign-out; a failure closes the busy popup the logout
// button opened, so the player is not left waiting.
tasks::Task<> ProviderLogOut(std::shared_ptr<NakamaAuthenticator> authenticator,
                             std::shared_ptr<PopupManager> popupManager);

}  // namespace pev
