#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

#include "platform/base/date_time.h"
#include "platform/base/result.h"
#include "platform/net/http_client.h"
#include "platform/server/client.h"

namespace pev::server {

struct ClientSettings {
    std::string scheme = "http";  // "http" (loopback hosts only) or "https"
    std::string host;
    int port = 7350;
    std::string serverKey;
    double timeoutSeconds = 15;
    bool autoRefreshSession = true;
};

// True for localhost, ::1 and 127.0.0.0/8: the hosts plain http may go to.
bool IsLoopbackHost(const std::string& host);

// The game-server client over the server's REST API (JSON over HTTP). Authentication and
// refresh present the server key; every other call the session's auth token. With auto
// refresh on, a session that expires within five minutes and still has a valid refresh token
// is refreshed in place before the call.
class HttpClient : public IClient {
  public:
    using Clock = std::function<DateTime()>;

    // Refuses (no client, the reason) a scheme other than http or https, plain http to a
    // host off this machine, an empty host or a port outside 1..65535.
    static Result<std::shared_ptr<HttpClient>> Create(
        ClientSettings settings, net::MainThreadPost post = net::MainContextPost(),
        Clock clock = nullptr);

    tasks::Task<SessionPtr> AuthenticateDeviceAsync(
        std::string id, std::optional<std::string> username = std::nullopt,
        bool create = true) override;
    tasks::Task<SessionPtr> AuthenticateGoogleAsync(std::string token) override;
    tasks::Task<SessionPtr> AuthenticateAppleAsync(
        std::string token, std::map<std::string, std::string> vars = {}) override;
    tasks::Task<SessionPtr> AuthenticateFacebookAsync(std::string token,
                                                      bool importFriends = true) override;
    tasks::Task<void> LinkDeviceAsync(SessionPtr session, std::string id) override;
    tasks::Task<void> LinkGoogleAsync(SessionPtr session, std::string token) override;
    tasks::Task<void> LinkAppleAsync(SessionPtr session, std::string token,
                                     std::map<std::string, std::string> vars = {}) override;
    tasks::Task<void> LinkFacebookAsync(SessionPtr session, std::string token,
                                        bool importFriends = true) override;
    tasks::Task<void> UnlinkDeviceAsync(SessionPtr session, std::string id) override;
    tasks::Task<SessionPtr> SessionRefreshAsync(SessionPtr session) override;
    tasks::Task<void> SessionLogoutAsync(std::string authToken, std::string refreshToken) override;
    tasks::Task<void> DeleteAccountAsync(SessionPtr session) override;
    tasks::Task<ApiAccount> GetAccountAsync(SessionPtr session) override;
    tasks::Task<std::vector<StorageObject>> ReadStorageObjectsAsync(
        SessionPtr session, std::vector<StorageObjectId> ids) override;
    tasks::Task<std::vector<StorageObjectAck>> WriteStorageObjectsAsync(
        SessionPtr session, std::vector<WriteStorageObject> objects) override;
    tasks::Task<LeaderboardRecord> WriteLeaderboardRecordAsync(
        SessionPtr session, std::string leaderboardId, std::int64_t score,
        std::int64_t subscore = 0, std::optional<std::string> metadata = std::nullopt,
        ApiOperator op = ApiOperator::NoOverride) override;

    SessionPtr RestoreSession(const std::string& authToken,
                              const std::string& refreshToken) const override;

    const std::string& Scheme() const override { return settings_.scheme; }
    const std::string& Host() const override { return settings_.host; }
    int Port() const override { return settings_.port; }
    const std::string& ServerKey() const override { return settings_.serverKey; }
    double Timeout() const override { return settings_.timeoutSeconds; }
    void SetTimeout(double seconds) override { settings_.timeoutSeconds = seconds; }
    int Retries() const override { return 0; }
    bool AutoRefreshSession() const override { return settings_.autoRefreshSession; }
    void SetAutoRefreshSession(bool on) override { settings_.autoRefreshSession = on; }

    const SessionIssuer& Issuer() const { return issuer_; }

  private:
    enum class Credentials { ServerKey, Session, Token };

    HttpClient(ClientSettings settings, net::MainThreadPost post, Clock clock);

    // One request: checks and refreshes the session, sends, logs, and turns a failure into
    // the matching exception. `token` is the bearer for Credentials::Token.
    tasks::Task<nlohmann::json> Call(net::HttpMethod method, std::string path, std::string query,
                                     std::string body, Credentials credentials, SessionPtr session,
                                     std::string token = {});
    tasks::Task<SessionPtr> Authenticate(std::string path, std::string query, std::string body);
    void CheckSession(const SessionPtr& session) const;

    ClientSettings settings_;
    SessionIssuer issuer_;
    Clock clock_;
    net::HttpClient http_;
};

}  // namespace pev::server
