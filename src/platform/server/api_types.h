#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pev::server {

// The account's user; times are the server's RFC 3339 UTC texts ("2024-05-01T10:00:00Z").
struct ApiUser {
    std::string id;
    std::string username;
    std::string displayName;
    std::string createTime;
    std::string updateTime;
    // Absent while the account carries no identity of that provider.
    std::optional<std::string> googleId;
    std::optional<std::string> appleId;
    std::optional<std::string> facebookId;
};

struct ApiAccountDevice {
    std::string id;
};

struct ApiAccount {
    ApiUser user;
    std::vector<ApiAccountDevice> devices;
};

struct StorageObjectId {
    std::string collection;
    std::string key;
    std::string userId;
};

// Read permission: 0 nobody but the server, 1 the owner, 2 everyone. Write: 0 or 1.
struct WriteStorageObject {
    std::string collection;
    std::string key;
    std::string value;  // a JSON object's text
    // None replaces whatever is stored; "*" writes only when nothing is stored; any other
    // text only when it is the stored version.
    std::optional<std::string> version;
    int permissionRead = 1;
    int permissionWrite = 1;
};

struct StorageObject {
    std::string collection;
    std::string key;
    std::string userId;
    std::string value;
    std::string version;
    int permissionRead = 0;
    int permissionWrite = 0;
    std::string createTime;
    std::string updateTime;
};

struct StorageObjectAck {
    std::string collection;
    std::string key;
    std::string version;
    std::string userId;
    std::string createTime;
    std::string updateTime;
};

// How a leaderboard write folds into the stored score; NoOverride keeps the board's own.
enum class ApiOperator { NoOverride = 0, Best = 1, Set = 2, Increment = 3, Decrement = 4 };

struct LeaderboardRecord {
    std::string leaderboardId;
    std::string ownerId;
    std::string username;
    std::int64_t score = 0;
    std::int64_t subscore = 0;
    std::int64_t numScore = 0;
    std::string metadata;
    std::string createTime;
    std::string updateTime;
};

}  // namespace pev::server
