#include "game_server.h"

#include <httplib.h>
#include <openssl/rand.h>

#include <arpa/inet.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
#include "platform/base/guid.h"
#include "platform/base/md5.h"
#include "session_tokens.h"
#include "sqlite_db.h"

namespace pev::game_server {

using nlohmann::json;

namespace {

// gRPC status codes the API answers with, and their HTTP statuses.
enum GrpcCode {
    kInvalidArgument = 3,
    kNotFound = 5,
    kAlreadyExists = 6,
    kPermissionDenied = 7,
    kInternal = 13,
    kUnauthenticated = 16
};

int HttpStatusOf(int code) {
    switch (code) {
        case kInvalidArgument:
            return 400;
        case kNotFound:
            return 404;
        case kAlreadyExists:
            return 409;
        case kPermissionDenied:
            return 403;
        case kUnauthenticated:
            return 401;
        default:
            return 500;
    }
}

// An answer other than success; the request's transaction is rolled back.
struct ApiError {
    int code;
    std::string message;
};

[[noreturn]] void Refuse(int code, std::string message) {
    throw ApiError{code, std::move(message)};
}

constexpr const char* kNilUserId = "00000000-0000-0000-0000-000000000000";

const char* ProviderName(Provider p) {
    switch (p) {
        case Provider::Google:
            return "Google";
        case Provider::Apple:
            return "Apple";
        case Provider::Facebook:
            return "Facebook";
        case Provider::Device:
            return "Device";
    }
    return "Device";
}

const char* ProviderColumn(Provider p) {
    switch (p) {
        case Provider::Google:
            return "google_id";
        case Provider::Apple:
            return "apple_id";
        case Provider::Facebook:
            return "facebook_id";
        case Provider::Device:
            break;
    }
    return "";
}

// The development stand-in for a provider's check: "<provider>:<subject>".
std::optional<std::string> SubjectOfProviderToken(Provider p, const std::string& token) {
    std::string prefix = ProviderName(p);
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    prefix += ":";
    if (token.size() <= prefix.size() || token.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    return token.substr(prefix.size());
}

std::string Rfc3339(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
        throw DatabaseError("random generator failed");
    }
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : raw) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string RandomUsername() {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    unsigned char raw[10];
    if (RAND_bytes(raw, sizeof raw) != 1) throw DatabaseError("random generator failed");
    std::string name;
    for (unsigned char b : raw) name += letters[b % letters.size()];
    return name;
}

bool IsLoopbackAddress(const std::string& address) {
    if (address == "localhost" || address == "::1") return true;
    in_addr v4{};
    return inet_pton(AF_INET, address.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// A JSON value the API sends as a 64-bit integer: a string of digits or a number.
std::int64_t Int64Field(const json& body, const char* name) {
    if (!body.contains(name) || body[name].is_null()) return 0;
    const auto& v = body[name];
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::size_t used = 0;
        try {
            const auto n = std::stoll(s, &used);
            if (used == s.size()) return n;
        } catch (const std::exception&) {
        }
    }
    Refuse(kInvalidArgument, std::string("Invalid value for ") + name + ".");
}

std::string StringField(const json& body, const char* name) {
    if (!body.contains(name) || body[name].is_null()) return {};
    if (!body[name].is_string()) Refuse(kInvalidArgument, std::string("Invalid ") + name + ".");
    return body[name].get<std::string>();
}

std::optional<int> IntField(const json& body, const char* name) {
    if (!body.contains(name) || body[name].is_null()) return std::nullopt;
    return static_cast<int>(Int64Field(body, name));
}

bool QueryFlag(const httplib::Request& req, const char* name, bool fallback) {
    if (!req.has_param(name)) return fallback;
    const auto v = req.get_param_value(name);
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    Refuse(kInvalidArgument, std::string("Invalid value for ") + name + ".");
}

bool IsJsonObjectText(const std::string& text) {
    const auto parsed = json::parse(text, nullptr, false);
    return !parsed.is_discarded() && parsed.is_object();
}

void ValidateDeviceId(const std::string& id) {
    if (id.size() < 10 || id.size() > 128) {
        Refuse(kInvalidArgument, "Device ID invalid, must be 10-128 bytes.");
    }
}

const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL DEFAULT '',
  google_id TEXT UNIQUE, apple_id TEXT UNIQUE, facebook_id TEXT UNIQUE,
  create_time INTEGER NOT NULL, update_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, user_id TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS devices_by_user ON devices (user_id);
CREATE TABLE IF NOT EXISTS objects (
  collection TEXT NOT NULL, key TEXT NOT NULL, user_id TEXT NOT NULL, value TEXT NOT NULL,
  version TEXT NOT NULL, read INTEGER NOT NULL, write INTEGER NOT NULL,
  create_time INTEGER NOT NULL, update_time INTEGER NOT NULL,
  PRIMARY KEY (collection, key, user_id));
CREATE TABLE IF NOT EXISTS records (
  leaderboard_id TEXT NOT NULL, owner_id TEXT NOT NULL, score INTEGER NOT NULL,
  subscore INTEGER NOT NULL, num_score INTEGER NOT NULL, metadata TEXT NOT NULL,
  create_time INTEGER NOT NULL, update_time INTEGER NOT NULL,
  PRIMARY KEY (leaderboard_id, owner_id));
CREATE TABLE IF NOT EXISTS revoked_tokens (tid TEXT PRIMARY KEY, expiry INTEGER NOT NULL);
)sql";

}  // namespace

std::int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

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

void GameServer::Impl::OpenDatabase() {
    db = std::make_unique<Database>(settings.database);
    db->Exec(kSchema);
    authKey = MetaKey("auth_key");
    refreshKey = MetaKey("refresh_key");
}

// Signing keys live in the database, so a restart on the same file keeps sessions valid.
std::string GameServer::Impl::MetaKey(const std::string& name) {
    auto read = db->Prepare("SELECT value FROM meta WHERE name = ?");
    read.Bind(1, name);
    if (read.Step()) return read.Text(0);
    const std::string key = RandomHex(32);
    db->Prepare("INSERT INTO meta (name, value) VALUES (?, ?)").Bind(1, name).Bind(2, key).Run();
    return key;
}

void GameServer::Impl::RequireServerKey(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Basic ", 0) != 0) Refuse(kUnauthenticated, "Server key required");
    auto decoded = base64::Decode(header.substr(6));
    const std::string pair = decoded ? std::string(decoded->begin(), decoded->end()) : "";
    const auto colon = pair.find(':');
    if (colon == std::string::npos || pair.substr(0, colon) != settings.serverKey) {
        Refuse(kUnauthenticated, "Server key invalid");
    }
}

GameServer::Impl::Caller GameServer::Impl::RequireSession(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) != 0) Refuse(kUnauthenticated, "Auth token required");
    auto claims = VerifyToken(header.substr(7), authKey);
    if (!claims || claims->exp <= clock() || Revoked(claims->tid)) {
        Refuse(kUnauthenticated, "Auth token invalid");
    }
    auto user = db->Prepare("SELECT 1 FROM users WHERE id = ?");
    if (!user.Bind(1, claims->uid).Step()) Refuse(kUnauthenticated, "Auth token invalid");
    return Caller{*claims};
}

