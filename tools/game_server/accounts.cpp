/*
 * Answers the sign-in, linking, session and account requests that Dispatch hands on, using the
 * users, devices and revoked_tokens tables. Sign-in and refresh check the server key; the other
 * requests check a session token and act for the user id in its claims. Failures leave through
 * Refuse, which throws, so code after a check can count on it having passed. Handle runs each
 * request inside one transaction under dbMutex, so a throw undoes earlier writes and a lookup
 * followed by an insert cannot interleave with another request.
 */
#include "platform/base/base64.h"
#include "platform/base/guid.h"
#include "server_impl.h"

// Sign-in, identities, sessions and the account.
namespace pev::game_server {

// Takes HTTP Basic credentials with the server key as the user name. Text after the first colon is
// ignored, so "key:" and "key:x" are equal here.
void GameServer::Impl::RequireServerKey(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Basic ", 0) != 0) Refuse(kUnauthenticated, "Server key required");
    auto decoded = base64::Decode(header.substr(6));
    // A failed decode becomes an empty string, which has no colon and so meets the same refusal as
    // a wrong key.
    const std::string pair = decoded ? std::string(decoded->begin(), decoded->end()) : "";
    const auto colon = pair.find(':');
    if (colon == std::string::npos || pair.substr(0, colon) != settings.serverKey) {
        Refuse(kUnauthenticated, "Server key invalid");
    }
}

// Returns the caller's claims once the token has verified with authKey, is unexpired and
// unrevoked, and its user still exists. The expiry second itself is already too late: exp 1000 is
// refused when the clock reads 1000.
GameServer::Impl::Caller GameServer::Impl::RequireSession(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) != 0) Refuse(kUnauthenticated, "Auth token required");
    auto claims = VerifyToken(header.substr(7), authKey);
    if (!claims || claims->exp <= clock() || Revoked(claims->tid)) {
        Refuse(kUnauthenticated, "Auth token invalid");
    }
    // Tokens can outlive their account. DeleteAccount revokes just the calling session's id, so
    // this lookup is what ends the user's other sessions.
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
    // The same id can be revoked twice with different expiries, as Logout does. MAX keeps the
    // later one: 5000 followed by 2000 stays 5000, so the row is not purged while a longer-lived
    // token still carries the id.
    db->Prepare(
          "INSERT INTO revoked_tokens (tid, expiry) VALUES (?, ?) "
          "ON CONFLICT (tid) DO UPDATE SET expiry = MAX(expiry, excluded.expiry)")
        .Bind(1, tid)
        .Bind(2, expiry)
        .Run();
}

// Issues an auth token and a refresh token that share one tid and iat, so a single revoked id ends
// both.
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
    // Copied before exp is set, so the pair differs just in expiry and signing key.
    TokenClaims refresh = claims;
    claims.exp = now + settings.authTokenSeconds;
    refresh.exp = now + settings.refreshTokenSeconds;
    return {{"created", created},
            {"token", SignToken(claims, authKey)},
            {"refresh_token", SignToken(refresh, refreshKey)}};
}

// Finds the user holding an identity, or nullopt. The column name comes from the fixed list in
// ProviderColumn, while the subject is bound as a parameter.
std::optional<std::string> GameServer::Impl::OwnerOf(Provider p, const std::string& subject) {
    auto q =
        p == Provider::Device
            ? db->Prepare("SELECT user_id FROM devices WHERE id = ?")
            : db->Prepare(std::string("SELECT id FROM users WHERE ") + ProviderColumn(p) + " = ?");
    if (q.Bind(1, subject).Step()) return q.Text(0);
    return std::nullopt;
}

