/*
 * Turns the game's operations into JSON requests to the server's REST paths and maps the answers
 * into the API types. An operation builds a path, query and body and hands them to Call, which
 * adds the credentials, sends, logs, and returns a JSON object or throws. Sign-ins pass through
 * Authenticate, which makes a Session from the returned tokens. A session is checked against this
 * client's issuer before its token is used, and one near its expiry is refreshed in place first,
 * so all holders of the shared pointer see the new tokens.
 */
#include "platform/server/http_client.h"

#include <arpa/inet.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
#include "platform/base/device_clock.h"
#include "platform/engine/debug.h"
#include "platform/server/errors.h"

namespace pev::server {

using nlohmann::json;

namespace {

// A session this close to its expiry is refreshed before a call.
constexpr std::int64_t kRefreshAheadSeconds = 5 * 60;

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: "é" (C3 A9) gives
// "%C3%A9". The loop variable is unsigned because std::isalnum is undefined for negative values
// and the shift below needs 0 to 255.
std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first: '/' is 0x2F, so digits 2 and 15 give "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A missing name, a null and a value of another type all read as empty text, so callers cannot
// tell them from a field that was sent empty.
std::string Text(const json& j, const char* name) {
    const auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> OptionalText(const json& j, const char* name) {
    const auto it = j.find(name);
    // Empty text counts as absent too, so a returned value is never an empty string.
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

// The API writes 64-bit integers as strings, smaller ones as numbers; both are read.
std::int64_t Integer(const json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end()) return 0;
    // Only whole numbers match here; a floating-point value such as 3.0 falls through to 0.
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_string()) {
        // stoll throws on text without leading digits and on values beyond 64 bits, and both end
        // as 0. It stops at the first non-digit, so "12abc" reads as 12.
        try {
            return std::stoll(it->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

// Returns a reference into `j`, so `j` must outlive its use; the callers loop over a named answer
// for that reason. The fallback is static so that its reference stays valid after the return.
const json& Array(const json& j, const char* name) {
    static const json kEmpty = json::array();
    const auto it = j.find(name);
    return it != j.end() && it->is_array() ? *it : kEmpty;
}

// The status is the one the answer came with, so an ApiResponseException can carry 200: handlers
// must not take its status to be an HTTP error.
[[noreturn]] void ThrowUnreadable(long status, const std::string& what) {
    throw ApiResponseException(status, 13, "The game server's answer is unreadable: " + what);
}

std::string ProviderTokenBody(const std::string& token,
                              const std::map<std::string, std::string>& vars = {}) {
    json body{{"token", token}};
    // The "vars" member is left out when there are none: token "abc" alone gives {"token":"abc"},
    // and with a nonce "n" it gives {"token":"abc","vars":{"nonce":"n"}}.
    if (!vars.empty()) body["vars"] = vars;
    return body.dump();
}

}  // namespace

// Goes by the text alone and looks up no names, so another host name that resolves to this machine
// is still refused plain http. The comparison is case-sensitive.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

Result<std::shared_ptr<HttpClient>> HttpClient::Create(ClientSettings settings,
                                                       net::MainThreadPost post, Clock clock) {
    // The match is exact, so "HTTPS" in capitals is refused as well.
    if (settings.scheme != "http" && settings.scheme != "https") {
        return Fail("game server scheme '" + settings.scheme + "' is neither http nor https");
    }
    if (settings.host.empty()) return Fail("game server host is empty");
    if (settings.port < 1 || settings.port > 65535) {
        return Fail("game server port " + std::to_string(settings.port) + " is out of range");
    }
    if (settings.scheme == "http" && !IsLoopbackHost(settings.host)) {
        // Tokens and the server key would cross the network in the clear.
        return Fail("plain http to the game server is only allowed to this machine; host '" +
                    settings.host + "' needs https");
    }
    // Filled in here so that Call can use clock_ without testing for an empty function.
    if (!clock) clock = [] { return DeviceClock::UtcNow(); };
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<HttpClient>(
        new HttpClient(std::move(settings), std::move(post), std::move(clock)));
}

HttpClient::HttpClient(ClientSettings settings, net::MainThreadPost post, Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)), http_(std::move(post)) {
    // Read from settings_, because the parameter has already been moved from. Dropping the
    // brackets gives "[::1]" and "::1" the same issuer, so a session is accepted under either
    // spelling; Host() still returns the text as configured.
    std::string host = settings_.host;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    issuer_ = SessionIssuer{settings_.scheme, host, settings_.port};
}

// Tests for null first, since the issuer comparison dereferences the session. An empty issuer is
// told apart only to word the message; the refusal is the same.
void HttpClient::CheckSession(const SessionPtr& session) const {
    if (!session) throw SessionException(SessionFailure::NoSession, "the call needs a session");
    if (!(session->Issuer() == issuer_)) {
        throw SessionException(SessionFailure::OtherServer,
                               "the session is from " +
                                   (session->Issuer().Empty() ? std::string("no known server")
                                                              : session->Issuer().ToString()) +
                                   ", this client talks to " + issuer_.ToString());
    }
}

// The parameters are taken by value because this is a coroutine: they live in its frame across
// each co_await, where references to a caller's temporaries could dangle.
tasks::Task<json> HttpClient::Call(net::HttpMethod method, std::string path, std::string query,
                                   std::string body, Credentials credentials, SessionPtr session,
                                   std::string token) {
    if (credentials == Credentials::Session) {
        CheckSession(session);
        // One reading of the clock serves both expiry tests, so they judge the same instant.
        const DateTime now = clock_();
        // With now at 10:00 the test asks about 10:05, so a token that ends at 10:04 is refreshed
        // and one that ends at 10:30 is not. When the refresh token has expired too, the call goes
        // out with the old token and the server decides.
        if (settings_.autoRefreshSession &&
            session->HasExpired(now.AddSeconds(kRefreshAheadSeconds)) &&
            !session->HasRefreshExpired(now)) {
            // The refresh comes back into Call with the server key, which skips this block, so it
            // cannot recurse further. If it throws, the exception ends this call and the request
            // is not sent.
            co_await SessionRefreshAsync(session);
        }
        // Must follow the refresh, which replaces the tokens inside the session; a copy taken
        // earlier would be the old one.
        token = session->AuthToken();
    }
    // The address starts with the issuer's text, the same value sessions are checked against. The
    // time-out is read here, so SetTimeout does not touch a request already built.
    net::HttpRequest request = net::HttpRequest::Json(
        method, issuer_.ToString() + path + (query.empty() ? "" : "?" + query), std::move(body),
        settings_.timeoutSeconds);
    request.headers.emplace_back("Accept", "application/json");
    if (credentials == Credentials::ServerKey) {
        // Basic credentials are "user:password"; the key is the user and the password is empty.
        // Key "abc" encodes "abc:" and gives "YWJjOg==".
        request.headers.emplace_back("Authorization",
                                     "Basic " + base64::EncodeText(settings_.serverKey + ":"));
    } else {
        request.headers.emplace_back("Authorization", "Bearer " + token);
    }

    // Taken after any refresh, so the logged time covers this request alone. The steady clock is
    // unaffected by changes to the device's time.
    const auto start = std::chrono::steady_clock::now();
    const net::HttpResponse r = co_await http_.SendAsync(std::move(request));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // Only the method, the path without its query, the outcome and the time: never a token,
    // an identity or a body.
    const std::string line = std::string("Game server: ") + net::ToString(method) + " " + path;
    // Requests that got an answer are logged here with their status; the others are logged in the
    // second switch, where the reason is known. Each finished send therefore writes one line.
    switch (r.result) {
        case net::HttpResult::Success:
        case net::HttpResult::ProtocolError:
            engine::Debug::Log(line + " " + std::to_string(r.responseCode) + " " +
                               std::to_string(ms) + " ms");
            break;
        default:
            break;
    }
    switch (r.result) {
        case net::HttpResult::Success: {
            // An empty body on success counts as an empty object, so calls that need no data back
            // succeed and the field helpers find nothing.
            if (r.body.empty()) co_return json::object();
            // The last argument turns parse exceptions off; bad text comes back as a discarded
            // value. Arrays and bare values are refused with it, because the callers look fields
            // up by name.
            json answer = json::parse(r.body, nullptr, false);
            if (answer.is_discarded() || !answer.is_object()) {
                ThrowUnreadable(r.responseCode, "not a JSON object");
            }
            co_return answer;
        }
        case net::HttpResult::ProtocolError: {
            // An error body need not be JSON, for example a proxy's HTML page. Then the code is -1
            // and the message is the transport's own error text.
            const json error = json::parse(r.body, nullptr, false);
            const bool readable = !error.is_discarded() && error.is_object();
            // The -1 stands only for a missing code; one that is present but not a whole number
            // reads as 0 through Integer.
            const int code =
                readable && error.contains("code") ? static_cast<int>(Integer(error, "code")) : -1;
            std::string message = readable ? Text(error, "message") : std::string();
            if (message.empty()) message = r.error;
            throw ApiResponseException(r.responseCode, code, std::move(message));
        }
        case net::HttpResult::Aborted:
            engine::Debug::Log(line + " aborted " + std::to_string(ms) + " ms");
            throw TransportException(TransportFailure::Aborted, r.error);
        default: {
            // The order decides when both flags are set: a time-out is reported before a TLS
            // failure. With neither flag, the result is NoConnection.
            const TransportFailure failure = r.timedOut    ? TransportFailure::TimedOut
                                             : r.tlsFailed ? TransportFailure::Tls
                                                           : TransportFailure::NoConnection;
            engine::Debug::Log(line + " failed (" + ToString(failure) + ") " + std::to_string(ms) +
                               " ms");
            throw TransportException(failure, r.error);
        }
    }
}

tasks::Task<SessionPtr> HttpClient::Authenticate(std::string path, std::string query,
                                                 std::string body) {
    const json answer = co_await Call(net::HttpMethod::Post, std::move(path), std::move(query),
                                      std::move(body), Credentials::ServerKey, nullptr);
    // The session is given this client's issuer, which is what later lets it pass CheckSession. A
    // missing "created" reads as false.
    auto session = Session::Restore(Text(answer, "token"), Text(answer, "refresh_token"), issuer_,
                                    answer.value("created", false));
    // Call returns only the body, so the status is given as a fixed 200 rather than the one
    // received.
    if (!session) ThrowUnreadable(200, "no readable session token");
    co_return session;
}

tasks::Task<SessionPtr> HttpClient::AuthenticateDeviceAsync(std::string id,
                                                            std::optional<std::string> username,
                                                            bool create) {
    std::string query = std::string("create=") + (create ? "true" : "false");
    // An empty username is treated like none. The value is encoded because it sits in the query:
    // "a b" with creation on gives "create=true&username=a%20b".
    if (username && !username->empty()) query += "&username=" + PercentEncode(*username);
    return Authenticate("/v2/account/authenticate/device", std::move(query),
                        json{{"id", id}}.dump());
}

tasks::Task<SessionPtr> HttpClient::AuthenticateGoogleAsync(std::string token) {
    // Creation is always asked for here and in the other provider sign-ins; only the device
    // sign-in lets the caller turn it off.
    return Authenticate("/v2/account/authenticate/google", "create=true", ProviderTokenBody(token));
}

tasks::Task<SessionPtr> HttpClient::AuthenticateAppleAsync(
    std::string token, std::map<std::string, std::string> vars) {
    return Authenticate("/v2/account/authenticate/apple", "create=true",
                        ProviderTokenBody(token, vars));
}

tasks::Task<SessionPtr> HttpClient::AuthenticateFacebookAsync(std::string token,
                                                              bool importFriends) {
    // The friend import choice travels in the query as "sync", not in the body with the token.
    return Authenticate("/v2/account/authenticate/facebook",
                        std::string("create=true&sync=") + (importFriends ? "true" : "false"),
                        ProviderTokenBody(token));
}

tasks::Task<void> HttpClient::LinkDeviceAsync(SessionPtr session, std::string id) {
    std::string body = json{{"id", id}}.dump();
    // Nothing is read from the answer: completing means the server accepted the link, and a
    // refusal arrives as an exception from Call. The other link calls and the unlink work the same
    // way.
    co_await Call(net::HttpMethod::Post, "/v2/account/link/device", "", std::move(body),
                  Credentials::Session, std::move(session));
}

tasks::Task<void> HttpClient::LinkGoogleAsync(SessionPtr session, std::string token) {
    co_await Call(net::HttpMethod::Post, "/v2/account/link/google", "", ProviderTokenBody(token),
                  Credentials::Session, std::move(session));
}

tasks::Task<void> HttpClient::LinkAppleAsync(SessionPtr session, std::string token,
                                             std::map<std::string, std::string> vars) {
    std::string body = ProviderTokenBody(token, vars);
    co_await Call(net::HttpMethod::Post, "/v2/account/link/apple", "", std::move(body),
                  Credentials::Session, std::move(session));
}

tasks::Task<void> HttpClient::LinkFacebookAsync(SessionPtr session, std::string token,
                                                bool importFriends) {
    // Uses the same "sync" flag as the sign-in but no "create", since the account is the session's
    // own.
    co_await Call(net::HttpMethod::Post, "/v2/account/link/facebook",
                  std::string("sync=") + (importFriends ? "true" : "false"),
                  ProviderTokenBody(token), Credentials::Session, std::move(session));
}

tasks::Task<void> HttpClient::UnlinkDeviceAsync(SessionPtr session, std::string id) {
    // Bodies are made before the await: GCC 12 cannot keep an initializer list in a
    // coroutine's await expression.
    std::string body = json{{"id", id}}.dump();
    co_await Call(net::HttpMethod::Post, "/v2/account/unlink/device", "", std::move(body),
                  Credentials::Session, std::move(session));
}

tasks::Task<SessionPtr> HttpClient::SessionRefreshAsync(SessionPtr session) {
    // Comes before the first use of the session, so null is refused here, and a refresh token is
    // not sent to a server that did not issue it.
    CheckSession(session);
    if (session->RefreshToken().empty()) {
        throw SessionException(SessionFailure::NoSession, "the session has no refresh token");
    }
    std::string body = json{{"token", session->RefreshToken()}, {"vars", json::object()}}.dump();
    // Sent with the server key and no session, so it still works once the auth token has expired
    // and does not set off another refresh inside Call.
    const json answer = co_await Call(net::HttpMethod::Post, "/v2/account/session/refresh", "",
                                      std::move(body), Credentials::ServerKey, nullptr);
    // Changes the caller's own object, so the pointer returned below is the one passed in, and
    // other holders need not be told of the new tokens.
    if (!session->Update(Text(answer, "token"), Text(answer, "refresh_token"))) {
        ThrowUnreadable(200, "no readable session token");
    }
    co_return session;
}

// Takes token texts instead of a session, so neither the issuer check nor the automatic refresh
// applies. The refresh token may be empty and is then sent as empty text.
tasks::Task<void> HttpClient::SessionLogoutAsync(std::string authToken, std::string refreshToken) {
    if (authToken.empty()) {
        throw SessionException(SessionFailure::NoSession, "logout needs an auth token");
    }
    std::string body = json{{"token", authToken}, {"refresh_token", refreshToken}}.dump();
    // The auth token appears twice: in the body as the token to end, and as the bearer that
    // authorises the call.
    co_await Call(net::HttpMethod::Post, "/v2/session/logout", "", std::move(body),
                  Credentials::Token, nullptr, authToken);
}

tasks::Task<void> HttpClient::DeleteAccountAsync(SessionPtr session) {
    co_await Call(net::HttpMethod::Delete, "/v2/account", "", "", Credentials::Session,
                  std::move(session));
}

tasks::Task<ApiAccount> HttpClient::GetAccountAsync(SessionPtr session) {
    const json answer = co_await Call(net::HttpMethod::Get, "/v2/account", "", "",
                                      Credentials::Session, std::move(session));
    ApiAccount account;
    // Without a "user" member the fields below read as empty and the provider ids as absent; the
    // call does not fail.
    const json user = answer.value("user", json::object());
    account.user.id = Text(user, "id");
    account.user.username = Text(user, "username");
    account.user.displayName = Text(user, "display_name");
    account.user.createTime = Text(user, "create_time");
    account.user.updateTime = Text(user, "update_time");
    account.user.googleId = OptionalText(user, "google_id");
    account.user.appleId = OptionalText(user, "apple_id");
    account.user.facebookId = OptionalText(user, "facebook_id");
    for (const auto& d : Array(answer, "devices")) account.devices.push_back({Text(d, "id")});
    co_return account;
}

tasks::Task<std::vector<StorageObject>> HttpClient::ReadStorageObjectsAsync(
    SessionPtr session, std::vector<StorageObjectId> ids) {
    json list = json::array();
    for (const auto& id : ids) {
        list.push_back({{"collection", id.collection}, {"key", id.key}, {"user_id", id.userId}});
    }
    // An empty id list is still sent, as an empty array.
    std::string body = json{{"object_ids", list}}.dump();
    const json answer = co_await Call(net::HttpMethod::Post, "/v2/storage", "", std::move(body),
                                      Credentials::Session, std::move(session));
    std::vector<StorageObject> objects;
    for (const auto& o : Array(answer, "objects")) {
        // Filled by position, so the order must follow the fields of StorageObject; swapping two
        // text fields there would still compile and mix up their values.
        objects.push_back({Text(o, "collection"), Text(o, "key"), Text(o, "user_id"),
                           Text(o, "value"), Text(o, "version"),
                           static_cast<int>(Integer(o, "permission_read")),
                           static_cast<int>(Integer(o, "permission_write")), Text(o, "create_time"),
                           Text(o, "update_time")});
    }
    co_return objects;
}

tasks::Task<std::vector<StorageObjectAck>> HttpClient::WriteStorageObjectsAsync(
    SessionPtr session, std::vector<WriteStorageObject> objects) {
    json list = json::array();
    for (const auto& o : objects) {
        // The value goes out as a JSON string holding JSON text, not as a nested object: {"a":1}
        // is sent as "{\"a\":1}".
        json item = {{"collection", o.collection},
                     {"key", o.key},
                     {"value", o.value},
                     {"permission_read", o.permissionRead},
                     {"permission_write", o.permissionWrite}};
        // Left out entirely when not set, which asks for an unconditional write; text that is set
        // goes out unchanged, "*" included.
        if (o.version) item["version"] = *o.version;
        list.push_back(std::move(item));
    }
    std::string body = json{{"objects", list}}.dump();
    const json answer = co_await Call(net::HttpMethod::Put, "/v2/storage", "", std::move(body),
                                      Credentials::Session, std::move(session));
    std::vector<StorageObjectAck> acks;
    for (const auto& a : Array(answer, "acks")) {
        // Also filled by position, but in StorageObjectAck the version comes before the user id,
        // unlike in StorageObject.
        acks.push_back({Text(a, "collection"), Text(a, "key"), Text(a, "version"),
                        Text(a, "user_id"), Text(a, "create_time"), Text(a, "update_time")});
    }
    co_return acks;
}

tasks::Task<LeaderboardRecord> HttpClient::WriteLeaderboardRecordAsync(
    SessionPtr session, std::string leaderboardId, std::int64_t score, std::int64_t subscore,
    std::optional<std::string> metadata, ApiOperator op) {
    // Scores are sent as decimal text because JSON readers that use doubles lose whole numbers
    // above 2^53. The operator goes as its enum number, so Best is sent as 1 and those values must
    // not be renumbered.
    json body = {{"score", std::to_string(score)},
                 {"subscore", std::to_string(subscore)},
                 {"operator", static_cast<int>(op)}};
    if (metadata) body["metadata"] = *metadata;
    const json r =
        co_await Call(net::HttpMethod::Post, "/v2/leaderboard/" + PercentEncode(leaderboardId), "",
                      body.dump(), Credentials::Session, std::move(session));
    // Positional again, in the field order of LeaderboardRecord. The scores may come back as text
    // or as numbers, so "1500" and 1500 both read as 1500.
    co_return LeaderboardRecord{
        Text(r, "leaderboard_id"), Text(r, "owner_id"),    Text(r, "username"),
        Integer(r, "score"),       Integer(r, "subscore"), Integer(r, "num_score"),
        Text(r, "metadata"),       Text(r, "create_time"), Text(r, "update_time")};
}

SessionPtr HttpClient::RestoreSession(const std::string& authToken,
                                      const std::string& refreshToken) const {
    // Passes this client's own issuer, whatever server the texts came from, so callers must hand
    // in only tokens stored from this server. Nothing is sent; a near expiry is dealt with by the
    // first call that uses the session.
    return Session::Restore(authToken, refreshToken, issuer_);
}

}  // namespace pev::server