bool GameServer::Impl::Revoked(const std::string& tid) {
    return db->Prepare("SELECT 1 FROM revoked_tokens WHERE tid = ?").Bind(1, tid).Step();
}

void GameServer::Impl::Revoke(const std::string& tid, std::int64_t expiry) {
    // Ids whose tokens have all expired can go: an expired token is refused anyway.
    db->Prepare("DELETE FROM revoked_tokens WHERE expiry < ?").Bind(1, clock()).Run();
    db->Prepare(
          "INSERT INTO revoked_tokens (tid, expiry) VALUES (?, ?) "
          "ON CONFLICT (tid) DO UPDATE SET expiry = MAX(expiry, excluded.expiry)")
        .Bind(1, tid)
        .Bind(2, expiry)
        .Run();
}

json GameServer::Impl::IssueSession(const std::string& userId, bool created, const json& vars) {
    auto user = db->Prepare("SELECT username FROM users WHERE id = ?");
    if (!user.Bind(1, userId).Step()) Refuse(kNotFound, "User account not found.");
    const std::int64_t now = clock();
    TokenClaims claims;
    claims.tid = Guid::NewGuid().ToString();
    claims.uid = userId;
    claims.usn = user.Text(0);
    claims.iat = now;
    claims.vrs = vars.is_object() ? vars : json::object();
    TokenClaims refresh = claims;
    claims.exp = now + settings.authTokenSeconds;
    refresh.exp = now + settings.refreshTokenSeconds;
    return {{"created", created},
            {"token", SignToken(claims, authKey)},
            {"refresh_token", SignToken(refresh, refreshKey)}};
}

std::optional<std::string> GameServer::Impl::OwnerOf(Provider p, const std::string& subject) {
    auto q =
        p == Provider::Device
            ? db->Prepare("SELECT user_id FROM devices WHERE id = ?")
            : db->Prepare(std::string("SELECT id FROM users WHERE ") + ProviderColumn(p) + " = ?");
    if (q.Bind(1, subject).Step()) return q.Text(0);
    return std::nullopt;
}

