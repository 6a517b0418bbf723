#include "backend/register_types.h"

#include "backend/connection/nakama_auth_tokens.h"
#include "backend/connection/nakama_module_data.h"
#include "backend/ui/sign_in_buttons.h"
#include "platform/di/injectable_registry.h"

namespace pev {

namespace {

template <class T>
auto RegisterSignInButton(const char* name) {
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
    RegisterSignInButton<GoogleLoginButton>("GoogleLoginButton");
    RegisterSignInButton<AppleLoginButton>("AppleLoginButton");
    RegisterSignInButton<FaceBookLoginButton>("FaceBookLoginButton");
    RegisterSignInButton<GoogleLogoutButton>("GoogleLogoutButton");
    RegisterSignInButton<AppleLogoutButton>("AppleLogoutButton");
    RegisterSignInButton<FaceBookLogoutButton>("FaceBookLogoutButton");
    RegisterSignInButton<LogoutButton>("LogoutButton");
    RegisterSignInButton<LogoutWithoutSynchronize>("LogoutWithoutSynchronize");
    RegisterSignInButton<OpenDeleteAccountPopupButton>("OpenDeleteAccountPopupButton");
    RegisterSignInButton<DeleteAccount>("DeleteAccount");
    RegisterSignInButton<DataSynchronizeButton>("DataSynchronizeButton");
    di::RegisterDataAsset<NakamaModuleDataSO>("NakamaModuleDataSO")
        .Field("data", &NakamaModuleDataSO::data);
    di::RegisterDataAsset<NakamaAuthTokens>("NakamaAuthTokens")
        .Field("SocialAuthTokenKey", &NakamaAuthTokens::SocialAuthTokenKey)
        .Field("SocialRefreshTokenKey", &NakamaAuthTokens::SocialRefreshTokenKey)
        .Field("DeviceAuthTokenKey", &NakamaAuthTokens::DeviceAuthTokenKey)
        .Field("DeviceRefreshTokenKey", &NakamaAuthTokens::DeviceRefreshTokenKey)
        .Field("DeviceIdKey", &NakamaAuthTokens::DeviceIdKey);
}

}  // namespace pev
