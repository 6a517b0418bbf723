/*
 * Runs the development game server: it opens the database, listens on a loopback address and turns
 * each HTTP request into a JSON answer. Start prepares the database before it binds the port and
 * launches the listening thread. Each request then goes through Handle, which opens a transaction
 * and lets Dispatch pick the handler by method and path. A handler returns its answer or throws
 * ApiError through Refuse, and Handle turns that into a status and an error body. Requests and the
 * inspection methods share the database under dbMutex, and the inspection methods find it null
 * once Stop has run.
 */
#include "game_server.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <arpa/inet.h>

#include <chrono>
#include <ctime>

#include "server_impl.h"

namespace pev::game_server {

// Maps API error codes to HTTP statuses; a code without a case, kInternal included, becomes 500.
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

// Throws, so callers need no return after it. Handle catches the ApiError after rolling back the
// transaction.
[[noreturn]] void Refuse(int code, std::string message) {
    throw ApiError{code, std::move(message)};
}

// Used in messages and, in lower case, as the token prefix in SubjectOfProviderToken, so changing
// a name changes which tokens are accepted.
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

// Gives the users column that holds a provider's subject. Devices live in their own table and get
// an empty string, so callers must branch on Provider::Device before building SQL.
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
namespace {

// Returns 64 lower-case hex digits; the nonce check relies on the lower case.
std::string Sha256HexOfText(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw DatabaseError("SHA-256 failed");
    }
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // The high four bits come first: byte 0xaf becomes "af".
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

}  // namespace

// Returns the subject named by a token, or nullopt when it does not fit: for Google, "google:42"
// gives "42". Apple tokens have the form "apple:<subject>:<hash>", where the hash is the SHA-256
// hex of vars["nonce"].
std::optional<std::string> SubjectOfProviderToken(Provider p, const std::string& token,
                                                  const json& vars) {
    std::string prefix = ProviderName(p);
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    prefix += ":";
    // The <= also rejects a bare "google:", whose subject would be empty.
    if (token.size() <= prefix.size() || token.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    std::string subject = token.substr(prefix.size());
    if (p != Provider::Apple) return subject;
    // Every sign-in of this form carries a nonce: the token holds its hash, the request the raw
    // value.
    const auto colon = subject.rfind(':');
    // The split is at the last colon, so an Apple subject may itself contain colons. Neither side
    // may be empty.
    if (colon == std::string::npos || colon == 0 || colon + 1 == subject.size()) {
        return std::nullopt;
    }
    std::string hash = subject.substr(colon + 1);
    // The computed hash is lower case, so lowering this one accepts upper-case hex as well.
    for (char& c : hash) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    subject.resize(colon);
    const auto nonce = vars.is_object() ? vars.find("nonce") : vars.end();
    // The tests run left to right: the nonce is read only after vars is known to be an object that
    // holds it as a string.
    if (!vars.is_object() || nonce == vars.end() || !nonce->is_string() ||
        Sha256HexOfText(nonce->get<std::string>()) != hash) {
        return std::nullopt;
    }
    return subject;
}

// Formats in UTC with whole seconds: 0 gives "1970-01-01T00:00:00Z".
std::string Rfc3339(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Gives two hex digits per random byte, so 32 bytes make a 64-character string.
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

// Makes a name of ten letters, each picked by a random byte modulo 52: byte 53 gives index 1, "b".
// Names may repeat, so CreateUser checks that the name is free.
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
    // Absent and null both read as 0. A caller that must tell them from a sent 0 has to check
    // first, as IntField does.
    if (!body.contains(name) || body[name].is_null()) return 0;
    const auto& v = body[name];
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::size_t used = 0;
        try {
            const auto n = std::stoll(s, &used);
            // The whole string must be used: "12abc" stops after 2 of 5 characters and is refused
            // below. Text without digits or beyond 64 bits makes stoll throw, and the empty catch
            // leads to the same refusal.
            if (used == s.size()) return n;
        } catch (const std::exception&) {
        }
    }
    Refuse(kInvalidArgument, std::string("Invalid value for ") + name + ".");
}

// Absent and null give an empty string, so callers that require the field test for empty
// themselves. Any other type is refused.
std::string StringField(const json& body, const char* name) {
    if (!body.contains(name) || body[name].is_null()) return {};
    if (!body[name].is_string()) Refuse(kInvalidArgument, std::string("Invalid ") + name + ".");
    return body[name].get<std::string>();
}

// Keeps a missing or null field apart from a sent 0, which Int64Field alone would merge.
std::optional<int> IntField(const json& body, const char* name) {
    if (!body.contains(name) || body[name].is_null()) return std::nullopt;
    return static_cast<int>(Int64Field(body, name));
}

// The fallback applies only when the parameter is absent. Just "true", "1", "false" and "0" are
// understood, so "True" or an empty value is refused.
bool QueryFlag(const httplib::Request& req, const char* name, bool fallback) {
    if (!req.has_param(name)) return fallback;
    const auto v = req.get_param_value(name);
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    Refuse(kInvalidArgument, std::string("Invalid value for ") + name + ".");
}

bool IsJsonObjectText(const std::string& text) {
    // The last argument turns off exceptions, so malformed text comes back as a discarded value.
    const auto parsed = json::parse(text, nullptr, false);
    return !parsed.is_discarded() && parsed.is_object();
}

// Both limits are inclusive and count bytes, not characters.
void ValidateDeviceId(const std::string& id) {
    if (id.size() < 10 || id.size() > 128) {
        Refuse(kInvalidArgument, "Device ID invalid, must be 10-128 bytes.");
    }
}

namespace {

// Runs at every start, so each statement must leave an existing file as it is. The provider ids
// are UNIQUE but may be NULL: many users can lack one, while a subject belongs to one user at
// most. There are no foreign keys, so deleting a user must clear the other tables explicitly.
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

void GameServer::Impl::OpenDatabase() {
    db = std::make_unique<Database>(settings.database);
    // The schema comes before the keys, because MetaKey reads and writes the meta table.
    db->Exec(kSchema);
    authKey = MetaKey("auth_key");
    refreshKey = MetaKey("refresh_key");
}

// Signing keys live in the database, so a restart on the same file keeps sessions valid.
std::string GameServer::Impl::MetaKey(const std::string& name) {
    auto read = db->Prepare("SELECT value FROM meta WHERE name = ?");
    read.Bind(1, name);
    if (read.Step()) return read.Text(0);
    // Reached on the first start with this database. The key is stored before it is returned, so
    // the next start reads the same one.
    const std::string key = RandomHex(32);
    db->Prepare("INSERT INTO meta (name, value) VALUES (?, ?)").Bind(1, name).Bind(2, key).Run();
    return key;
}

// Chooses the handler by method and full path. Credentials are left to the handlers, and the
// health check asks for none. What matches nothing ends in a 404 with the API's error body.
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
        // For storage the method decides the direction: POST reads objects and PUT, further down,
        // writes them.
        if (p == "/v2/storage") return ReadObjects(req, body);
        const std::string board = "/v2/leaderboard/";
        // Exactly one non-empty segment must follow: "/v2/leaderboard/weekly" writes to "weekly",
        // while "/v2/leaderboard/" and "/v2/leaderboard/a/b" fall through to Not Found.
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

// Turns one request into one response. The inner try owns the transaction, the outer one turns
// exceptions into answers.
void GameServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
    const auto start = std::chrono::steady_clock::now();
    {
        // Recorded before anything is checked, so refused requests appear in RequestedPaths too.
        std::lock_guard lock(requestedMutex);
        requested.push_back(req.method + " " + req.path);
    }
    int status = 200;
    json answer;
    std::string internal;
    {
        // Held through parsing, the handler and the commit, so requests run one at a time even
        // when the HTTP library serves them on several threads.
        std::lock_guard lock(dbMutex);
        try {
            json body = json::object();
            if (!req.body.empty()) {
                body = json::parse(req.body, nullptr, false);
                // Refused before BEGIN, so there is no transaction to roll back yet. An empty body
                // never gets here and counts as an empty object.
                if (body.is_discarded() || !body.is_object()) {
                    Refuse(kInvalidArgument, "Unable to parse request body.");
                }
            }
            // IMMEDIATE takes the write lock at the start rather than at the first write.
            db->Exec("BEGIN IMMEDIATE");
            try {
                answer = Dispatch(req, body);
                // Inside the try, so a COMMIT that throws is rolled back as well.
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
            // The detail goes to the request log; the client sees just "Internal error."
            internal = e.what();
            answer = {{"code", kInternal}, {"message", "Internal error."}};
        }
    }
    res.status = status;
    res.set_content(answer.dump(), "application/json");
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // Taken after dbMutex is released, so a slow log callback does not hold the database.
    std::lock_guard lock(logMutex);
    if (log) {
        log(req.method + " " + req.path + " " + std::to_string(status) + " " + std::to_string(ms) +
            " ms" + (internal.empty() ? "" : " (" + internal + ")"));
    }
}

// The parameters have been moved from by the time Impl is built, so it gets the members. That
// needs settings_ and clock_ to be declared before impl_.
GameServer::GameServer(GameServerSettings settings, ServerClock clock)
    : settings_(std::move(settings)),
      clock_(std::move(clock)),
      impl_(std::make_unique<Impl>(settings_, clock_)) {}

// The listening thread must be joined before its std::thread is destroyed, or the program would
// terminate.
GameServer::~GameServer() {
    Stop();
}

// Returns once the server accepts connections, or fails with no server running.
Result<void> GameServer::Start() {
    // A set http pointer marks the server as running; Stop clears it.
    if (impl_->http) return Fail("the game server is running already");
    // Checked here as well as in FromJson, because settings can also be filled in directly.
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
    // One handler takes every path, so unknown ones get their 404 from Dispatch in the API's JSON
    // form.
    http->Get(".*", handler);
    http->Post(".*", handler);
    http->Put(".*", handler);
    http->Delete(".*", handler);
    // A port from an earlier start wins over the setting. If the setting is 0 and the system
    // picked 43127, a restart asks for 43127 again and clients keep their base URL.
    const int wanted = port_ != 0 ? port_ : settings_.port;
    const int port = wanted == 0 ? http->bind_to_any_port(settings_.address)
                                 : (http->bind_to_port(settings_.address, wanted) ? wanted : -1);
    if (port <= 0) {
        // http is not set yet, so Stop would return early; the database opened above has to be
        // closed here.
        impl_->db.reset();
        return Fail("cannot listen on " + settings_.address + ":" + std::to_string(wanted));
    }
    port_ = port;
    impl_->http = std::move(http);
    // The thread holds a plain pointer, so Stop must join it before it resets http. Binding
    // already happened, which is why a busy port can be reported by Start.
    impl_->thread = std::thread([server = impl_->http.get()] { server->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so do not hand out a server before then.
    while (!impl_->http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {};
}

// Does nothing when not running, so it can be called repeatedly. The order matters: stop
// accepting, join the thread, free the server, and only then close the database the handlers use.
void GameServer::Stop() {
    if (!impl_->http) return;
    impl_->http->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->http.reset();
    // Other threads may be inside an inspection method, so the database is closed under their
    // lock.
    std::lock_guard lock(impl_->dbMutex);
    impl_->db.reset();
}

// Keeps the port and, with a database file, the signing keys, so earlier tokens still verify.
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
    // Handle calls the callback with this mutex held, so a replacement waits until a running call
    // has ended.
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
    // No changed row means the user id is unknown.
    return impl_->db->Changes() == 1;
}

// Links an identity without a request or a token. True also when this user holds it already; false
// when the server is stopped, the user is unknown or someone else holds it.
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
        // The values fill ObjectRow in order, so the SELECT and the fields must stay in step.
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

// Returns a copy made under the lock, with entries such as "GET /healthcheck" in the order they
// were recorded.
std::vector<std::string> GameServer::RequestedPaths() const {
    std::lock_guard lock(impl_->requestedMutex);
    return impl_->requested;
}

// Reads settings from JSON text and checks them. Fields left out keep the defaults of
// GameServerSettings, and the checks at the end cover those as well.
Result<GameServerSettings> GameServerSettings::FromJson(const std::string& settingsText) {
    const json doc = json::parse(settingsText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail("settings are not a JSON object");
    GameServerSettings s;
    try {
        auto text = [&](const char* name, std::string& into) {
            if (doc.contains(name)) into = doc.at(name).get<std::string>();
        };
        // Reads the value as the type of the target, so one lambda serves fields of different
        // number types.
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
            // A given list replaces the default boards instead of adding to them; an empty list
            // leaves none.
            s.leaderboards.clear();
            for (const auto& b : doc.at("leaderboards")) {
                LeaderboardSettings board;
                board.id = b.at("id").get<std::string>();
                // The operator may be left out and is then "best", while a missing id makes at()
                // throw.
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
        // Values of the wrong type and missing ids throw from the JSON library and are reported
        // here as a failed Result.
        return Fail(std::string("settings: ") + e.what());
    }
    if (!IsLoopbackAddress(s.address)) {
        return Fail("address '" + s.address +
                    "' is not a loopback address; this development server trusts any provider "
                    "token and must not face a network");
    }
    // Port 0 is allowed: Start then lets the system pick a free one.
    if (s.port < 0 || s.port > 65535) return Fail("port " + std::to_string(s.port) + " is invalid");
    if (s.serverKey.empty()) return Fail("serverKey is empty");
    if (s.authTokenSeconds <= 0 || s.refreshTokenSeconds <= 0) {
        return Fail("token lifetimes must be positive");
    }
    if (s.database.empty()) return Fail("database is empty");
    return s;
}

}  // namespace pev::game_server