std::string GameServer::Impl::CreateUser(const std::string& username) {
    const std::int64_t now = clock();
    const std::string id = Guid::NewGuid().ToString();
    std::string name = username;
    if (!name.empty()) {
        if (db->Prepare("SELECT 1 FROM users WHERE username = ?").Bind(1, name).Step()) {
            Refuse(kAlreadyExists, "Username is already in use.");
        }
    } else {
        do {
            name = RandomUsername();
        } while (db->Prepare("SELECT 1 FROM users WHERE username = ?").Bind(1, name).Step());
    }
    db->Prepare("INSERT INTO users (id, username, create_time, update_time) VALUES (?, ?, ?, ?)")
        .Bind(1, id)
        .Bind(2, name)
        .Bind(3, now)
        .Bind(4, now)
        .Run();
    return id;
}

void GameServer::Impl::LinkTo(const std::string& userId, Provider p, const std::string& subject) {
    if (p == Provider::Device) {
        db->Prepare("INSERT INTO devices (id, user_id) VALUES (?, ?)")
            .Bind(1, subject)
            .Bind(2, userId)
            .Run();
    } else {
        db->Prepare(std::string("UPDATE users SET ") + ProviderColumn(p) + " = ? WHERE id = ?")
            .Bind(1, subject)
            .Bind(2, userId)
            .Run();
    }
    Touch(userId);
}

void GameServer::Impl::Touch(const std::string& userId) {
    db->Prepare("UPDATE users SET update_time = ? WHERE id = ?")
        .Bind(1, clock())
        .Bind(2, userId)
        .Run();
}

json GameServer::Impl::AuthenticateDevice(const httplib::Request& req, const json& body) {
    RequireServerKey(req);
    const std::string id = StringField(body, "id");
    if (id.empty()) Refuse(kInvalidArgument, "Device ID is required.");
    ValidateDeviceId(id);
    const bool create = QueryFlag(req, "create", true);
    if (auto owner = OwnerOf(Provider::Device, id)) {
        return IssueSession(*owner, false, body.value("vars", json::object()));
    }
    if (!create) Refuse(kNotFound, "User account not found.");
    const std::string user = CreateUser(req.get_param_value("username"));
    LinkTo(user, Provider::Device, id);
    return IssueSession(user, true, body.value("vars", json::object()));
}

json GameServer::Impl::AuthenticateProvider(Provider p, const httplib::Request& req,
                                            const json& body) {
    RequireServerKey(req);
    const std::string token = StringField(body, "token");
    const std::string name = ProviderName(p);
    if (token.empty()) Refuse(kInvalidArgument, name + " token is required.");
    const auto subject = SubjectOfProviderToken(p, token);
    if (!subject) Refuse(kUnauthenticated, "Could not authenticate " + name + " profile.");
    const bool create = QueryFlag(req, "create", true);
    QueryFlag(req, "sync", false);  // friends are not kept here
    if (auto owner = OwnerOf(p, *subject)) {
        return IssueSession(*owner, false, body.value("vars", json::object()));
    }
    if (!create) Refuse(kNotFound, "User account not found.");
    const std::string user = CreateUser(req.get_param_value("username"));
    LinkTo(user, p, *subject);
    return IssueSession(user, true, body.value("vars", json::object()));
}

json GameServer::Impl::Link(Provider p, const httplib::Request& req, const json& body) {
    const Caller caller = RequireSession(req);
    std::string subject;
    if (p == Provider::Device) {
        subject = StringField(body, "id");
        if (subject.empty()) Refuse(kInvalidArgument, "Device ID is required.");
        ValidateDeviceId(subject);
    } else {
        const std::string token = StringField(body, "token");
        const std::string name = ProviderName(p);
        if (token.empty()) Refuse(kInvalidArgument, name + " token is required.");
        auto parsed = SubjectOfProviderToken(p, token);
        if (!parsed) Refuse(kUnauthenticated, "Could not authenticate " + name + " profile.");
        subject = *parsed;
    }
    const auto owner = OwnerOf(p, subject);
    if (owner && *owner == caller.claims.uid) return json::object();
    if (owner) {
        Refuse(kAlreadyExists, p == Provider::Device
                                   ? "Device ID already in use."
                                   : std::string(ProviderName(p)) + " ID is already in use.");
    }
    LinkTo(caller.claims.uid, p, subject);
    return json::object();
}

