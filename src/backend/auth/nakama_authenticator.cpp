#include "backend/auth/nakama_authenticator.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

namespace {

const char* AuthenticatorBoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

NakamaAuthenticator::NakamaAuthenticator(std::shared_ptr<NakamaAuthTokens> authTokens,
                                         std::shared_ptr<server::IClient> client,
                                         std::shared_ptr<NakamaSystem> nakamaSystem,
                                         std::shared_ptr<NakamaDataSynchronizer> dataSynchronizer,
                                         std::shared_ptr<CoreDataModel> coreDataModel)
    : _authTokens(authTokens ? std::move(authTokens) : std::make_shared<NakamaAuthTokens>()),
      _client(std::move(client)),
      _nakamaSystem(std::move(nakamaSystem)),
      _dataSynchronizer(std::move(dataSynchronizer)),
      _coreDataModel(std::move(coreDataModel)) {}

server::SessionPtr NakamaAuthenticator::GetSession(const std::string& authTokenKey,
                                                   const std::string& refreshTokenKey) {
    server::SessionPtr session;
    if (_nakamaSystem) session = _nakamaSystem->GetSession(authTokenKey, refreshTokenKey);
    engine::Debug::Log("Nakama | Nakama Auth session  expire time " +
                       (session ? std::to_string(session->ExpireTime()) : std::string()));
    return session;
}

server::SessionPtr NakamaAuthenticator::GetDeviceSession() {
    return GetSession(_authTokens->DeviceAuthTokenKey, _authTokens->DeviceRefreshTokenKey);
}

server::SessionPtr NakamaAuthenticator::GetSocialSession() {
    return GetSession(_authTokens->SocialAuthTokenKey, _authTokens->SocialRefreshTokenKey);
}

void NakamaAuthenticator::SaveSession(const server::SessionPtr& session) {
    if (!session) {
        engine::Debug::LogError("Nakama | no session to save: the stored one is kept");
        return;
    }
    if (!_nakamaSystem) {
        engine::Debug::LogError("Nakama | no session system: the session is not saved");
        return;
    }
    _nakamaSystem->StoreDeviceSession(*session);
}

void NakamaAuthenticator::DeleteSession() {
    if (_nakamaSystem) {
        _nakamaSystem->TokenStore().Delete(_authTokens->DeviceAuthTokenKey);
        _nakamaSystem->TokenStore().Delete(_authTokens->DeviceRefreshTokenKey);
    } else {
        engine::Preferences::DeleteKey(_authTokens->DeviceAuthTokenKey);
        engine::Preferences::DeleteKey(_authTokens->DeviceRefreshTokenKey);
    }
}

bool NakamaAuthenticator::IsAuthenticateWith(Provider provider) {
    try {
        if (!GetDeviceSession()) return false;
        if (!_nakamaSystem || !_nakamaSystem->Account()) {
            throw std::runtime_error("no account has been fetched");
        }
        const server::ApiUser& user = _nakamaSystem->Account()->user;
        switch (provider) {
            case Provider::Google:
                return user.googleId.has_value();
            case Provider::Apple:
                return user.appleId.has_value();
            case Provider::Facebook:
                return user.facebookId.has_value();
        }
        return false;
    } catch (const std::exception& e) {
        engine::Debug::LogException(
            std::runtime_error(std::string("Nakama | exception ") + e.what()));
        return false;
    }
}

bool NakamaAuthenticator::IsAuthenticateWithGoogle() {
    return IsAuthenticateWith(Provider::Google);
}
bool NakamaAuthenticator::IsAuthenticateWithApple() {
    return IsAuthenticateWith(Provider::Apple);
}
bool NakamaAuthenticator::IsAuthenticateWithFaceBook() {
    return IsAuthenticateWith(Provider::Facebook);
}

bool NakamaAuthenticator::AnyProvidersLoggedIn() {
    const bool google = engine::Preferences::GetInt(kGoogleLoggedInKey) > 0;
    engine::Debug::Log(std::string("Nakama logout | Google logged in :") +
                       AuthenticatorBoolText(google));
    bool apple = false;
    // Apple's sign-in is offered on iPhone only; a stale mark elsewhere keeps nobody signed in.
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        apple = engine::Preferences::HasKey(kAppleUserIdKey);
        engine::Debug::Log(std::string("Nakama logout | Apple logged in :") +
                           AuthenticatorBoolText(apple));
    }
    return google || apple;
}

}  // namespace pev
