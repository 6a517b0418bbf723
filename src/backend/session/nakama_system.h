#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads_analytics/middle_men/middle_men_contracts.h"
#include "backend/connection/nakama_auth_tokens.h"
#include "foundation/async/i_initialize_async.h"
#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"
#include "platform/di/injection.h"
#include "platform/server/client.h"
#include "platform/server/token_store.h"
#include "startup/initialisation/initialize_system_async.h"

namespace pev {

// The game's one server session and the signed-in account. At start it signs in without
// asking: a stored session is reused, an expired one renewed, and otherwise the device's
// identifier authenticates (creating the account on first use). Four tries; without a server
// the game plays on without an account.
class NakamaSystem : public InitializeSystemAsync, public IGameServerUser {
  public:
    using Interfaces = di::TypeList<IInitializeAsync, IGameServerUser>;
    using Clock = std::function<DateTime()>;

    // Kept beside the stored tokens: the server that issued them, so a session is never sent
    // to the other one.
    static constexpr const char* kTokenServerKey = "nakama.tokenServer";
    static constexpr int kTries = 4;

    PEV_INJECT(NakamaSystem, std::shared_ptr<server::IClient> client,
               std::shared_ptr<NakamaAuthTokens> authTokens);
    // As above with the clock that decides whether a stored token has expired.
    NakamaSystem(std::shared_ptr<server::IClient> client,
                 std::shared_ptr<NakamaAuthTokens> authTokens, Clock clock);
    ~NakamaSystem() override;

    const std::shared_ptr<server::IClient>& Client() const { return _client; }
    const std::optional<server::ApiAccount>& Account() const { return _account; }
    const server::SessionPtr& Session() const { return _session; }

    bool IsInitialized() const override { return _isInitialized; }
    // Cleared by a forced re-initialisation: the next InitializeAsync runs the whole start
    // again and replaces Session and Account.
    void SetIsInitialized(bool value) override;
    tasks::Task<> InitializeAsync() override;

    // IGameServerUser: the account's user id, empty without one.
    std::string UserId() const override;

    tasks::Task<server::SessionPtr> Authorize(std::shared_ptr<server::IClient> client);
    // Offline: the session the two stored tokens describe, or none when there is no auth
    // token or the tokens were issued by another server than the one calls now go to.
    server::SessionPtr GetSession(const std::string& authTokenKey,
                                  const std::string& refreshTokenKey);
    server::SessionPtr GetSocialSession();
    server::SessionPtr GetDeviceSession();
    tasks::Task<server::SessionPtr> AuthenticateDevice(std::shared_ptr<server::IClient> client);

    // Keeps the session's tokens under the device keys, with the server that issued them.
    void StoreDeviceSession(const server::Session& session);
    // Calls go with this session from now on (a refreshed or re-authenticated pair of the
    // same account); stores nothing.
    void UseSession(server::SessionPtr session) {
        if (session) _session = std::move(session);
    }

    server::ProtectedTokenStore& TokenStore() { return _tokenStore; }
    const NakamaAuthTokens& AuthTokens() const { return *_authTokens; }

    // The clock that decides whether a stored token has expired.
    DateTime Now() const { return _clock ? _clock() : DeviceClock::UtcNow(); }

  protected:
    tasks::Task<> InitializeInternalAsync() override;

  private:
    // The server the client sends to now, as a session names its issuer.
    std::string CurrentServer() const;

    std::shared_ptr<server::IClient> _client;
    std::shared_ptr<NakamaAuthTokens> _authTokens;
    Clock _clock;
    server::ProtectedTokenStore _tokenStore;
    std::optional<server::ApiAccount> _account;
    server::SessionPtr _session;
    bool _isInitialized = false;
    bool _rerunRequested = false;
    tasks::Task<> _run;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace pev