json GameServer::Impl::UnlinkDevice(const httplib::Request& req, const json& body) {
    const Caller caller = RequireSession(req);
    const std::string id = StringField(body, "id");
    if (id.empty()) Refuse(kInvalidArgument, "Device ID is required.");
    ValidateDeviceId(id);
    const std::string& uid = caller.claims.uid;
    auto count = db->Prepare(
        "SELECT (SELECT COUNT(*) FROM devices WHERE user_id = ?1) + "
        "(google_id IS NOT NULL) + (apple_id IS NOT NULL) + (facebook_id IS NOT NULL) "
        "FROM users WHERE id = ?1");
    const std::int64_t links = count.Bind(1, uid).Step() ? count.Int(0) : 0;
    const auto owner = OwnerOf(Provider::Device, id);
    if (!owner || *owner != uid || links <= 1) {
        Refuse(kPermissionDenied,
               "Cannot unlink last account identifier. Check profile exists and is not last "
               "link.");
    }
    db->Prepare("DELETE FROM devices WHERE id = ?").Bind(1, id).Run();
    Touch(uid);
    return json::object();
}

json GameServer::Impl::Refresh(const httplib::Request& req, const json& body) {
    RequireServerKey(req);
    const std::string token = StringField(body, "token");
    if (token.empty()) Refuse(kInvalidArgument, "Refresh token is required.");
    auto claims = VerifyToken(token, refreshKey);
    if (!claims || claims->exp <= clock() || Revoked(claims->tid) ||
        !db->Prepare("SELECT 1 FROM users WHERE id = ?").Bind(1, claims->uid).Step()) {
        Refuse(kUnauthenticated, "Refresh token invalid or expired.");
    }
    const json vars = body.contains("vars") && body["vars"].is_object() && !body["vars"].empty()
                          ? body["vars"]
                          : claims->vrs;
    return IssueSession(claims->uid, false, vars);
}

json GameServer::Impl::Logout(const httplib::Request& req, const json& body) {
    const Caller caller = RequireSession(req);
    Revoke(caller.claims.tid, caller.claims.iat + settings.refreshTokenSeconds);
    // The tokens named in the body end too, when they are this user's.
    const std::pair<const char*, const std::string*> named[] = {{"token", &authKey},
                                                                {"refresh_token", &refreshKey}};
    for (const auto& [field, key] : named) {
        auto claims = VerifyToken(StringField(body, field), *key);
        if (claims && claims->uid == caller.claims.uid) Revoke(claims->tid, claims->exp);
    }
    return json::object();
}

UserRow GameServer::Impl::ReadUser(Statement& row) {
    UserRow u;
    u.id = row.Text(0);
    u.username = row.Text(1);
    u.displayName = row.Text(2);
    u.googleId = row.OptionalText(3);
    u.appleId = row.OptionalText(4);
    u.facebookId = row.OptionalText(5);
    u.createTime = row.Int(6);
    u.updateTime = row.Int(7);
    auto devices = db->Prepare("SELECT id FROM devices WHERE user_id = ? ORDER BY id");
    devices.Bind(1, u.id);
    while (devices.Step()) u.deviceIds.push_back(devices.Text(0));
    return u;
}

std::vector<UserRow> GameServer::Impl::Users(const std::string& where, const std::string& arg) {
    auto q = db->Prepare(
        "SELECT id, username, display_name, google_id, apple_id, facebook_id, create_time, "
        "update_time FROM users " +
        where + " ORDER BY create_time, id");
    if (!arg.empty()) q.Bind(1, arg);
    std::vector<UserRow> out;
    while (q.Step()) out.push_back(ReadUser(q));
    return out;
}

json GameServer::Impl::GetAccount(const httplib::Request& req) {
    const Caller caller = RequireSession(req);
    const auto users = Users("WHERE id = ?", caller.claims.uid);
    if (users.empty()) Refuse(kNotFound, "User account not found.");
    const UserRow& u = users.front();
    json user = {{"id", u.id},
                 {"username", u.username},
                 {"create_time", Rfc3339(u.createTime)},
                 {"update_time", Rfc3339(u.updateTime)}};
    // Unset fields are left out, as the API's JSON leaves out empty values.
    if (!u.displayName.empty()) user["display_name"] = u.displayName;
    if (u.googleId) user["google_id"] = *u.googleId;
    if (u.appleId) user["apple_id"] = *u.appleId;
    if (u.facebookId) user["facebook_id"] = *u.facebookId;
    json devices = json::array();
    for (const auto& id : u.deviceIds) devices.push_back({{"id", id}});
    return {{"user", user}, {"devices", devices}};
}

