#pragma once

#include <functional>
#include <memory>

#include "platform/base/event.h"
#include "platform/server/client.h"

namespace pev {

// The game's one game-server client: every call goes to the test server while the player is
// a tester, else to production, chosen anew at each call. A session issued by the other
// server is refused by the chosen client before anything is sent. A side without a client
// fails every call routed to it.
class NakamaClientPair : public server::IClient {
  public:
    NakamaClientPair(std::shared_ptr<server::IClient> testClient,
                     std::shared_ptr<server::IClient> productionClient,
                     std::function<bool()> isTestUser);

    // The client the next call goes to; may be none.
    std::shared_ptr<server::IClient> Client() const;

    // Kept for the client interface's shape; nothing raises it (sessions refresh in place).
    EventSink<server::SessionPtr> ReceivedSessionUpdated() {
        return EventSink<server::SessionPtr>(receivedSessionUpdated_);
    }

    tasks::Task<server::SessionPtr> AuthenticateDeviceAsync(
        std::string id, std::optional<std::string> username = std::nullopt,
        bool create = true) override;
    tasks::Task<server::SessionPtr> AuthenticateGoogleAsync(std::string token) override;
    tasks::Task<server::SessionPtr> AuthenticateAppleAsync(
        std::string token, std::map<std::string, std::string> vars = {}) override;
    tasks::Task<server::SessionPtr> AuthenticateFacebookAsync(std::string token,
                                                              bool importFriends = true) override;
    tasks::Task<void> LinkDeviceAsync(server::SessionPtr session, std::string id) override;
    tasks::Task<void> LinkGoogleAsync(server::SessionPtr session, std::string token) override;
    tasks::Task<void> LinkAppleAsync(server::SessionPtr session, std::string token,
                                     std::map<std::string, std::string> vars = {}) override;
    tasks::Task<void> LinkFacebookAsync(server::SessionPtr session, std::string token,
                                        bool importFriends = true) override;
    tasks::Task<void> UnlinkDeviceAsync(server::SessionPtr session, std::string id) override;
    tasks::Task<server::SessionPtr> SessionRefreshAsync(server::SessionPtr session) override;
    tasks::Task<void> SessionLogoutAsync(std::string authToken, std::string refreshToken) override;
    tasks::Task<void> DeleteAccountAsync(server::SessionPtr session) override;
    tasks::Task<server::ApiAccount> GetAccountAsync(server::SessionPtr session) override;
    tasks::Task<std::vector<server::StorageObject>> ReadStorageObjectsAsync(
        server::SessionPtr session, std::vector<server::StorageObjectId> ids) override;
    tasks::Task<std::vector<server::StorageObjectAck>> WriteStorageObjectsAsync(
        server::SessionPtr session, std::vector<server::WriteStorageObject> objects) override;
    tasks::Task<server::LeaderboardRecord> WriteLeaderboardRecordAsync(
        server::SessionPtr session, std::string leaderboardId, std::int64_t score,
        std::int64_t subscore = 0, std::optional<std::string> metadata = std::nullopt,
        server::ApiOperator op = server::ApiOperator::NoOverride) override;

    server::SessionPtr RestoreSession(const std::string& authToken,
                                      const std::string& refreshToken) const override;

    const std::string& Scheme() const override;
    const std::string& Host() const override;
    int Port() const override;
    const std::string& ServerKey() const override;
    double Timeout() const override;
    void SetTimeout(double seconds) override;
    int Retries() const override;
    bool AutoRefreshSession() const override;
    void SetAutoRefreshSession(bool on) override;

  private:
    std::shared_ptr<server::IClient> _testClient;
    std::shared_ptr<server::IClient> _productionClient;
    std::function<bool()> _isTestUser;
    Event<server::SessionPtr> receivedSessionUpdated_;
};

}  // namespace pev
