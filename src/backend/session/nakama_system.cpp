/*
 * Signs the player in and keeps the resulting session and account. InitializeAsync hands out one
 * shared run, which calls Authorize, then fetches the account, and marks the system initialised
 * only after both succeed. Authorize tries the stored social tokens, then the stored device
 * tokens, then the device identifier. Tokens go through _tokenStore, while the mark of the server
 * that issued them sits in the preferences. The system may be destroyed while a coroutine is
 * suspended, so each one holds a weak pointer to _alive and checks it after an await before it
 * touches members again.
 */
#include "backend/session/nakama_system.h"

#include <exception>
#include <string>
#include <utility>

#include "foundation/logging/pev_exception.h"
#include "platform/base/composite_format.h"
#include "platform/content/content_exceptions.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/server/errors.h"
#include "platform/server/session.h"
#include "platform/tasks/task_failures.h"
#include "platform/tasks/task_utilities.h"

namespace pev {
namespace {

constexpr const char* kInitialized = "Initialized nakama. ";
constexpr const char* kCaughtException = "Caught exception: {0}";
constexpr const char* kSocialFound =
    "Nakama || Authorize Eski kullanıcı hesabı tespit edildi . Device sessionuna bağla";
constexpr const char* kSocialExpireTime = "Nakama | Authorize social session  expire time {0}";
// Used for two different times: the refresh token's expiry before a renewal, and the renewed
// session's expiry after it.
constexpr const char* kNewSessionExpireTime = "Nakama | Authorize new session expire time  {0}";
// Logged for whatever fails while an expired social session is handled, a failed link included, so
// the text alone does not prove that the refresh token ran out.
constexpr const char* kRefreshExpired = "Possible refresh token expired!!! {0}  ";
constexpr const char* kDeviceSessionRenewed =
    "Nakama | Authorize device session null yada süresi doldu yeniden oluşturuluyor";
constexpr const char* kDeviceAuthenticationFailed = "Nakama || Device authentication failed: {0}";

// Logged as an exception of its own with the caught one inside.
void LogCaught(const char* format, std::exception_ptr caught) {
    engine::Debug::LogException(content::WithInner(
        PevException(Format(format, tasks::ExceptionToString(caught)), caught), caught));
}

}  // namespace

// The null clock makes Now() fall back to the device clock.
NakamaSystem::NakamaSystem(std::shared_ptr<server::IClient> client,
                           std::shared_ptr<NakamaAuthTokens> authTokens)
    : NakamaSystem(std::move(client), std::move(authTokens), nullptr) {}

// Without a tokens asset the default key names of NakamaAuthTokens are used, so _authTokens is not
// null afterwards.
NakamaSystem::NakamaSystem(std::shared_ptr<server::IClient> client,
                           std::shared_ptr<NakamaAuthTokens> authTokens, Clock clock)
    : _client(std::move(client)),
      _authTokens(authTokens ? std::move(authTokens) : std::make_shared<NakamaAuthTokens>()),
      _clock(std::move(clock)),
      _tokenStore(engine::Preferences::Store(), engine::Application::persistentDataPath()) {}

// _alive has no other owner, so this expires the weak pointers of suspended coroutines before any
// other member is destroyed.
NakamaSystem::~NakamaSystem() {
    _alive.reset();
}

// Session and Account are left in place, so their old values stay readable until a new run
// replaces them.
void NakamaSystem::SetIsInitialized(bool value) {
    _isInitialized = value;
    if (!value) _rerunRequested = true;
}

// A run that used up its tries also counts as finished: later calls get that same task back and do
// not contact the server until SetIsInitialized(false) is called.
tasks::Task<> NakamaSystem::InitializeAsync() {
    if (_isInitialized) return tasks::CompletedTask();
    // A run in progress is shared; a finished one is handed back unless a forced
    // re-initialisation asked for a new one.
    if (_run.valid() && (!_run.IsCompleted() || !_rerunRequested)) return _run;
    _rerunRequested = false;
    _run = InitializeInternalAsync();
    return _run;
}

std::string NakamaSystem::UserId() const {
    return _account ? _account->user.id : std::string();
}

// A failed try is logged and the next one starts at once, without a pause. With kTries at 4, tries
// runs from 0 to 3, and after the fourth failure the task still ends normally. Callers must
// therefore look at IsInitialized() to learn the outcome.
tasks::Task<> NakamaSystem::InitializeInternalAsync() {
    std::weak_ptr<int> alive = _alive;
    for (int tries = 0; tries < kTries; ++tries) {
        std::exception_ptr failure;
        try {
            // Members are touched only after checking the system is still there.
            server::SessionPtr session = co_await Authorize(_client);
            if (alive.expired()) co_return;
            // Set before the account is fetched, so if that fetch fails Session() already holds
            // the new session while the system is still not initialised.
            _session = session;
            auto account = co_await _client->GetAccountAsync(session);
            if (alive.expired()) co_return;
            _account = std::move(account);
            _isInitialized = true;
            engine::Debug::Log(kInitialized + (_session ? _session->UserId() : std::string()));
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (alive.expired()) co_return;
        LogCaught(kCaughtException, failure);
    }
}

// The client is taken by value, so the coroutine's own share keeps it alive across the awaits even
// if the system goes away. A social session that yields no result falls through to the device
// session below. The result may be null, because AuthenticateDevice logs its failure instead of
// throwing.
tasks::Task<server::SessionPtr> NakamaSystem::Authorize(std::shared_ptr<server::IClient> client) {
    std::weak_ptr<int> alive = _alive;
    server::SessionPtr social = GetSocialSession();
    if (social) {
        engine::Debug::Log(kSocialFound);
        engine::Debug::Log(Format(kSocialExpireTime, social->ExpireTime()));
        if (!social->HasExpired(Now())) {
            // Not guarded: a failed link fails this try.
            co_await client->LinkDeviceAsync(social, engine::Application::deviceUniqueIdentifier());
            co_return social;
        }
        std::exception_ptr failure;
        try {
            engine::Debug::Log(Format(kNewSessionExpireTime, social->RefreshExpireTime()));
            // Say the auth token ran out at 12:00 and the refresh token lasts until 13:00. At
            // 12:30 HasExpired is true and HasRefreshExpired is false, so the session is renewed
            // here.
            if (!social->HasRefreshExpired(Now())) {
                server::SessionPtr renewed = co_await client->SessionRefreshAsync(social);
                if (alive.expired()) co_return nullptr;
                if (renewed) {
                    // Linking comes before storing: if it throws, the renewed tokens are not kept
                    // and the device path takes over.
                    co_await client->LinkDeviceAsync(renewed,
                                                     engine::Application::deviceUniqueIdentifier());
                    if (alive.expired()) co_return nullptr;
                    engine::Debug::Log(Format(kNewSessionExpireTime, renewed->ExpireTime()));
                    // Under the device keys only: the social keys keep their old tokens.
                    StoreDeviceSession(*renewed);
                    co_return renewed;
                }
            } else {
                co_await client->DeleteAccountAsync(social);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Reached after success and failure alike; the device steps below use members, so the
        // check must come first.
        if (alive.expired()) co_return nullptr;
        if (failure) LogCaught(kRefreshExpired, failure);
    }
    server::SessionPtr device = GetDeviceSession();
    if (!device || device->HasExpired(Now())) co_return co_await AuthenticateDevice(client);
    co_return GetDeviceSession();
}

std::string NakamaSystem::CurrentServer() const {
    if (!_client) return std::string();
    return server::SessionIssuer{_client->Scheme(), _client->Host(), _client->Port()}.ToString();
}

// Makes no server call. One server mark covers the social and the device tokens together: if it
// names the test server while calls now go to production, both pairs give null. Only the auth
// token is required; an empty refresh token is passed on as it is.
server::SessionPtr NakamaSystem::GetSession(const std::string& authTokenKey,
                                            const std::string& refreshTokenKey) {
    if (!_client) return nullptr;
    // Tokens without a server mark come from a build before the mark: taken as this server's.
    auto& preferences = engine::Preferences::Store();
    if (preferences.HasKey(kTokenServerKey) &&
        preferences.GetString(kTokenServerKey) != CurrentServer()) {
        return nullptr;
    }
    const std::string authToken = _tokenStore.GetString(authTokenKey);
    const std::string refreshToken = _tokenStore.GetString(refreshTokenKey);
    if (authToken.empty()) return nullptr;
    return _client->RestoreSession(authToken, refreshToken);
}

server::SessionPtr NakamaSystem::GetSocialSession() {
    return GetSession(_authTokens->SocialAuthTokenKey, _authTokens->SocialRefreshTokenKey);
}

server::SessionPtr NakamaSystem::GetDeviceSession() {
    return GetSession(_authTokens->DeviceAuthTokenKey, _authTokens->DeviceRefreshTokenKey);
}

// Failures end as a log entry and a null result, so a caller must test the session it gets.
tasks::Task<server::SessionPtr> NakamaSystem::AuthenticateDevice(
    std::shared_ptr<server::IClient> client) {
    std::weak_ptr<int> alive = _alive;
    std::exception_ptr failure;
    try {
        engine::Debug::Log(kDeviceSessionRenewed);
        const std::string deviceId = engine::Application::deviceUniqueIdentifier();
        // Thrown inside the try so that a missing client takes the same logged path as a refused
        // sign-in.
        if (!client) throw server::SessionException(server::SessionFailure::NoSession, "no client");
        server::SessionPtr session =
            co_await client->AuthenticateDeviceAsync(deviceId, std::nullopt, true);
        if (alive.expired()) co_return nullptr;
        StoreDeviceSession(*session);
        engine::Preferences::Store().SetString(_authTokens->DeviceIdKey, deviceId);
        co_return session;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive.expired()) LogCaught(kDeviceAuthenticationFailed, failure);
    co_return nullptr;
}

// Overwrites the previous device tokens. The mark comes from the session itself and not from
// CurrentServer(), because the client may have switched servers since the session was issued.
// GetSession compares this text for equality, so both sides must keep the same ToString form.
void NakamaSystem::StoreDeviceSession(const server::Session& session) {
    _tokenStore.Set(_authTokens->DeviceAuthTokenKey, session.AuthToken());
    _tokenStore.Set(_authTokens->DeviceRefreshTokenKey, session.RefreshToken());
    engine::Preferences::Store().SetString(kTokenServerKey, session.Issuer().ToString());
}

}  // namespace pev