json GameServer::Impl::DeleteAccount(const httplib::Request& req) {
    const Caller caller = RequireSession(req);
    const std::string& uid = caller.claims.uid;
    for (const char* sql :
         {"DELETE FROM devices WHERE user_id = ?", "DELETE FROM objects WHERE user_id = ?",
          "DELETE FROM records WHERE owner_id = ?", "DELETE FROM users WHERE id = ?"}) {
        db->Prepare(sql).Bind(1, uid).Run();
    }
    Revoke(caller.claims.tid, caller.claims.iat + settings.refreshTokenSeconds);
    return json::object();
}

json GameServer::Impl::WriteObjects(const httplib::Request& req, const json& body) {
    const Caller caller = RequireSession(req);
    const std::string& uid = caller.claims.uid;
    if (!body.contains("objects") || !body["objects"].is_array()) {
        Refuse(kInvalidArgument, "No objects were supplied.");
    }
    const std::int64_t now = clock();
    json acks = json::array();
    for (const auto& o : body["objects"]) {
        if (!o.is_object()) Refuse(kInvalidArgument, "Invalid object.");
        const std::string collection = StringField(o, "collection");
        const std::string key = StringField(o, "key");
        if (collection.empty() || key.empty()) {
            Refuse(kInvalidArgument, "Invalid collection or key value supplied. They must be set.");
        }
        const std::string value = StringField(o, "value");
        if (!IsJsonObjectText(value)) Refuse(kInvalidArgument, "Value must be a JSON object.");
        const int read = IntField(o, "permission_read").value_or(1);
        const int write = IntField(o, "permission_write").value_or(1);
        if (read < 0 || read > 2) {
            Refuse(kInvalidArgument,
                   "Invalid read permission supplied. It must be either 0, 1 or 2.");
        }
        if (write < 0 || write > 1) {
            Refuse(kInvalidArgument,
                   "Invalid write permission supplied. It must be either 0 or 1.");
        }
        const std::string version = StringField(o, "version");
        auto stored = db->Prepare(
            "SELECT version, create_time FROM objects WHERE collection = ? AND key = ? AND "
            "user_id = ?");
        const bool exists = stored.Bind(1, collection).Bind(2, key).Bind(3, uid).Step();
        if ((version == "*" && exists) ||
            (!version.empty() && version != "*" && (!exists || stored.Text(0) != version))) {
            Refuse(kInvalidArgument, "Storage write rejected - version check failed.");
        }
        const std::int64_t created = exists ? stored.Int(1) : now;
        const std::string newVersion = md5::Hex(value);
        db->Prepare(
              "INSERT INTO objects (collection, key, user_id, value, version, read, write, "
              "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
              "ON CONFLICT (collection, key, user_id) DO UPDATE SET value = excluded.value, "
              "version = excluded.version, read = excluded.read, write = excluded.write, "
              "update_time = excluded.update_time")
            .Bind(1, collection)
            .Bind(2, key)
            .Bind(3, uid)
            .Bind(4, value)
            .Bind(5, newVersion)
            .Bind(6, std::int64_t{read})
            .Bind(7, std::int64_t{write})
            .Bind(8, created)
            .Bind(9, now)
            .Run();
        acks.push_back({{"collection", collection},
                        {"key", key},
                        {"version", newVersion},
                        {"user_id", uid},
                        {"create_time", Rfc3339(created)},
                        {"update_time", Rfc3339(now)}});
    }
    return {{"acks", acks}};
}

json GameServer::Impl::ReadObjects(const httplib::Request& req, const json& body) {
    const Caller caller = RequireSession(req);
    json objects = json::array();
    if (!body.contains("object_ids") || !body["object_ids"].is_array()) {
        return {{"objects", objects}};
    }
    for (const auto& id : body["object_ids"]) {
        if (!id.is_object()) Refuse(kInvalidArgument, "Invalid object id.");
        std::string owner = StringField(id, "user_id");
        if (owner.empty()) owner = kNilUserId;
        auto row = db->Prepare(
            "SELECT value, version, read, write, create_time, update_time FROM objects WHERE "
            "collection = ? AND key = ? AND user_id = ?");
        if (!row.Bind(1, StringField(id, "collection"))
                 .Bind(2, StringField(id, "key"))
                 .Bind(3, owner)
                 .Step()) {
            continue;
        }
        const std::int64_t read = row.Int(2);
        // Owner-only (1) and private (0) objects are left out for anyone else.
        if (owner != caller.claims.uid && read != 2) continue;
        objects.push_back({{"collection", StringField(id, "collection")},
                           {"key", StringField(id, "key")},
                           {"user_id", owner},
                           {"value", row.Text(0)},
                           {"version", row.Text(1)},
                           {"permission_read", read},
                           {"permission_write", row.Int(3)},
                           {"create_time", Rfc3339(row.Int(4))},
                           {"update_time", Rfc3339(row.Int(5))}});
    }
    return {{"objects", objects}};
}

