/*
 * Decides which account buttons are visible and carries out the sign-out and deletion clicks.
 * Visibility comes from the platform and the login marks of the Apple and Google connections,
 * while the click handlers pass their work to the authenticator, a provider or the popup manager.
 */
#include "backend/ui/sign_in_buttons.h"

#include "foundation/async/task_extensions.h"
#include "platform/content/content_hash.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

std::string IdentifierFingerprint(const std::string& identifier) {
    // Eight hex digits keep 32 bits of the hash: enough to match log lines, though two identifiers
    // can share a fingerprint.
    return content::ContentHash::OfText(identifier).substr(0, 8);
}

namespace {

void ShowIf(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void AuthenticateButtonController::OnEnable() {
    LoginButtonController(false);
    // The id alone signs the device in: the log names it by its fingerprint.
    engine::Debug::Log("device ID " +
                       IdentifierFingerprint(engine::Preferences::GetString(kDeviceIdKey)));
}

// The argument is ignored; the marks are read anew on each call. An iPhone signed in with Apple
// but not Google gets Apple logout, Google login and delete; on other platforms both Apple buttons
// stay hidden whatever the mark says.
void AuthenticateButtonController::LoginButtonController(bool) {
    const bool iPhone = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    const bool appleIn = AppleConnection::IsAppleLoggedIn();
    const bool googleIn = GoogleConnection::IsGoogleLoggedIn();
    ShowIf(appleLoginButton, iPhone && !appleIn);
    ShowIf(appleLogoutButton, iPhone && appleIn);
    ShowIf(googleLoginButton, !googleIn);
    ShowIf(googleLogoutButton, googleIn);
    ShowIf(faceBookLoginButton, false);
    ShowIf(faceBookLogoutButton, false);
    ShowIf(deleteAccountButton, true);
}

void LogoutButton::OnClickListener() {
    if (!_nakamaAuthenticator || !_nakamaAuthenticator->CurrentProvider()) {
        engine::Debug::LogError("LogoutButton | no provider was chosen to sign out");
        return;
    }
    if (_popupManager) _popupManager->OpenPopupAdditively(sign_in_popups::kBusy, true);
    _nakamaAuthenticator->CurrentProvider()->LogOut();
}

void LogoutWithoutSynchronize::OnClickListener() {
    if (!_nakamaAuthenticator) return;
    // The authenticator is a parameter, not a capture: parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the end of this statement.
    TaskExtensions::FireAndForget(
        [](std::shared_ptr<NakamaAuthenticator> authenticator) -> tasks::Task<> {
            co_await authenticator->LogoutAllSessions();
        }(_nakamaAuthenticator));
}

void OpenDeleteAccountPopupButton::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(sign_in_popups::kDeleteAreYouSure, true);
}

void DeleteAccount::OnClickListener() {
    if (_appleConnection) _appleConnection->DeleteAccount();
}

}  // namespace pev