// Inserts a user and returns the new id. The user has no identity yet; the sign-in methods call
// LinkTo right after, in the same transaction.
std::string GameServer::Impl::CreateUser(const std::string& username) {
    const std::int64_t now = clock();
    const std::string id = Guid::NewGuid().ToString();
    std::string name = username;
    if (!name.empty()) {
        // Looking first lets a taken name be answered with kAlreadyExists instead of running into
        // the UNIQUE constraint on username.
        if (db->Prepare("SELECT 1 FROM users WHERE username = ?").Bind(1, name).Step()) {
            Refuse(kAlreadyExists, "Username is already in use.");
        }
    } else {
        // Without a requested name, draws random ones until one is free.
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

// Stores the identity without looking for a present owner, so callers check OwnerOf first. Devices
// are rows and a user can have several; another provider has one column per user, so a new subject
// replaces the old one.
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

// Signs in the device's owner, or creates an account for an unknown device unless create is false.
json GameServer::Impl::AuthenticateDevice(const httplib::Request& req, const json& body) {
    RequireServerKey(req);
    const std::string id = StringField(body, "id");
    if (id.empty()) Refuse(kInvalidArgument, "Device ID is required.");
    ValidateDeviceId(id);
    // Read before the owner lookup, so a malformed flag is refused even when the account exists.
    const bool create = QueryFlag(req, "create", true);
    // For a known device neither create nor the username parameter has an effect.
    if (auto owner = OwnerOf(Provider::Device, id)) {
        return IssueSession(*owner, false, body.value("vars", json::object()));
    }
    if (!create) Refuse(kNotFound, "User account not found.");
    const std::string user = CreateUser(req.get_param_value("username"));
    LinkTo(user, Provider::Device, id);
    return IssueSession(user, true, body.value("vars", json::object()));
}

// Follows the same path as AuthenticateDevice, but the identity is taken from the token. The vars
// go along because Apple tokens are checked against the nonce in them.
json GameServer::Impl::AuthenticateProvider(Provider p, const httplib::Request& req,
                                            const json& body) {
    RequireServerKey(req);
    const std::string token = StringField(body, "token");
    const std::string name = ProviderName(p);
    if (token.empty()) Refuse(kInvalidArgument, name + " token is required.");
    const auto subject = SubjectOfProviderToken(p, token, body.value("vars", json::object()));
    if (!subject) Refuse(kUnauthenticated, "Could not authenticate " + name + " profile.");
    const bool create = QueryFlag(req, "create", true);
    // The result is dropped, yet the call still refuses a malformed value.
    QueryFlag(req, "sync", false);  // friends are not kept here
    if (auto owner = OwnerOf(p, *subject)) {
        return IssueSession(*owner, false, body.value("vars", json::object()));
    }
    if (!create) Refuse(kNotFound, "User account not found.");
    const std::string user = CreateUser(req.get_param_value("username"));
    LinkTo(user, p, *subject);
    return IssueSession(user, true, body.value("vars", json::object()));
}

// Adds an identity to the signed-in user. An identity held by someone else is refused, not moved.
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
        auto parsed = SubjectOfProviderToken(p, token, body.value("vars", json::object()));
        if (!parsed) Refuse(kUnauthenticated, "Could not authenticate " + name + " profile.");
        subject = *parsed;
    }
    const auto owner = OwnerOf(p, subject);
    // Linking one's own identity again succeeds without a write, so update_time stays as it was.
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
    // Counts all identities of the user: two devices plus Google give 2 + 1 + 0 + 0 = 3. Both uses
    // of ?1 take the one bound value.
    auto count = db->Prepare(
        "SELECT (SELECT COUNT(*) FROM devices WHERE user_id = ?1) + "
        "(google_id IS NOT NULL) + (apple_id IS NOT NULL) + (facebook_id IS NOT NULL) "
        "FROM users WHERE id = ?1");
    const std::int64_t links = count.Bind(1, uid).Step() ? count.Int(0) : 0;
    const auto owner = OwnerOf(Provider::Device, id);
    // An unknown device, another user's device and the last identity share one answer. At least
    // two links are needed, so one way to sign in remains.
    if (!owner || *owner != uid || links <= 1) {
        Refuse(kPermissionDenied,
               "Cannot unlink last account identifier. Check profile exists and is not last "
               "link.");
    }
    db->Prepare("DELETE FROM devices WHERE id = ?").Bind(1, id).Run();
    Touch(uid);
    return json::object();
}

// Trades a valid refresh token for a new pair with a new tid. The user is looked up again because
// the account may be gone.
json GameServer::Impl::Refresh(const httplib::Request& req, const json& body) {
    RequireServerKey(req);
    const std::string token = StringField(body, "token");
    if (token.empty()) Refuse(kInvalidArgument, "Refresh token is required.");
    auto claims = VerifyToken(token, refreshKey);
    if (!claims || claims->exp <= clock() || Revoked(claims->tid) ||
        !db->Prepare("SELECT 1 FROM users WHERE id = ?").Bind(1, claims->uid).Step()) {
        Refuse(kUnauthenticated, "Refresh token invalid or expired.");
    }
    // Only a non-empty object in the body replaces the vars; otherwise those in the refresh token
    // carry over to the new session.
    const json vars = body.contains("vars") && body["vars"].is_object() && !body["vars"].empty()
                          ? body["vars"]
                          : claims->vrs;
    return IssueSession(claims->uid, false, vars);
}

json GameServer::Impl::Logout(const httplib::Request& req, const json& body) {
    const Caller caller = RequireSession(req);
    // The refresh token of this session has the same tid and iat, so iat plus the refresh lifetime
    // covers both. With iat 1000 and 3600 seconds, the id is held until 4600.
    Revoke(caller.claims.tid, caller.claims.iat + settings.refreshTokenSeconds);
    // The tokens named in the body end too, when they are this user's.
    const std::pair<const char*, const std::string*> named[] = {{"token", &authKey},
                                                                {"refresh_token", &refreshKey}};
    // Each field is verified with its own key. Tokens that fail or belong to another user are
    // skipped without an error, but a field that is not a string throws, which rolls back the
    // revocation above too.
    for (const auto& [field, key] : named) {
        auto claims = VerifyToken(StringField(body, field), *key);
        if (claims && claims->uid == caller.claims.uid) Revoke(claims->tid, claims->exp);
    }
    return json::object();
}

// Reads columns by position, so the order must match the SELECT in Users.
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

// The where text is spliced into the SQL, so pass fixed text with at most one placeholder and its
// value in arg. An empty arg is not bound, which suits an empty where.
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

// No table cascades, so each is emptied by its own statement; all of them take the user id as
// their one parameter.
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

}  // namespace pev::game_server