namespace {

ScoreOperator OperatorField(const json& body) {
    if (!body.contains("operator") || body["operator"].is_null()) return ScoreOperator::NoOverride;
    const auto& v = body["operator"];
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n >= 0 && n <= 4) return static_cast<ScoreOperator>(n);
    } else if (v.is_string()) {
        static const std::pair<const char*, ScoreOperator> names[] = {
            {"NO_OVERRIDE", ScoreOperator::NoOverride},
            {"BEST", ScoreOperator::Best},
            {"SET", ScoreOperator::Set},
            {"INCREMENT", ScoreOperator::Increment},
            {"DECREMENT", ScoreOperator::Decrement}};
        for (const auto& [name, op] : names) {
            if (v.get<std::string>() == name) return op;
        }
    }
    Refuse(kInvalidArgument, "Invalid operator.");
}

std::int64_t Fold(ScoreOperator op, std::int64_t old, std::int64_t value) {
    switch (op) {
        case ScoreOperator::Best:
            return std::max(old, value);
        case ScoreOperator::Increment:
            return old + value;
        case ScoreOperator::Decrement:
            return std::max<std::int64_t>(old - value, 0);
        case ScoreOperator::Set:
        case ScoreOperator::NoOverride:
            break;
    }
    return value;
}

}  // namespace

json GameServer::Impl::WriteRecord(const std::string& boardId, const httplib::Request& req,
                                   const json& body) {
    const Caller caller = RequireSession(req);
    const LeaderboardSettings* board = nullptr;
    for (const auto& b : settings.leaderboards) {
        if (b.id == boardId) board = &b;
    }
    if (board == nullptr) Refuse(kNotFound, "Leaderboard not found.");
    const std::int64_t score = Int64Field(body, "score");
    const std::int64_t subscore = Int64Field(body, "subscore");
    const std::string metadata = StringField(body, "metadata");
    if (!metadata.empty() && !IsJsonObjectText(metadata)) {
        Refuse(kInvalidArgument, "Metadata value must be JSON, if provided.");
    }
    ScoreOperator op = OperatorField(body);
    if (op == ScoreOperator::NoOverride) op = board->op;
    const std::string& uid = caller.claims.uid;
    const std::int64_t now = clock();
    auto stored = db->Prepare(
        "SELECT score, subscore, num_score, metadata, create_time FROM records WHERE "
        "leaderboard_id = ? AND owner_id = ?");
    const bool exists = stored.Bind(1, boardId).Bind(2, uid).Step();
    const std::int64_t newScore = exists ? Fold(op, stored.Int(0), score) : score;
    const std::int64_t newSubscore = exists ? Fold(op, stored.Int(1), subscore) : subscore;
    const std::int64_t numScore = exists ? stored.Int(2) + 1 : 1;
    const std::string newMetadata =
        !metadata.empty() ? metadata : (exists ? stored.Text(3) : std::string("{}"));
    const std::int64_t created = exists ? stored.Int(4) : now;
    db->Prepare(
          "INSERT INTO records (leaderboard_id, owner_id, score, subscore, num_score, metadata, "
          "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
          "ON CONFLICT (leaderboard_id, owner_id) DO UPDATE SET score = excluded.score, "
          "subscore = excluded.subscore, num_score = excluded.num_score, "
          "metadata = excluded.metadata, update_time = excluded.update_time")
        .Bind(1, boardId)
        .Bind(2, uid)
        .Bind(3, newScore)
        .Bind(4, newSubscore)
        .Bind(5, numScore)
        .Bind(6, newMetadata)
        .Bind(7, created)
        .Bind(8, now)
        .Run();
    return {{"leaderboard_id", boardId},
            {"owner_id", uid},
            {"username", caller.claims.usn},
            {"score", std::to_string(newScore)},
            {"subscore", std::to_string(newSubscore)},
            {"num_score", numScore},
            {"metadata", newMetadata},
            {"create_time", Rfc3339(created)},
            {"update_time", Rfc3339(now)}};
}

