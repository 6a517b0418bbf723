#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/connection/nakama_auth_tokens.h"
#include "backend/providers/i_connection.h"
#include "backend/session/nakama_system.h"
#include "backend/sync/nakama_data_synchronizer.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/server/client.h"
#include "platform/tasks/task.h"
#include "sequence/chain_elements/i_account_authenticator_flags.h"

namespace pev {

// Turns a sign-in with a provider into the device's server account and reports it: the
// session it keeps, the providers the account carries, and the one-shot flags the map turns
// into the sign-in and sign-out popups after the reload.
class NakamaAuthenticator : public IAccountAuthenticatorFlags, public di::IDisposable {
  public:
    using Interfaces = di::TypeList<IAccountAuthenticatorFlags, di::IDisposable>;
    static constexpr const char* kGoogleLoggedInKey = "GoogleLoggedIn";
    static constexpr const char* kAppleUserIdKey = "AppleUserId";

    PEV_INJECT(NakamaAuthenticator, std::shared_ptr<NakamaAuthTokens> authTokens,
               std::shared_ptr<server::IClient> client, std::shared_ptr<NakamaSystem> nakamaSystem,
               std::shared_ptr<NakamaDataSynchronizer> dataSynchronizer,
               std::shared_ptr<CoreDataModel> coreDataModel);

    // Restored from the two stored tokens, expired or not; none without an auth token or
    // when the tokens belong to the other server.
    server::SessionPtr GetSession(const std::string& authTokenKey,
                                  const std::string& refreshTokenKey);
    server::SessionPtr GetDeviceSession();
    server::SessionPtr GetSocialSession();
    // Kept under the device keys whichever provider the session came from.
    void SaveSession(const server::SessionPtr& session);
    void DeleteSession();

    // What goes with a token to the server (Apple's raw nonce).
    using ProviderVars = std::map<std::string, std::string>;

    // The provider's token joins the device's account (or the device moves to the account
    // that already has it). `sessionFail` runs on every failure; none comes back then.
    tasks::Task<server::SessionPtr> AuthenticateWithGoogle(std::string token,
                                                           std::function<void()> sessionFail);
    // `onSessionSuccess` runs once the server took the token.
    tasks::Task<server::SessionPtr> AuthenticateWithApple(std::string token,
                                                          std::function<void()> onSessionSuccess,
                                                          std::function<void()> sessionFail,
                                                          ProviderVars vars = {});
    // The social network's current access token.
    tasks::Task<server::SessionPtr> AuthenticateWithFacebook(std::function<void()> sessionFail);
    tasks::Task<server::SessionPtr> GoogleAccountAlreadyUseCase(server::SessionPtr deviceSession,
                                                                std::string token);
    tasks::Task<server::SessionPtr> AppleAccountAlreadyUseCase(server::SessionPtr deviceSession,
                                                               std::string token,
                                                               ProviderVars vars = {});
    tasks::Task<server::SessionPtr> FacebookAccountAlreadyUseCase(server::SessionPtr deviceSession,
                                                                  std::string token);
    // The stored device session when still valid, else refreshed, else the device
    // authenticated anew; stores nothing.
    tasks::Task<server::SessionPtr> RefreshDeviceSession();
    tasks::Task<> ForceInitializeNakamaSystem();

    // Unless another provider is still signed in: the last progress goes up, the device
    // leaves the account and gets a guest account of its own. False (nothing changed, the
    // failure logged) when the server could not be reached; no event then.
    tasks::Task<bool> LogoutAllSessions();
    // False, with nothing changed, unless the server confirmed the deletion.
    tasks::Task<bool> DeleteAccount();
    // The delete call for the stored device session, nothing more.
    tasks::Task<> DeleteAccountTestHelper();
    // A change of the tester flag moves the device to the other server's account.
    tasks::Task<> TestUserHandler(bool updatedIsTestUser, bool oldIsTestUser);
    // The start-up check, on the first scene of the run only.
    void SceneLoaded(const std::string& sceneName);

    bool IsAuthenticateWithGoogle();
    bool IsAuthenticateWithApple();
    bool IsAuthenticateWithFaceBook();
    bool AnyProvidersLoggedIn();

    bool OnLoginSequence() const override { return _onLoginSequence; }
    void SetOnLoginSequence(bool value) override { _onLoginSequence = value; }
    bool OnLogoutSequence() const override { return _onLogoutSequence; }
    void SetOnLogoutSequence(bool value) override { _onLogoutSequence = value; }

    // True: the device's account was linked; false: the device moved to the provider's
    // existing account.
    Event<bool>::Sink OnLoginSuccess() { return _onLoginSuccess.AsSink(); }
    Event<>::Sink OnLogout() { return _onLogout.AsSink(); }

    // Chosen by a logout button; the confirming button signs it out.
    const std::shared_ptr<IConnection>& CurrentProvider() const { return _currentProvider; }
    void SetCurrentProvider(std::shared_ptr<IConnection> provider) {
        _currentProvider = std::move(provider);
    }

    void Dispose() override {}

  protected:
    Event<bool> _onLoginSuccess;
    Event<> _onLogout;

  private:
    enum class Provider { Google, Apple, Facebook };
    bool IsAuthenticateWith(Provider provider);
    tasks::Task<server::SessionPtr> SignInWithProvider(Provider provider, std::string token,
                                                       ProviderVars vars,
                                                       std::function<void()> onSuccess,
                                                       std::function<void()> sessionFail);
    tasks::Task<> LinkProvider(Provider provider, server::SessionPtr session, std::string token,
                               ProviderVars vars);
    tasks::Task<server::SessionPtr> AuthenticateProvider(Provider provider, std::string token,
                                                         ProviderVars vars);
    tasks::Task<server::SessionPtr> SwitchToExistingAccount(Provider provider,
                                                            server::SessionPtr deviceSession,
                                                            std::string token, ProviderVars vars);
    struct UsableSession {
        server::SessionPtr session;
        bool endTokens = true;  // false: both had run out, nothing to end on the server
    };
    // The account's session for a last upload and the way out: refreshed when expired, the
    // device authenticated (never creating) when the refresh is refused too.
    tasks::Task<UsableSession> SessionForLeaving();
    // After the device id left its old account: the device gets an account of its own again
    // and its data goes up there.
    tasks::Task<> RecoverDeviceAccount();
    DateTime Now() const { return _nakamaSystem ? _nakamaSystem->Now() : DeviceClock::UtcNow(); }

    std::shared_ptr<NakamaAuthTokens> _authTokens;
    std::shared_ptr<server::IClient> _client;
    std::shared_ptr<NakamaSystem> _nakamaSystem;
    std::shared_ptr<NakamaDataSynchronizer> _dataSynchronizer;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    bool _onLoginSequence = false;
    bool _onLogoutSequence = false;
    std::shared_ptr<IConnection> _currentProvider;
    Subscription _testUserSubscription;
    Subscription _sceneLoaded;
    bool _sceneChecked = false;
};

}  // namespace pev
