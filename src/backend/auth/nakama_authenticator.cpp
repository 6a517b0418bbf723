/*
 * Links a Google sign-in to the device's server account, or moves the device to the account that
 * already owns the Google id. AuthenticateWithGoogle obtains a usable device session, tries the
 * link and, on a conflict, goes on to SwitchToExistingAccount, which passes the device id from one
 * account to the other and initializes the NakamaSystem again. The device token keys hold the
 * session in use, whichever account it belongs to. Success sets _onLoginSequence and raises
 * _onLoginSuccess, while a handled failure comes back as a null session. The provider checks
 * answer from the fetched account or from local preferences.
 */
#include "backend/auth/nakama_authenticator.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/server/errors.h"

namespace pev {

namespace {

const char* AuthenticatorBoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Missing tokens are replaced by a default object, because the session methods dereference
// _authTokens untested. The NakamaSystem and the data synchronizer may be null; the sign-in
// coroutines need a client.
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

// Without a NakamaSystem the result is null and the log line ends with an empty time.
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

// Clears the device keys and leaves the social keys alone. Without a NakamaSystem there is no
// token store to ask, so the keys are deleted from the preferences directly.
void NakamaAuthenticator::DeleteSession() {
    if (_nakamaSystem) {
        _nakamaSystem->TokenStore().Delete(_authTokens->DeviceAuthTokenKey);
        _nakamaSystem->TokenStore().Delete(_authTokens->DeviceRefreshTokenKey);
    } else {
        engine::Preferences::DeleteKey(_authTokens->DeviceAuthTokenKey);
        engine::Preferences::DeleteKey(_authTokens->DeviceRefreshTokenKey);
    }
}

// Answers from the account fetched last, so a provider linked since then does not show. No device
// session is a quiet false; a session without a fetched account throws to the handler below, which
// logs it and also returns false.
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

// Reads marks in the local preferences and needs neither a session nor an account, unlike
// IsAuthenticateWith. Facebook plays no part in the result.
bool NakamaAuthenticator::AnyProvidersLoggedIn() {
    const bool google = engine::Preferences::GetInt(kGoogleLoggedInKey) > 0;
    engine::Debug::Log(std::string("Nakama logout | Google logged in :") +
                       AuthenticatorBoolText(google));
    bool apple = false;
    // Apple's sign-in is offered on iPhone only; a stale mark elsewhere keeps nobody signed in.
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        // The presence of the key is what counts; its value is not read.
        apple = engine::Preferences::HasKey(kAppleUserIdKey);
        engine::Debug::Log(std::string("Nakama logout | Apple logged in :") +
                           AuthenticatorBoolText(apple));
    }
    return google || apple;
}

}  // namespace pev