json GameServer::Impl::Dispatch(const httplib::Request& req, const json& body) {
    const std::string& m = req.method;
    const std::string& p = req.path;
    static const std::pair<const char*, Provider> providers[] = {{"device", Provider::Device},
                                                                 {"google", Provider::Google},
                                                                 {"apple", Provider::Apple},
                                                                 {"facebook", Provider::Facebook}};
    if (m == "GET" && p == "/healthcheck") return json::object();
    if (m == "POST") {
        for (const auto& [name, provider] : providers) {
            if (p == std::string("/v2/account/authenticate/") + name) {
                return provider == Provider::Device ? AuthenticateDevice(req, body)
                                                    : AuthenticateProvider(provider, req, body);
            }
            if (p == std::string("/v2/account/link/") + name) return Link(provider, req, body);
        }
        if (p == "/v2/account/unlink/device") return UnlinkDevice(req, body);
        if (p == "/v2/account/session/refresh") return Refresh(req, body);
        if (p == "/v2/session/logout") return Logout(req, body);
        if (p == "/v2/storage") return ReadObjects(req, body);
        const std::string board = "/v2/leaderboard/";
        if (p.rfind(board, 0) == 0 && p.size() > board.size() &&
            p.find('/', board.size()) == std::string::npos) {
            // The path arrives decoded already.
            return WriteRecord(p.substr(board.size()), req, body);
        }
    }
    if (m == "GET" && p == "/v2/account") return GetAccount(req);
    if (m == "DELETE" && p == "/v2/account") return DeleteAccount(req);
    if (m == "PUT" && p == "/v2/storage") return WriteObjects(req, body);
    Refuse(kNotFound, "Not Found");
}

void GameServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
    const auto start = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(requestedMutex);
        requested.push_back(req.method + " " + req.path);
    }
    int status = 200;
    json answer;
    std::string internal;
    {
        std::lock_guard lock(dbMutex);
        try {
            json body = json::object();
            if (!req.body.empty()) {
                body = json::parse(req.body, nullptr, false);
                if (body.is_discarded() || !body.is_object()) {
                    Refuse(kInvalidArgument, "Unable to parse request body.");
                }
            }
            db->Exec("BEGIN IMMEDIATE");
            try {
                answer = Dispatch(req, body);
                db->Exec("COMMIT");
            } catch (...) {
                db->Exec("ROLLBACK");
                throw;
            }
        } catch (const ApiError& e) {
            status = HttpStatusOf(e.code);
            answer = {{"code", e.code}, {"message", e.message}};
        } catch (const std::exception& e) {
            status = 500;
            internal = e.what();
            answer = {{"code", kInternal}, {"message", "Internal error."}};
        }
    }
    res.status = status;
    res.set_content(answer.dump(), "application/json");
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::lock_guard lock(logMutex);
    if (log) {
        log(req.method + " " + req.path + " " + std::to_string(status) + " " + std::to_string(ms) +
            " ms" + (internal.empty() ? "" : " (" + internal + ")"));
    }
}

GameServer::GameServer(GameServerSettings settings, ServerClock clock)
    : settings_(std::move(settings)),
      clock_(std::move(clock)),
      impl_(std::make_unique<Impl>(settings_, clock_)) {}

GameServer::~GameServer() {
    Stop();
}

Result<void> GameServer::Start() {
    if (impl_->http) return Fail("the game server is running already");
    if (!IsLoopbackAddress(settings_.address)) {
        return Fail("address " + settings_.address + " is not a loopback address");
    }
    try {
        impl_->OpenDatabase();
    } catch (const DatabaseError& e) {
        return Fail(e.what());
    }
    auto http = std::make_unique<httplib::Server>();
    // One request per connection, so Stop() never waits on an idle keep-alive.
    http->set_keep_alive_max_count(1);
    http->set_read_timeout(std::chrono::seconds(5));
    http->set_write_timeout(std::chrono::seconds(5));
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        impl_->Handle(req, res);
    };
    http->Get(".*", handler);
    http->Post(".*", handler);
    http->Put(".*", handler);
    http->Delete(".*", handler);
    const int wanted = port_ != 0 ? port_ : settings_.port;
    const int port = wanted == 0 ? http->bind_to_any_port(settings_.address)
                                 : (http->bind_to_port(settings_.address, wanted) ? wanted : -1);
    if (port <= 0) {
        impl_->db.reset();
        return Fail("cannot listen on " + settings_.address + ":" + std::to_string(wanted));
    }
    port_ = port;
    impl_->http = std::move(http);
    impl_->thread = std::thread([server = impl_->http.get()] { server->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so do not hand out a server before then.
    while (!impl_->http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {};
}

void GameServer::Stop() {
    if (!impl_->http) return;
    impl_->http->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->http.reset();
    std::lock_guard lock(impl_->dbMutex);
    impl_->db.reset();
}

Result<void> GameServer::Restart() {
    Stop();
    return Start();
}

std::string GameServer::BaseUrl() const {
    const bool v6 = settings_.address.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + settings_.address + "]" : settings_.address) + ":" +
           std::to_string(port_);
}

void GameServer::SetRequestLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(impl_->logMutex);
    impl_->log = std::move(log);
}

