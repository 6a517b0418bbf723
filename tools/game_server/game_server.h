#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/result.h"

namespace pev::game_server {

// How a leaderboard folds a new score into the stored one.
enum class ScoreOperator { NoOverride = 0, Best = 1, Set = 2, Increment = 3, Decrement = 4 };

struct LeaderboardSettings {
    std::string id;
    ScoreOperator op = ScoreOperator::Best;
};

// The settings file's fields; every one is optional.
struct GameServerSettings {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: a free port
    std::string serverKey = "defaultkey";
    std::int64_t authTokenSeconds = 3600;
    std::int64_t refreshTokenSeconds = 604800;
    std::vector<LeaderboardSettings> leaderboards{{"GLOBAL", ScoreOperator::Best}};
    std::string database = ":memory:";

    // A JSON object; a field of the wrong type or value fails with its name. Only loopback
    // addresses are taken: provider tokens are trusted, so the server must not face a network.
    static Result<GameServerSettings> FromJson(const std::string& text);
};

// Unix seconds; tests pass a clock they move by hand.
using ServerClock = std::function<std::int64_t()>;
std::int64_t SystemUnixSeconds();

enum class Provider { Device, Google, Apple, Facebook };

// What the test interface lists.
struct UserRow {
    std::string id;
    std::string username;
    std::string displayName;
    std::vector<std::string> deviceIds;
    std::optional<std::string> googleId, appleId, facebookId;
    std::int64_t createTime = 0, updateTime = 0;
};
struct ObjectRow {
    std::string collection, key, userId, value, version;
    int permissionRead = 1, permissionWrite = 1;
};
struct RecordRow {
    std::string leaderboardId, ownerId;
    std::int64_t score = 0, subscore = 0, numScore = 0;
    std::string metadata;
};

// A development game server: the client API's subset the game uses, over HTTP on a loopback
// address, kept in SQLite with one transaction per request. Provider tokens are not checked
// with any provider: "google:<subject>" signs in as that subject; "apple:<subject>:<n>" too,
// when the request's vars hold "nonce" whose SHA-256 in hex is <n>.
class GameServer {
  public:
    explicit GameServer(GameServerSettings settings, ServerClock clock = SystemUnixSeconds);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the database and starts serving; fails when either cannot be done.
    Result<void> Start();
    void Stop();
    // Stops, reopens the database and serves again on the same port (a file database keeps
    // everything; a memory one starts empty).
    Result<void> Restart();

    int Port() const { return port_; }
    // "http://<address>:<port>"
    std::string BaseUrl() const;
    const GameServerSettings& Settings() const { return settings_; }

    // One line per request (method, path, status, milliseconds); never a token, an id or a
    // body. The default writes nothing.
    void SetRequestLog(std::function<void(const std::string&)> log);

    // Test interface: direct changes and reads of the database, not through HTTP.
    bool SetDisplayName(const std::string& userId, const std::string& displayName);
    // False when the identity belongs to someone else or the user does not exist.
    bool LinkIdentity(const std::string& userId, Provider provider, const std::string& subject);
    std::vector<UserRow> ListUsers();
    std::vector<ObjectRow> ListObjects();
    std::vector<RecordRow> ListRecords();
    // Requests answered since start, by HTTP path without query ("POST /v2/account/...").
    std::vector<std::string> RequestedPaths() const;

    struct Impl;

  private:
    GameServerSettings settings_;
    ServerClock clock_;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace pev::game_server