namespace pev {

namespace {

constexpr const char* kAuthenticatorLogoutKey = "LogoutNakama";

// Tells "this id belongs to another account" from other refusals by the message text and, when
// statusTested is set, the status too. With the test on, 409 with the phrase is a conflict, while
// 500 with the phrase or 409 with another text is not. If the server's wording changed, conflicts
// would be handled as plain link failures.
bool AuthenticatorIsConflict(const server::ApiResponseException& e, bool statusTested) {
    if (e.Message().find("is already in use") == std::string::npos) return false;
    return !statusTested || e.StatusCode() == 409;
}

// Rethrows the stored exception to get at its text. The pointer must not be null, so callers check
// it first.
std::string AuthenticatorErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

tasks::Task<server::SessionPtr> NakamaAuthenticator::AuthenticateWithGoogle(
    std::string token, std::function<void()> sessionFail) {
    // The shared way out for failures: it clears the login flag before telling the caller.
    // sessionFail is a by-value parameter held in the coroutine frame, so the reference stays
    // valid across the awaits.
    auto fail = [this, &sessionFail] {
        _onLoginSequence = false;
        if (sessionFail) sessionFail();
    };
    if (_dataSynchronizer) _dataSynchronizer->BackUpData();
    engine::Debug::Log("Nakama | Authenticate with google..");
    GetSocialSession();
    server::SessionPtr device;
    // Errors are carried out of the handlers in this pointer because C++ does not allow co_await
    // inside a catch block, and the later steps have to await.
    std::exception_ptr error;
    try {
        device = co_await RefreshDeviceSession();
    } catch (...) {
        error = std::current_exception();
    }
    if (error || !device) {
        // No account to link to: the player sees the failure instead of a busy popup forever.
        engine::Debug::LogError("Nakama || Authenticate device session unavailable: " +
                                (error ? AuthenticatorErrorText(error) : std::string("none")));
        fail();
        co_return nullptr;
    }
    engine::Debug::Log("Nakama || Authenticate yeni kullanıcı girişi ");
    // Owed before anything changes on the server: no upload may run ahead of the decision.
    if (_dataSynchronizer) _dataSynchronizer->MarkDecisionPending();
    // `error` is still empty here, since a set one returned above, so after the link it speaks for
    // the link alone.
    bool conflict = false;
    try {
        co_await _client->LinkGoogleAsync(device, token);
    } catch (const server::ApiResponseException& e) {
        engine::Debug::Log(std::string("Nakama || API exception ") + e.Message());
        // Just a server response can count as a conflict; a lost connection or other exception
        // lands in the handler below and ends as a plain failure.
        conflict = AuthenticatorIsConflict(e, true);
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) {
        engine::Debug::Log("Nakama || Authenticate yeni kullanıcı girişi linklendi ");
        engine::Preferences::SetInt(kAuthenticatorLogoutKey, 0);
        // RefreshDeviceSession stores nothing, so a refreshed or newly made session is first kept
        // here.
        SaveSession(device);
        // Set before the event is raised, so handlers already see the login sequence as running.
        _onLoginSequence = true;
        _onLoginSuccess.Invoke(true);
        co_return device;
    }
    if (!conflict) {
        engine::Debug::Log("Nakama || Authenticate herhangi bir koşul sağlanamadı ");
        engine::Debug::LogError("Nakama || link failed: " + AuthenticatorErrorText(error));
        fail();
        co_return nullptr;
    }
    // A null result means the switch has already logged its reason; what is left is to run the
    // caller's failure callback.
    server::SessionPtr existing = co_await GoogleAccountAlreadyUseCase(device, token);
    if (!existing) {
        fail();
        co_return nullptr;
    }
    co_return existing;
}

// Not a coroutine itself: it moves its arguments into the switch's own frame and returns that
// task.
tasks::Task<server::SessionPtr> NakamaAuthenticator::GoogleAccountAlreadyUseCase(
    server::SessionPtr deviceSession, std::string token) {
    return SwitchToExistingAccount(Provider::Google, std::move(deviceSession), std::move(token));
}

// Runs in a fixed order: sign in to the existing account, free the device id from the old one,
// link it to the existing one, then store the session. A failure at any of the first three steps
// returns null, and how much has to be repaired depends on how far it got.
tasks::Task<server::SessionPtr> NakamaAuthenticator::SwitchToExistingAccount(
    Provider provider, server::SessionPtr deviceSession, std::string token) {
    const char* errorPrefix = "Nakama | Google Id already use case error: ";
    server::SessionPtr existing;
    std::exception_ptr error;
    // The provider's account first: until the device id is freed nothing has changed.
    try {
        engine::Debug::Log("Nakama | authenticate google");
        existing = co_await _client->AuthenticateGoogleAsync(token);
    } catch (...) {
        error = std::current_exception();
    }
    if (error || !existing) {
        engine::Debug::LogError(
            errorPrefix + (error ? AuthenticatorErrorText(error) : std::string("no session")));
        co_return nullptr;
    }
    (void)provider;
    const std::string deviceId = engine::Application::deviceUniqueIdentifier();
    // The old account goes only when nothing else can reach it; otherwise it keeps its other
    // ways in and just lets this device go.
    bool deleteOld = true;
    if (_nakamaSystem && _nakamaSystem->Account()) {
        const server::ApiAccount& old = *_nakamaSystem->Account();
        const bool hasProvider = old.user.googleId || old.user.appleId || old.user.facebookId;
        bool otherDevice = false;
        // With devices {A, B} on device A, B still reaches the old account, so it is unlinked.
        // With {A} alone and no provider id, nobody could enter it again, so it is deleted.
        for (const auto& device : old.devices) otherDevice = otherDevice || device.id != deviceId;
        deleteOld = !hasProvider && !otherDevice;
    } else {
        // Without a fetched account there is no telling who else uses it, so take the choice that
        // loses no data.
        deleteOld = false;
    }
    try {
        if (deleteOld) {
            engine::Debug::Log("Nakama | delete device session");
            co_await _client->DeleteAccountAsync(deviceSession);
        } else {
            // Like the deletion above, this uses the old account's session. Either call must come
            // before the link below, as a device id belongs to one account at a time.
            co_await _client->UnlinkDeviceAsync(deviceSession, deviceId);
        }
    } catch (...) {
        error = std::current_exception();
    }
    // No new session has been stored at this point, so the device keys are as they were before the
    // switch.
    if (error) {
        engine::Debug::LogError(errorPrefix + AuthenticatorErrorText(error));
        co_return nullptr;
    }
    try {
        engine::Debug::Log("Nakama | link device");
        co_await _client->LinkDeviceAsync(existing, deviceId);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        engine::Debug::LogError(errorPrefix + AuthenticatorErrorText(error));
        // The id has left the old account and did not reach the new one, so the device would have
        // no account. The sign-in still counts as failed even when the recovery works.
        co_await RecoverDeviceAccount();
        co_return nullptr;
    }
    engine::Preferences::SetInt(kAuthenticatorLogoutKey, 0);
    // Stored before the initialization, so the device keys already hold the new account's tokens
    // while it runs.
    SaveSession(existing);
    co_await ForceInitializeNakamaSystem();
    // Stored again so that the keys end with this session, whatever the initialization wrote in
    // between.
    SaveSession(existing);
    _onLoginSequence = true;
    _onLoginSuccess.Invoke(false);
    co_return existing;
}

// Handles its own std::exception errors by logging them, so the caller can still finish with its
// null session.
tasks::Task<> NakamaAuthenticator::RecoverDeviceAccount() {
    try {
        // The last argument asks the server to create the account when the device id has none, and
        // the empty user name leaves the naming to the server.
        auto own = co_await _client->AuthenticateDeviceAsync(
            engine::Application::deviceUniqueIdentifier(), std::nullopt, true);
        SaveSession(own);
        co_await ForceInitializeNakamaSystem();
        // A fresh account holds nothing: the decision uploads the device's data.
        if (_dataSynchronizer) co_await _dataSynchronizer->SynchronizeDataByUserStatus(true);
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            std::string("Nakama | the device's own account could not be made again: ") + e.what());
    }
}

// Tries the cheapest way first: the stored session, then a refresh, then a device sign-in. The
// caller has to save what it gets if it wants to keep it.
tasks::Task<server::SessionPtr> NakamaAuthenticator::RefreshDeviceSession() {
    server::SessionPtr device = GetDeviceSession();
    // Expiry is measured with the NakamaSystem's clock when there is one, else with the device's.
    if (device && !device->HasExpired(Now())) co_return device;
    engine::Debug::Log(
        "Nakama || Authenticate yeni kullanıcı girişi device session null -> refresh ediliyor ");
    // Takes the failure text out of the handler, so that the sign-in below can be awaited outside
    // it.
    std::string failure;
    try {
        co_return co_await _client->SessionRefreshAsync(device);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    engine::Debug::Log(
        "Nakama || Authenticate device session refresh edilemedi yeniden authenticate "
        "ediliyor.. " +
        failure);
    // Not guarded: if this last way fails too, the exception reaches the caller, and
    // AuthenticateWithGoogle turns it into a failed sign-in.
    co_return co_await _client->AuthenticateDeviceAsync(
        engine::Application::deviceUniqueIdentifier(), std::nullopt, true);
}

// Does nothing without a NakamaSystem. The flag is cleared first, so the system counts as
// uninitialized when InitializeAsync starts.
tasks::Task<> NakamaAuthenticator::ForceInitializeNakamaSystem() {
    if (!_nakamaSystem) co_return;
    _nakamaSystem->SetIsInitialized(false);
    engine::Debug::Log("Nakama | force initialize.");
    co_await _nakamaSystem->InitializeAsync();
}

}  // namespace pev