bool GameServer::SetDisplayName(const std::string& userId, const std::string& displayName) {
    std::lock_guard lock(impl_->dbMutex);
    if (!impl_->db) return false;
    impl_->db->Prepare("UPDATE users SET display_name = ?, update_time = ? WHERE id = ?")
        .Bind(1, displayName)
        .Bind(2, clock_())
        .Bind(3, userId)
        .Run();
    return impl_->db->Changes() == 1;
}

bool GameServer::LinkIdentity(const std::string& userId, Provider provider,
                              const std::string& subject) {
    std::lock_guard lock(impl_->dbMutex);
    if (!impl_->db || impl_->Users("WHERE id = ?", userId).empty()) return false;
    const auto owner = impl_->OwnerOf(provider, subject);
    if (owner) return *owner == userId;
    impl_->LinkTo(userId, provider, subject);
    return true;
}

std::vector<UserRow> GameServer::ListUsers() {
    std::lock_guard lock(impl_->dbMutex);
    return impl_->db ? impl_->Users("", "") : std::vector<UserRow>{};
}

std::vector<ObjectRow> GameServer::ListObjects() {
    std::lock_guard lock(impl_->dbMutex);
    std::vector<ObjectRow> out;
    if (!impl_->db) return out;
    auto q = impl_->db->Prepare(
        "SELECT collection, key, user_id, value, version, read, write FROM objects ORDER BY "
        "user_id, collection, key");
    while (q.Step()) {
        out.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4),
                       static_cast<int>(q.Int(5)), static_cast<int>(q.Int(6))});
    }
    return out;
}

std::vector<RecordRow> GameServer::ListRecords() {
    std::lock_guard lock(impl_->dbMutex);
    std::vector<RecordRow> out;
    if (!impl_->db) return out;
    auto q = impl_->db->Prepare(
        "SELECT leaderboard_id, owner_id, score, subscore, num_score, metadata FROM records "
        "ORDER BY leaderboard_id, owner_id");
    while (q.Step()) {
        out.push_back({q.Text(0), q.Text(1), q.Int(2), q.Int(3), q.Int(4), q.Text(5)});
    }
    return out;
}

std::vector<std::string> GameServer::RequestedPaths() const {
    std::lock_guard lock(impl_->requestedMutex);
    return impl_->requested;
}

Result<GameServerSettings> GameServerSettings::FromJson(const std::string& settingsText) {
    const json doc = json::parse(settingsText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail("settings are not a JSON object");
    GameServerSettings s;
    try {
        auto text = [&](const char* name, std::string& into) {
            if (doc.contains(name)) into = doc.at(name).get<std::string>();
        };
        auto number = [&](const char* name, auto& into) {
            if (doc.contains(name))
                into = doc.at(name).get<std::remove_reference_t<decltype(into)>>();
        };
        text("address", s.address);
        text("serverKey", s.serverKey);
        text("database", s.database);
        number("port", s.port);
        number("authTokenSeconds", s.authTokenSeconds);
        number("refreshTokenSeconds", s.refreshTokenSeconds);
        if (doc.contains("leaderboards")) {
            s.leaderboards.clear();
            for (const auto& b : doc.at("leaderboards")) {
                LeaderboardSettings board;
                board.id = b.at("id").get<std::string>();
                const std::string op = b.value("operator", "best");
                if (op == "best") {
                    board.op = ScoreOperator::Best;
                } else if (op == "set") {
                    board.op = ScoreOperator::Set;
                } else if (op == "incr") {
                    board.op = ScoreOperator::Increment;
                } else if (op == "decr") {
                    board.op = ScoreOperator::Decrement;
                } else {
                    return Fail("leaderboard " + board.id + ": unknown operator '" + op + "'");
                }
                if (board.id.empty()) return Fail("a leaderboard has an empty id");
                s.leaderboards.push_back(board);
            }
        }
    } catch (const json::exception& e) {
        return Fail(std::string("settings: ") + e.what());
    }
    if (!IsLoopbackAddress(s.address)) {
        return Fail("address '" + s.address +
                    "' is not a loopback address; this development server trusts any provider "
                    "token and must not face a network");
    }
    if (s.port < 0 || s.port > 65535) return Fail("port " + std::to_string(s.port) + " is invalid");
    if (s.serverKey.empty()) return Fail("serverKey is empty");
    if (s.authTokenSeconds <= 0 || s.refreshTokenSeconds <= 0) {
        return Fail("token lifetimes must be positive");
    }
    if (s.database.empty()) return Fail("database is empty");
    return s;
}

}  // namespace pev::game_server
