/*
 * Registers the back end's buttons, popups and data assets by name, together with the fields that
 * can be filled from data. Each entry ties a string to a C++ type and each field string to a
 * member pointer. The strings are separate from the C++ identifiers: renaming a class or member in
 * code leaves the registered name as it was, and a changed string no longer matches documents that
 * use the old one.
 */
#include "backend/register_types.h"

#include "backend/connection/nakama_auth_tokens.h"
#include "backend/connection/nakama_module_data.h"
#include "backend/contact/contact_us_popup_ui.h"
#include "backend/contact/user_reporting_script.h"
#include "backend/ui/sign_in_buttons.h"
#include "platform/di/injectable_registry.h"

namespace pev {

namespace {

// Shared by the components whose one registered field is the button itself. T needs a _button
// member that this file may access, otherwise the instantiation does not compile. A component with
// further fields needs its own chain, as the builder calls for AuthenticateButtonController show.
template <class T>
auto RegisterBackendButton(const char* name) {
    return di::RegisterComponent<T>(name).Field("_button", &T::_button);
}

}  // namespace

void RegisterBackendTypes() {
    di::RegisterComponent<AuthenticateButtonController>("AuthenticateButtonController")
        .Field("faceBookLoginButton", &AuthenticateButtonController::faceBookLoginButton)
        .Field("appleLoginButton", &AuthenticateButtonController::appleLoginButton)
        .Field("googleLoginButton", &AuthenticateButtonController::googleLoginButton)
        .Field("faceBookLogoutButton", &AuthenticateButtonController::faceBookLogoutButton)
        .Field("googleLogoutButton", &AuthenticateButtonController::googleLogoutButton)
        .Field("appleLogoutButton", &AuthenticateButtonController::appleLogoutButton)
        .Field("deleteAccountButton", &AuthenticateButtonController::deleteAccountButton);
    RegisterBackendButton<GoogleLoginButton>("GoogleLoginButton");
    RegisterBackendButton<AppleLoginButton>("AppleLoginButton");
    RegisterBackendButton<FaceBookLoginButton>("FaceBookLoginButton");
    RegisterBackendButton<GoogleLogoutButton>("GoogleLogoutButton");
    RegisterBackendButton<AppleLogoutButton>("AppleLogoutButton");
    RegisterBackendButton<FaceBookLogoutButton>("FaceBookLogoutButton");
    RegisterBackendButton<LogoutButton>("LogoutButton");
    RegisterBackendButton<LogoutWithoutSynchronize>("LogoutWithoutSynchronize");
    RegisterBackendButton<OpenDeleteAccountPopupButton>("OpenDeleteAccountPopupButton");
    RegisterBackendButton<DeleteAccount>("DeleteAccount");
    RegisterBackendButton<DataSynchronizeButton>("DataSynchronizeButton");
    // Registered without fields, so this entry offers none to be set from data.
    di::RegisterComponent<UserReportingScript>("UserReportingScript");
    di::RegisterComponent<ContactUsPopupUI>("ContactUsPopupUI")
        .Field("emailText", &ContactUsPopupUI::emailText)
        .Field("descriptionText", &ContactUsPopupUI::descriptionText)
        .Field("submitButton", &ContactUsPopupUI::submitButton)
        .Field("emailNullObject", &ContactUsPopupUI::emailNullObject);
    RegisterBackendButton<ContactUsCancelButtonListener>("ContactUsCancelButtonListener");
    RegisterBackendButton<ContactUsSubmitButtonListener>("ContactUsSubmitButtonListener");
    RegisterBackendButton<ContactUsSuccessButtonListener>("ContactUsSuccessButtonListener");
    RegisterBackendButton<ContactUsUnsuccessButtonListener>("ContactUsUnsuccessButtonListener");
    // Data assets go through their own registration call, not the component one, but list their
    // fields in the same way.
    di::RegisterDataAsset<NakamaModuleDataSO>("NakamaModuleDataSO")
        .Field("data", &NakamaModuleDataSO::data);
    // These fields hold the names of storage keys, not tokens. The social and device pairs are
    // separate, so a session can be looked up by either pair.
    di::RegisterDataAsset<NakamaAuthTokens>("NakamaAuthTokens")
        .Field("SocialAuthTokenKey", &NakamaAuthTokens::SocialAuthTokenKey)
        .Field("SocialRefreshTokenKey", &NakamaAuthTokens::SocialRefreshTokenKey)
        .Field("DeviceAuthTokenKey", &NakamaAuthTokens::DeviceAuthTokenKey)
        .Field("DeviceRefreshTokenKey", &NakamaAuthTokens::DeviceRefreshTokenKey)
        .Field("DeviceIdKey", &NakamaAuthTokens::DeviceIdKey);
}

}  // namespace pev
