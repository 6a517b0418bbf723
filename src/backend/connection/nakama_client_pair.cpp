/*
 * Routes each game-server call to one of two clients and hands back that client's answer. Client()
 * asks the tester predicate at the moment of the call, so two calls in a row can reach different
 * servers. The asynchronous methods expand PEV_PAIR_FORWARD, which turns a missing client into a
 * failed task; the plain getters and setters make the same test by hand and fall back to an empty,
 * zero, false or null value, or do nothing. No method here is a coroutine, so the side is fixed
 * when a method is called, not when its task is awaited.
 */
#include "backend/connection/nakama_client_pair.h"

#include <exception>
#include <utility>

#include "platform/server/errors.h"
#include "platform/tasks/task_utilities.h"

namespace pev {
namespace {

// A side without a client is as unreachable as a server that does not answer.
template <class T>
tasks::Task<T> NoClientOnThisSide() {
    // The exception travels inside the returned task instead of being thrown at the call, so a
    // missing client is met where the task's other failures are.
    return tasks::FromException<T>(std::make_exception_ptr(server::TransportException(
        server::TransportFailure::NoConnection, "no game-server client on this side")));
}

// The text getters return references, so their fallback must outlive the call; a temporary empty
// string would dangle.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// Either client and the predicate may be empty. Nothing is checked here, because Client() and its
// callers deal with both cases.
NakamaClientPair::NakamaClientPair(std::shared_ptr<server::IClient> testClient,
                                   std::shared_ptr<server::IClient> productionClient,
                                   std::function<bool()> isTestUser)
    : _testClient(std::move(testClient)),
      _productionClient(std::move(productionClient)),
      _isTestUser(std::move(isTestUser)) {}

// An empty predicate counts as "not a tester"; it is tested first because calling an empty
// std::function throws. There is no fallback across sides: a tester without a test client gets
// null even when production has a client.
std::shared_ptr<server::IClient> NakamaClientPair::Client() const {
    return _isTestUser && _isTestUser() ? _testClient : _productionClient;
}

// The client is held in a local so that the null test and the call use the same one; asking
// Client() twice could give two answers. The arguments are moved from only after the null test.
// The expansion declares a variable and returns, so it must be the last statement of a body. A
// Result with a bare comma, such as std::map<K, V>, would be split into two macro arguments and
// needs an alias.
#define PEV_PAIR_FORWARD(Result, call)                \
    auto client = Client();                           \
    if (!client) return NoClientOnThisSide<Result>(); \
    return client->call

tasks::Task<server::SessionPtr> NakamaClientPair::AuthenticateDeviceAsync(
    std::string id, std::optional<std::string> username, bool create) {
    PEV_PAIR_FORWARD(server::SessionPtr,
                     AuthenticateDeviceAsync(std::move(id), std::move(username), create));
}

tasks::Task<server::SessionPtr> NakamaClientPair::AuthenticateGoogleAsync(std::string token) {
    PEV_PAIR_FORWARD(server::SessionPtr, AuthenticateGoogleAsync(std::move(token)));
}

tasks::Task<server::SessionPtr> NakamaClientPair::AuthenticateAppleAsync(
    std::string token, std::map<std::string, std::string> vars) {
    PEV_PAIR_FORWARD(server::SessionPtr, AuthenticateAppleAsync(std::move(token), std::move(vars)));
}

tasks::Task<server::SessionPtr> NakamaClientPair::AuthenticateFacebookAsync(std::string token,
                                                                            bool importFriends) {
    PEV_PAIR_FORWARD(server::SessionPtr,
                     AuthenticateFacebookAsync(std::move(token), importFriends));
}

tasks::Task<void> NakamaClientPair::LinkDeviceAsync(server::SessionPtr session, std::string id) {
    PEV_PAIR_FORWARD(void, LinkDeviceAsync(std::move(session), std::move(id)));
}

tasks::Task<void> NakamaClientPair::LinkGoogleAsync(server::SessionPtr session, std::string token) {
    PEV_PAIR_FORWARD(void, LinkGoogleAsync(std::move(session), std::move(token)));
}

tasks::Task<void> NakamaClientPair::LinkAppleAsync(server::SessionPtr session, std::string token,
                                                   std::map<std::string, std::string> vars) {
    PEV_PAIR_FORWARD(void, LinkAppleAsync(std::move(session), std::move(token), std::move(vars)));
}

tasks::Task<void> NakamaClientPair::LinkFacebookAsync(server::SessionPtr session, std::string token,
                                                      bool importFriends) {
    PEV_PAIR_FORWARD(void, LinkFacebookAsync(std::move(session), std::move(token), importFriends));
}

tasks::Task<void> NakamaClientPair::UnlinkDeviceAsync(server::SessionPtr session, std::string id) {
    PEV_PAIR_FORWARD(void, UnlinkDeviceAsync(std::move(session), std::move(id)));
}

tasks::Task<server::SessionPtr> NakamaClientPair::SessionRefreshAsync(server::SessionPtr session) {
    PEV_PAIR_FORWARD(server::SessionPtr, SessionRefreshAsync(std::move(session)));
}

tasks::Task<void> NakamaClientPair::SessionLogoutAsync(std::string authToken,
                                                       std::string refreshToken) {
    PEV_PAIR_FORWARD(void, SessionLogoutAsync(std::move(authToken), std::move(refreshToken)));
}

tasks::Task<void> NakamaClientPair::DeleteAccountAsync(server::SessionPtr session) {
    PEV_PAIR_FORWARD(void, DeleteAccountAsync(std::move(session)));
}

tasks::Task<server::ApiAccount> NakamaClientPair::GetAccountAsync(server::SessionPtr session) {
    PEV_PAIR_FORWARD(server::ApiAccount, GetAccountAsync(std::move(session)));
}

tasks::Task<std::vector<server::StorageObject>> NakamaClientPair::ReadStorageObjectsAsync(
    server::SessionPtr session, std::vector<server::StorageObjectId> ids) {
    PEV_PAIR_FORWARD(std::vector<server::StorageObject>,
                     ReadStorageObjectsAsync(std::move(session), std::move(ids)));
}

tasks::Task<std::vector<server::StorageObjectAck>> NakamaClientPair::WriteStorageObjectsAsync(
    server::SessionPtr session, std::vector<server::WriteStorageObject> objects) {
    PEV_PAIR_FORWARD(std::vector<server::StorageObjectAck>,
                     WriteStorageObjectsAsync(std::move(session), std::move(objects)));
}

tasks::Task<server::LeaderboardRecord> NakamaClientPair::WriteLeaderboardRecordAsync(
    server::SessionPtr session, std::string leaderboardId, std::int64_t score,
    std::int64_t subscore, std::optional<std::string> metadata, server::ApiOperator op) {
    PEV_PAIR_FORWARD(server::LeaderboardRecord,
                     WriteLeaderboardRecordAsync(std::move(session), std::move(leaderboardId),
                                                 score, subscore, std::move(metadata), op));
}

#undef PEV_PAIR_FORWARD

// Null without a client. NakamaSystem::GetSession passes that on, and Authorize then treats it as
// no stored session.
server::SessionPtr NakamaClientPair::RestoreSession(const std::string& authToken,
                                                    const std::string& refreshToken) const {
    auto client = Client();
    return client ? client->RestoreSession(authToken, refreshToken) : nullptr;
}

// NakamaSystem::CurrentServer reads this, Host and Port in three separate calls, and each call
// picks the side anew.
const std::string& NakamaClientPair::Scheme() const {
    auto client = Client();
    return client ? client->Scheme() : NoText();
}

const std::string& NakamaClientPair::Host() const {
    auto client = Client();
    return client ? client->Host() : NoText();
}

int NakamaClientPair::Port() const {
    auto client = Client();
    return client ? client->Port() : 0;
}

const std::string& NakamaClientPair::ServerKey() const {
    auto client = Client();
    return client ? client->ServerKey() : NoText();
}

double NakamaClientPair::Timeout() const {
    auto client = Client();
    return client ? client->Timeout() : 0.0;
}

// Reaches only the side chosen now. The other client keeps its own value, so Timeout() may answer
// differently once the predicate's answer changes.
void NakamaClientPair::SetTimeout(double seconds) {
    if (auto client = Client()) client->SetTimeout(seconds);
}

int NakamaClientPair::Retries() const {
    auto client = Client();
    return client ? client->Retries() : 0;
}

bool NakamaClientPair::AutoRefreshSession() const {
    auto client = Client();
    return client ? client->AutoRefreshSession() : false;
}

// As with SetTimeout, the setting stays with one client and does not follow the player to the
// other side.
void NakamaClientPair::SetAutoRefreshSession(bool on) {
    if (auto client = Client()) client->SetAutoRefreshSession(on);
}

}  // namespace pev
