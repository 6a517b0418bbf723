/*
 * Signs the player in with Google, Apple or Facebook on top of a device session, and takes them
 * out again by logout or account deletion. A sign-in first gets a usable device session, then
 * links the provider to that account; if the server says the provider already belongs to another
 * account, the device is moved over to that one instead. Sessions are read and stored through the
 * session system, which is initialized again when the account behind the device changes. The data
 * synchronizer is told that a decision is owed before the provider is linked. Failures caught on
 * the way are logged and come back as null, false or a failure callback.
 */
#include "backend/auth/nakama_authenticator.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/exception_text.h"
#include "platform/engine/preferences.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/social.h"
#include "platform/server/errors.h"
#include "startup/scenes/scene_names.h"

namespace pev {

namespace {

const char* AuthenticatorBoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Without a tokens object a default one is made, so the key names can be read untested. The
// session system, the synchronizer and the data model may be null and are tested where they are
// used; the client is used without a test, so it must be given.
NakamaAuthenticator::NakamaAuthenticator(std::shared_ptr<NakamaAuthTokens> authTokens,
                                         std::shared_ptr<server::IClient> client,
                                         std::shared_ptr<NakamaSystem> nakamaSystem,
                                         std::shared_ptr<NakamaDataSynchronizer> dataSynchronizer,
                                         std::shared_ptr<CoreDataModel> coreDataModel)
    : _authTokens(authTokens ? std::move(authTokens) : std::make_shared<NakamaAuthTokens>()),
      _client(std::move(client)),
      _nakamaSystem(std::move(nakamaSystem)),
      _dataSynchronizer(std::move(dataSynchronizer)),
      _coreDataModel(std::move(coreDataModel)) {
    if (_coreDataModel) {
        _testUserSubscription = _coreDataModel->OnChangingTestUser(
            [this](const CoreDataModel& updated, const CoreDataModel& old) {
                // Nobody awaits the handler, which is why it catches and logs its own errors.
                TaskExtensions::FireAndForget(
                    TestUserHandler(updated.IsTestUser(), old.IsTestUser()));
            });
    }
    // The start-up check runs on the first scene of the run, whichever it is.
    if (auto* runtime = engine::Runtime::Current()) {
        _sceneLoaded = runtime->Scenes().SceneLoaded().Subscribe(
            [this](engine::Scene scene, engine::LoadSceneMode) { SceneLoaded(scene.name()); });
    }
}

// Null when there is no session system or it has no session for these keys; the log line is then
// written with an empty time. Expiry is not tested here, so callers that need a live session
// compare it with Now() themselves.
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

// Both refusals are logged but not reported to the caller, so a flow that calls this goes on with
// its session unsaved.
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

// Removes the device pair only; the social pair is left. Without a session system the same keys
// are deleted straight from the preferences.
void NakamaAuthenticator::DeleteSession() {
    if (_nakamaSystem) {
        _nakamaSystem->TokenStore().Delete(_authTokens->DeviceAuthTokenKey);
        _nakamaSystem->TokenStore().Delete(_authTokens->DeviceRefreshTokenKey);
    } else {
        engine::Preferences::DeleteKey(_authTokens->DeviceAuthTokenKey);
        engine::Preferences::DeleteKey(_authTokens->DeviceRefreshTokenKey);
    }
}

// Answers from the account the session system holds, without asking the server. No device session
// gives a quiet false; a session without a fetched account throws to the catch below, so that case
// is logged and also gives false. False can therefore mean "not known" as well as "not linked".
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

// Reads the marks kept on the device for Google and Apple, asking neither the server nor the
// session. LogoutAllSessions chooses its path by this answer.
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

namespace pev {

namespace {

// Holds 1 after a logout or an account deletion and 0 after a sign-in; a failed logout puts back
// the value it found.
constexpr const char* kAuthenticatorLogoutKey = "LogoutNakama";

// Each provider's own wording of the sign-in lines.
struct ProviderLines {
    const char* start;
    const char* socialLink;
    const char* newSession;  // {0}: the session's text form
    const char* linkFailed;  // {0}: the error
    const char* switchAuthenticate;
    const char* switchError;
    bool conflictNeedsStatus;  // Apple's conflict is recognised by its text alone
};

// The row is picked by the provider's number alone, with no range test: the rows must keep the
// order of the Provider enum, and a new provider needs a row here.
const ProviderLines& AuthenticatorLinesOf(int provider) {
    static const ProviderLines lines[] = {
        {"Nakama | Authenticate with google..", "Nakama | Link google",
         "Nakama | Authenticate eski kullanıcı yeni  session : {0}",
         "Nakama | Google Authentication link failed.. \n Exception: {0}",
         "Nakama | authenticate google", "Nakama | Google Id already use case error: ", true},
        {"Nakama | Authenticate with apple..", "Nakama || link apple",
         "Nakama || Authenticate eski kullanıcı yeni  session : {0}",
         "Nakama | Apple Authentication link failed.. \n Exception: {0}",
         "Nakama | authenticate apple", "Nakama | Apple Id already use case error: ", false},
        {"Nakama | Authenticate with facebook..", "Nakama | Link facebook",
         "Nakama | Authenticate eski kullanıcı yeni  session : {0}",
         "Nakama | Facebook Authentication link failed.. \n Exception: {0}",
         "Nakama | authenticate facebook", "Nakama | Facebook Id already use case error: ", true},
    };
    return lines[provider];
}

// Fills the first {0} only, whose three characters are cut out: "Exception: {0}" with "timeout"
// gives "Exception: timeout". A text without the mark comes back unchanged.
std::string AuthenticatorFill(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Tells "this provider belongs to another account" from other server errors. With `statusTested`,
// a matching text counts with status 409 but not with 400; without it the text alone decides.
bool AuthenticatorIsConflict(const server::ApiResponseException& e, bool statusTested) {
    if (e.Message().find("is already in use") == std::string::npos) return false;
    return !statusTested || e.StatusCode() == 409;
}

}  // namespace

// Adds the provider to the account of `session`; `vars` matter to Apple alone. Errors are not
// caught here, because SignInWithProvider needs the exception itself to recognise a conflict.
tasks::Task<> NakamaAuthenticator::LinkProvider(Provider provider, server::SessionPtr session,
                                                std::string token, ProviderVars vars) {
    switch (provider) {
        case Provider::Google:
            co_await _client->LinkGoogleAsync(session, token);
            break;
        case Provider::Apple:
            co_await _client->LinkAppleAsync(session, token, vars);
            break;
        case Provider::Facebook:
            co_await _client->LinkFacebookAsync(session, token, true);
            break;
    }
}

// Unlike LinkProvider this takes no session: the token alone leads to the provider's own account.
// A value outside the three cases gives null, which SwitchToExistingAccount treats as a failure.
tasks::Task<server::SessionPtr> NakamaAuthenticator::AuthenticateProvider(Provider provider,
                                                                          std::string token,
                                                                          ProviderVars vars) {
    switch (provider) {
        case Provider::Google:
            co_return co_await _client->AuthenticateGoogleAsync(token);
        case Provider::Apple:
            co_return co_await _client->AuthenticateAppleAsync(token, vars);
        case Provider::Facebook:
            co_return co_await _client->AuthenticateFacebookAsync(token, true);
    }
    co_return nullptr;
}

tasks::Task<server::SessionPtr> NakamaAuthenticator::AuthenticateWithGoogle(
    std::string token, std::function<void()> sessionFail) {
    return SignInWithProvider(Provider::Google, std::move(token), {}, nullptr,
                              std::move(sessionFail));
}

// The one sign-in of the three that passes on a success callback and vars.
tasks::Task<server::SessionPtr> NakamaAuthenticator::AuthenticateWithApple(
    std::string token, std::function<void()> onSessionSuccess, std::function<void()> sessionFail,
    ProviderVars vars) {
    return SignInWithProvider(Provider::Apple, std::move(token), std::move(vars),
                              std::move(onSessionSuccess), std::move(sessionFail));
}

tasks::Task<server::SessionPtr> NakamaAuthenticator::AuthenticateWithFacebook(
    std::function<void()> sessionFail) {
    // The token is taken from the social SDK, not from the caller, so the Facebook login has to be
    // finished before this call.
    std::string token;
    if (auto current = sdk::ISocialSdk::Instance()->CurrentAccessToken()) {
        token = current->tokenString;
    }
    return SignInWithProvider(Provider::Facebook, std::move(token), {}, nullptr,
                              std::move(sessionFail));
}

// Backs up the data, gets a device session, marks the decision as pending, then links the
// provider, switching accounts only on a conflict. It returns the session now in use, or null on
// failure, except on the social path: there a failure calls `sessionFail` and still returns the
// device session. A caller that must know the outcome should go by the callbacks, not by null
// alone.
tasks::Task<server::SessionPtr> NakamaAuthenticator::SignInWithProvider(
    Provider provider, std::string token, ProviderVars vars, std::function<void()> onSuccess,
    std::function<void()> sessionFail) {
    const ProviderLines& lines = AuthenticatorLinesOf(static_cast<int>(provider));
    auto fail = [this, sessionFail] {
        _onLoginSequence = false;
        if (sessionFail) sessionFail();
    };
    // `linked` is true when the provider joined this device's account; the switch to an existing
    // account raises the same event with false. The flag is set first, so the callback and the
    // listeners already find it up.
    auto succeeded = [this, onSuccess](bool linked) {
        _onLoginSequence = true;
        if (onSuccess) onSuccess();
        _onLoginSuccess.Invoke(linked);
    };
    // Both branches do the same work; only the order of the log line and the backup differs.
    if (provider == Provider::Facebook) {
        engine::Debug::Log(lines.start);
        if (_dataSynchronizer) _dataSynchronizer->BackUpData();
    } else {
        if (_dataSynchronizer) _dataSynchronizer->BackUpData();
        engine::Debug::Log(lines.start);
    }
    server::SessionPtr social = GetSocialSession();
    GetDeviceSession();
    // IsAuthenticateWith stands last so that it runs, and perhaps logs an exception, only when
    // there is a live social session to deal with.
    const bool socialPath = social && !social->HasExpired(Now()) && !IsAuthenticateWith(provider);

    server::SessionPtr device;
    // Carries a failure out of its catch block. Later steps share it, and each is reached only
    // while it is still empty.
    std::exception_ptr error;
    try {
        device = co_await RefreshDeviceSession();
    } catch (...) {
        error = std::current_exception();
    }
    if (error || !device) {
        // No account to link to: the player sees the failure instead of a busy popup forever.
        engine::Debug::LogError("Nakama || Authenticate device session unavailable: " +
                                (error ? engine::ExceptionText(error) : std::string("none")));
        fail();
        co_return nullptr;
    }
    // Owed before anything changes on the server: no upload may run ahead of the decision.
    if (_dataSynchronizer) _dataSynchronizer->MarkDecisionPending();

    if (socialPath) {
        // An earlier build's social account: it goes, and the provider joins the device's.
        try {
            engine::Debug::Log("Nakama | Delete social session");
            // The deletion comes before the link, so that a provider id held by the social account
            // is free for the device's. It cannot be taken back: if a later step throws, the
            // social account is gone and the player stays on the device session.
            co_await _client->DeleteAccountAsync(social);
            SaveSession(device);
            engine::Debug::Log(lines.socialLink);
            co_await LinkProvider(provider, device, token, vars);
            engine::Debug::Log(AuthenticatorFill(lines.newSession, device->ToString()));
            engine::Preferences::SetInt(kAuthenticatorLogoutKey, 0);
            co_await ForceInitializeNakamaSystem();
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            fail();
            engine::Debug::LogException(std::runtime_error(
                AuthenticatorFill(lines.linkFailed, engine::ExceptionText(error))));
            co_return device;
        }
        succeeded(true);
        co_return device;
    }

    engine::Debug::Log("Nakama || Authenticate yeni kullanıcı girişi ");
    bool conflict = false;
    try {
        // The token and vars are copied in, not moved, because the switch below needs them again
        // after a conflict.
        co_await LinkProvider(provider, device, token, vars);
    } catch (const server::ApiResponseException& e) {
        engine::Debug::Log(std::string("Nakama || API exception ") + e.Message());
        // The error is kept besides the conflict mark: without a conflict it is what gets logged
        // before the sign-in fails.
        conflict = AuthenticatorIsConflict(e, lines.conflictNeedsStatus);
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) {
        engine::Debug::Log("Nakama || Authenticate yeni kullanıcı girişi linklendi ");
        engine::Preferences::SetInt(kAuthenticatorLogoutKey, 0);
        // RefreshDeviceSession does not store what it returns, so a session renewed there would be
        // lost without this. The account is still the same one, and the session system is not
        // initialized again.
        SaveSession(device);
        succeeded(true);
        co_return device;
    }
    if (!conflict) {
        engine::Debug::Log("Nakama || Authenticate herhangi bir koşul sağlanamadı ");
        engine::Debug::LogError("Nakama || link failed: " + engine::ExceptionText(error));
        fail();
        co_return nullptr;
    }
    server::SessionPtr existing =
        co_await SwitchToExistingAccount(provider, device, token, std::move(vars));
    if (!existing) {
        fail();
        co_return nullptr;
    }
    // The switch has already set the login flag and raised the event with false, so only the
    // caller's callback is left; going through `succeeded` would raise the event a second time,
    // with true.
    if (onSuccess) onSuccess();
    co_return existing;
}

// Goes straight to the switch, without the backup, the link attempt and the callbacks of
// SignInWithProvider. The caller brings a device session the server still accepts.
tasks::Task<server::SessionPtr> NakamaAuthenticator::GoogleAccountAlreadyUseCase(
    server::SessionPtr deviceSession, std::string token) {
    return SwitchToExistingAccount(Provider::Google, std::move(deviceSession), std::move(token),
                                   {});
}

tasks::Task<server::SessionPtr> NakamaAuthenticator::AppleAccountAlreadyUseCase(
    server::SessionPtr deviceSession, std::string token, ProviderVars vars) {
    return SwitchToExistingAccount(Provider::Apple, std::move(deviceSession), std::move(token),
                                   std::move(vars));
}

tasks::Task<server::SessionPtr> NakamaAuthenticator::FacebookAccountAlreadyUseCase(
    server::SessionPtr deviceSession, std::string token) {
    return SwitchToExistingAccount(Provider::Facebook, std::move(deviceSession), std::move(token),
                                   {});
}

// Moves this device to the account the provider already belongs to: sign in there, free the device
// id from the old account, link it to the existing one, then save and initialize. Null means
// failure, and what it leaves depends on the step: a failed sign-in has changed nothing, while a
// failed link has already cost the device its old account and leads to RecoverDeviceAccount.
tasks::Task<server::SessionPtr> NakamaAuthenticator::SwitchToExistingAccount(
    Provider provider, server::SessionPtr deviceSession, std::string token, ProviderVars vars) {
    const ProviderLines& lines = AuthenticatorLinesOf(static_cast<int>(provider));
    const std::string errorPrefix = lines.switchError;
    server::SessionPtr existing;
    std::exception_ptr error;
    // The provider's account first: until the device id is freed nothing has changed.
    try {
        engine::Debug::Log(lines.switchAuthenticate);
        existing = co_await AuthenticateProvider(provider, token, vars);
    } catch (...) {
        error = std::current_exception();
    }
    if (error || !existing) {
        engine::Debug::LogError(errorPrefix +
                                (error ? engine::ExceptionText(error) : std::string("no session")));
        co_return nullptr;
    }
    const std::string deviceId = engine::Application::deviceUniqueIdentifier();
    // The old account goes only when nothing else can reach it; otherwise it keeps its other
    // ways in and just lets this device go.
    bool deleteOld = true;
    // Example: with no provider and this device as the only one listed, the old account is
    // deleted. With a second device listed, `otherDevice` turns true and the account is only
    // unlinked; a single provider id has the same effect.
    if (_nakamaSystem && _nakamaSystem->Account()) {
        const server::ApiAccount& old = *_nakamaSystem->Account();
        const bool hasProvider = old.user.googleId || old.user.appleId || old.user.facebookId;
        bool otherDevice = false;
        for (const auto& device : old.devices) otherDevice = otherDevice || device.id != deviceId;
        deleteOld = !hasProvider && !otherDevice;
    } else {
        // Without a fetched account its other ways in are unknown, so it is kept and only
        // unlinked.
        deleteOld = false;
    }
    // Either call frees the device id, which has to happen before it can be linked to the existing
    // account.
    try {
        if (deleteOld) {
            engine::Debug::Log("Nakama | delete device session");
            co_await _client->DeleteAccountAsync(deviceSession);
        } else {
            co_await _client->UnlinkDeviceAsync(deviceSession, deviceId);
        }
    } catch (...) {
        error = std::current_exception();
    }
    // No new session has been saved yet, so the stored one is still the old account's.
    if (error) {
        engine::Debug::LogError(errorPrefix + engine::ExceptionText(error));
        co_return nullptr;
    }
    try {
        engine::Debug::Log("Nakama | link device");
        co_await _client->LinkDeviceAsync(existing, deviceId);
    } catch (...) {
        error = std::current_exception();
    }
    // The old account has let the device go and the new one has not taken it, so the device is
    // given an account of its own before null is returned. The await stands outside the catch
    // block because C++ allows no co_await in a handler.
    if (error) {
        engine::Debug::LogError(errorPrefix + engine::ExceptionText(error));
        co_await RecoverDeviceAccount();
        co_return nullptr;
    }
    engine::Preferences::SetInt(kAuthenticatorLogoutKey, 0);
    // Saved first so that the initialization finds the existing account's session in the store,
    // and again afterwards so that this session is the stored one whatever the initialization
    // wrote.
    SaveSession(existing);
    co_await ForceInitializeNakamaSystem();
    SaveSession(existing);
    _onLoginSequence = true;
    _onLoginSuccess.Invoke(false);
    co_return existing;
}

// Signs in by device id with account creation allowed, since after a failed switch the id may lead
// to no account. Standard exceptions are logged and go no further: the switch has failed either
// way, and its caller still gets null.
tasks::Task<> NakamaAuthenticator::RecoverDeviceAccount() {
    try {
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

// Tries the cheapest way first: the stored session while it has not expired, then a refresh, then
// a sign-in by device id, which may create an account. A failed refresh only leads on to the last
// way, but an error there reaches the caller. The result is not stored; that is left to the
// caller.
tasks::Task<server::SessionPtr> NakamaAuthenticator::RefreshDeviceSession() {
    server::SessionPtr device = GetDeviceSession();
    if (device && !device->HasExpired(Now())) co_return device;
    engine::Debug::Log(
        "Nakama || Authenticate yeni kullanıcı girişi device session null -> refresh ediliyor ");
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
    co_return co_await _client->AuthenticateDeviceAsync(
        engine::Application::deviceUniqueIdentifier(), std::nullopt, true);
}

// The flag is lowered first, so that InitializeAsync meets a system marked as not initialized.
// Without a session system this does nothing and the calling flow goes on.
tasks::Task<> NakamaAuthenticator::ForceInitializeNakamaSystem() {
    if (!_nakamaSystem) co_return;
    _nakamaSystem->SetIsInitialized(false);
    engine::Debug::Log("Nakama | force initialize.");
    co_await _nakamaSystem->InitializeAsync();
}

// ---- leaving the account

tasks::Task<NakamaAuthenticator::UsableSession> NakamaAuthenticator::SessionForLeaving() {
    UsableSession usable;
    // The session in use goes before the stored one; a live one is returned at once, with
    // `endTokens` left as it is.
    usable.session = _nakamaSystem ? _nakamaSystem->Session() : nullptr;
    if (!usable.session) usable.session = GetDeviceSession();
    if (usable.session && !usable.session->HasExpired(Now())) co_return usable;
    // Only these two exception types count as a refusal. Any other error passes to the caller, so
    // the device id sign-in is not tried for a failure that says nothing about the tokens.
    bool refreshRefused = false;
    try {
        usable.session = co_await _client->SessionRefreshAsync(usable.session);
    } catch (const server::ApiResponseException&) {
        refreshRefused = true;
    } catch (const server::SessionException&) {
        refreshRefused = true;
    }
    if (refreshRefused) {
        // Both tokens ran out: the device id still reaches the account (no new one made), and
        // there is no pair left to end on the server.
        usable.session = co_await _client->AuthenticateDeviceAsync(
            engine::Application::deviceUniqueIdentifier(), std::nullopt, false);
        usable.endTokens = false;
    }
    // The upload goes with the session system's session.
    if (_nakamaSystem) _nakamaSystem->UseSession(usable.session);
    co_return usable;
}

// With a Google or Apple mark on the device the server part is skipped, and only the flag and the
// event follow. Otherwise the account is left step by step, and a failure at any step returns
// false without raising the event.
tasks::Task<bool> NakamaAuthenticator::LogoutAllSessions() {
    if (!AnyProvidersLoggedIn()) {
        // Remembered so that a failure can restore exactly what was there, be it 0 or 1.
        const int before = engine::Preferences::GetInt(kAuthenticatorLogoutKey);
        // Doubles as the success mark: it stays empty when no step has thrown.
        std::string failure;
        try {
            UsableSession usable = co_await SessionForLeaving();
            // The last progress goes up before transfers stop.
            if (_dataSynchronizer) co_await _dataSynchronizer->LoadDataDeviceToRemote();
            engine::Preferences::SetInt(kAuthenticatorLogoutKey, 1);
            engine::Debug::Log("Nakama | session logout");
            // Unlinked, the device id no longer leads back here: the next start is a guest.
            co_await _client->UnlinkDeviceAsync(usable.session,
                                                engine::Application::deviceUniqueIdentifier());
            // Comes after the unlinking, which still needs the session that this call ends. After
            // a sign-in by device id there is no old token pair to end, and the step is left out.
            if (usable.endTokens) {
                co_await _client->SessionLogoutAsync(usable.session->AuthToken(),
                                                     usable.session->RefreshToken());
            }
            DeleteSession();
            co_await ForceInitializeNakamaSystem();
        } catch (...) {
            failure = engine::ExceptionText(std::current_exception());
        }
        if (!failure.empty()) {
            // Only the preference is put back. Steps the server has already carried out, such as
            // the unlinking, stay done.
            engine::Preferences::SetInt(kAuthenticatorLogoutKey, before);
            engine::Debug::LogError("Nakama | session logout failed: " + failure);
            co_return false;
        }
    }
    // Both paths meet here. The flag goes up before the event, so listeners can already read it.
    _onLogoutSequence = true;
    _onLogout.Invoke();
    co_return true;
}

// Gets a live session, deletes the account on the server and only then cleans up locally. If
// either call throws, the answer is false and this method has cleared no provider mark and deleted
// no stored token.
tasks::Task<bool> NakamaAuthenticator::DeleteAccount() {
    std::string failure;
    try {
        UsableSession usable = co_await SessionForLeaving();
        co_await _client->DeleteAccountAsync(usable.session);
    } catch (...) {
        failure = engine::ExceptionText(std::current_exception());
    }
    if (!failure.empty()) {
        engine::Debug::LogError("Nakama | account deletion failed: " + failure);
        co_return false;
    }
    // Only what the server confirmed: the transfers stop and no provider counts as signed in.
    engine::Preferences::SetInt(kAuthenticatorLogoutKey, 1);
    // With both marks gone AnyProvidersLoggedIn answers false, so a later logout takes the path
    // that talks to the server.
    engine::Preferences::DeleteKey(kGoogleLoggedInKey);
    engine::Preferences::DeleteKey(kAppleUserIdKey);
    auto social = sdk::ISocialSdk::Instance();
    if (social->IsLoggedIn()) social->LogOut();
    DeleteSession();
    _onLogout.Invoke();
    co_return true;
}

// Deletes the server's account alone: the stored tokens stay, no event is raised, and an error
// goes to the caller.
tasks::Task<> NakamaAuthenticator::DeleteAccountTestHelper() {
    co_await _client->DeleteAccountAsync(GetDeviceSession());
}

// On a change in either direction, deletes the account of the mode being left, forgets its tokens
// and device id, and initializes the session system again. Equal values mean the data model
// changed in some other way, and nothing is done.
tasks::Task<> NakamaAuthenticator::TestUserHandler(bool updatedIsTestUser, bool oldIsTestUser) {
    if (updatedIsTestUser == oldIsTestUser) co_return;
    std::string failure;
    try {
        // Issued before the flag is stored: it goes to the old mode's server.
        auto deletion = _client->DeleteAccountAsync(GetDeviceSession());
        // Awaited before the local clean-up: if the deletion throws, the lines below are skipped
        // and the tokens of an account that may still exist are kept.
        co_await deletion;
        DeleteSession();
        engine::Preferences::DeleteKey(_authTokens->DeviceIdKey);
        co_await ForceInitializeNakamaSystem();
    } catch (...) {
        failure = engine::ExceptionText(std::current_exception());
    }
    if (!failure.empty()) {
        engine::Debug::LogError("Nakama | Test user data couldnt delete. Error :" + failure);
    }
}

// Takes the first scene load of the run and no other: the flag and the subscription are used up
// even when that scene is not Main, so a later load of Main does not start the check.
void NakamaAuthenticator::SceneLoaded(const std::string& sceneName) {
    if (_sceneChecked) return;
    _sceneChecked = true;
    _sceneLoaded.Reset();
    if (sceneName != SceneNames::Main || !_dataSynchronizer) return;
    // A missing session, file or write time ends the check quietly: without them there is no
    // account or no local date to compare.
    if (!GetDeviceSession()) return;
    const std::string file =
        Path::Combine(engine::Application::persistentDataPath(), "playerData.json");
    if (!File::Exists(file)) return;
    const auto writtenMs = File::LastWriteTimeUtcUnixMs(file);
    if (!writtenMs) return;
    // The count is milliseconds since the start of 1970 UTC: 86400000 would be 2 January 1970,
    // 00:00.
    const DateTime written = DateTime::FromUnixMilliseconds(*writtenMs);
    // Started without waiting, so the scene is not held up. The write time was read beforehand, so
    // a later write to the file cannot change the value passed.
    TaskExtensions::FireAndForget(_dataSynchronizer->LoadPlayerDataByLastModifiedTime(written));
    engine::Debug::Log("Nakama | Player data last modified utc " + written.ToString());
}

}  // namespace pev
