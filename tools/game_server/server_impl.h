#pragma once

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_server.h"
#include "session_tokens.h"
#include "sqlite_db.h"

// The server's inside, shared by its sources: request helpers and the state behind GameServer.
namespace pev::game_server {

using nlohmann::json;

// gRPC status codes the API answers with.
enum GrpcCode {
    kInvalidArgument = 3,
    kNotFound = 5,
    kAlreadyExists = 6,
    kPermissionDenied = 7,
    kInternal = 13,
    kUnauthenticated = 16
};

// The HTTP status of a gRPC code.
int HttpStatusOf(int code);

// An answer other than success; the request's transaction is rolled back.
struct ApiError {
    int code;
    std::string message;
};

[[noreturn]] void Refuse(int code, std::string message);

// Stored objects with no owner belong to this id.
constexpr const char* kNilUserId = "00000000-0000-0000-0000-000000000000";

const char* ProviderName(Provider p);
// The users column of a provider's id.
const char* ProviderColumn(Provider p);
// The development stand-in for a provider's check: "<provider>:<subject>"; a token
// "apple:<subject>:<n>" is taken only when `vars` hold "nonce" whose SHA-256 in hex is <n>.
std::optional<std::string> SubjectOfProviderToken(Provider p, const std::string& token,
                                                  const json& vars);
std::string Rfc3339(std::int64_t unixSeconds);
std::string RandomHex(std::size_t bytes);
std::string RandomUsername();
bool IsLoopbackAddress(const std::string& address);

// Request fields; a wrong type is refused as an invalid argument.
std::int64_t Int64Field(const json& body, const char* name);
std::string StringField(const json& body, const char* name);
std::optional<int> IntField(const json& body, const char* name);
bool QueryFlag(const httplib::Request& req, const char* name, bool fallback);
bool IsJsonObjectText(const std::string& text);
void ValidateDeviceId(const std::string& id);

struct GameServer::Impl {
    Impl(const GameServerSettings& s, const ServerClock& c) : settings(s), clock(c) {}

    const GameServerSettings& settings;
    const ServerClock& clock;
    std::mutex dbMutex;  // one request at a time on the one connection
    std::unique_ptr<Database> db;
    std::string authKey, refreshKey;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    std::mutex logMutex;
    std::function<void(const std::string&)> log;
    mutable std::mutex requestedMutex;
    std::vector<std::string> requested;

    // A request's caller once its token is checked.
    struct Caller {
        TokenClaims claims;
    };

    void OpenDatabase();
    std::string MetaKey(const std::string& name);
    void Handle(const httplib::Request& req, httplib::Response& res);
    json Dispatch(const httplib::Request& req, const json& body);

    void RequireServerKey(const httplib::Request& req);
    Caller RequireSession(const httplib::Request& req);
    bool Revoked(const std::string& tid);
    void Revoke(const std::string& tid, std::int64_t expiry);
    json IssueSession(const std::string& userId, bool created, const json& vars);

    std::optional<std::string> OwnerOf(Provider p, const std::string& subject);
    std::string CreateUser(const std::string& username);
    void LinkTo(const std::string& userId, Provider p, const std::string& subject);
    void Touch(const std::string& userId);

    json AuthenticateDevice(const httplib::Request& req, const json& body);
    json AuthenticateProvider(Provider p, const httplib::Request& req, const json& body);
    json Link(Provider p, const httplib::Request& req, const json& body);
    json UnlinkDevice(const httplib::Request& req, const json& body);
    json Refresh(const httplib::Request& req, const json& body);
    json Logout(const httplib::Request& req, const json& body);
    json GetAccount(const httplib::Request& req);
    json DeleteAccount(const httplib::Request& req);
    json WriteObjects(const httplib::Request& req, const json& body);
    json ReadObjects(const httplib::Request& req, const json& body);
    json WriteRecord(const std::string& boardId, const httplib::Request& req, const json& body);

    UserRow ReadUser(Statement& row);
    std::vector<UserRow> Users(const std::string& where, const std::string& arg);
};

}  // namespace pev::game_server
