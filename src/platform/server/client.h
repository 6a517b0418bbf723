#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/server/api_types.h"
#include "platform/server/session.h"
#include "platform/tasks/task.h"

namespace pev::server {

using SessionPtr = std::shared_ptr<Session>;

// The game-server client as the game calls it. Every operation runs its request on a worker
// and completes on the main-thread context. A failed call faults its task with an
// ApiResponseException (the server said no), a TransportException (no answer) or a
// SessionException (refused unsent: no session, or another server's).
class IClient {
  public:
    virtual ~IClient() = default;

    virtual tasks::Task<SessionPtr> AuthenticateDeviceAsync(
        std::string id, std::optional<std::string> username = std::nullopt, bool create = true) = 0;
    virtual tasks::Task<SessionPtr> AuthenticateGoogleAsync(std::string token) = 0;
    // `vars` go with the token (the sign-in's raw "nonce" among them) and into the session.
    virtual tasks::Task<SessionPtr> AuthenticateAppleAsync(
        std::string token, std::map<std::string, std::string> vars = {}) = 0;
    // With friend import, as the game always asks.
    virtual tasks::Task<SessionPtr> AuthenticateFacebookAsync(std::string token,
                                                              bool importFriends = true) = 0;

    virtual tasks::Task<void> LinkDeviceAsync(SessionPtr session, std::string id) = 0;
    virtual tasks::Task<void> LinkGoogleAsync(SessionPtr session, std::string token) = 0;
    virtual tasks::Task<void> LinkAppleAsync(SessionPtr session, std::string token,
                                             std::map<std::string, std::string> vars = {}) = 0;
    virtual tasks::Task<void> LinkFacebookAsync(SessionPtr session, std::string token,
                                                bool importFriends = true) = 0;
    virtual tasks::Task<void> UnlinkDeviceAsync(SessionPtr session, std::string id) = 0;

    // A new pair from the refresh token; the given session is updated in place and returned.
    // No session, or one without a refresh token, is refused unsent.
    virtual tasks::Task<SessionPtr> SessionRefreshAsync(SessionPtr session) = 0;
    // Ends both tokens on the server.
    virtual tasks::Task<void> SessionLogoutAsync(std::string authToken,
                                                 std::string refreshToken) = 0;

    virtual tasks::Task<void> DeleteAccountAsync(SessionPtr session) = 0;
    virtual tasks::Task<ApiAccount> GetAccountAsync(SessionPtr session) = 0;

    // Objects the caller may not read are left out of the answer.
    virtual tasks::Task<std::vector<StorageObject>> ReadStorageObjectsAsync(
        SessionPtr session, std::vector<StorageObjectId> ids) = 0;
    // All or none: one failed version check writes nothing.
    virtual tasks::Task<std::vector<StorageObjectAck>> WriteStorageObjectsAsync(
        SessionPtr session, std::vector<WriteStorageObject> objects) = 0;

    virtual tasks::Task<LeaderboardRecord> WriteLeaderboardRecordAsync(
        SessionPtr session, std::string leaderboardId, std::int64_t score,
        std::int64_t subscore = 0, std::optional<std::string> metadata = std::nullopt,
        ApiOperator op = ApiOperator::NoOverride) = 0;

    // Offline: a session of this server from two stored token texts, or none.
    virtual SessionPtr RestoreSession(const std::string& authToken,
                                      const std::string& refreshToken) const = 0;

    virtual const std::string& Scheme() const = 0;
    virtual const std::string& Host() const = 0;
    virtual int Port() const = 0;
    virtual const std::string& ServerKey() const = 0;
    virtual double Timeout() const = 0;  // seconds
    virtual void SetTimeout(double seconds) = 0;
    // Calls are never retried: a failure reaches the caller at once.
    virtual int Retries() const = 0;
    virtual bool AutoRefreshSession() const = 0;
    virtual void SetAutoRefreshSession(bool on) = 0;
};

}  // namespace pev::server
