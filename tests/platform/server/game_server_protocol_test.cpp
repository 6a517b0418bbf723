/*
 * Sends hand-built HTTP requests to a running game server and checks the raw answers, so a change
 * in the wire format shows even if client and server change together. Requests go through Send,
 * which also checks the shape that answers share; Post, Device and Provider are layers over it.
 * Sign-in and refresh carry the server key from Basic, while calls on an account carry the token
 * from Bearer. Effects that an answer does not show are read from the server object itself. The
 * servers log into one shared list, which is searched for secrets after each test.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/base/base64.h"
#include "platform/server/session.h"
#include "server_fixture.h"
#include "support/temp_folder.h"

namespace pev::server::test {
namespace {

using game_server::GameServer;
using game_server::GameServerSettings;
using nlohmann::json;

// Both ids also serve as secrets that must not turn up in the server's log, so they have to be
// distinctive enough not to appear there by chance.
constexpr const char* kWireDevice = "device-0001-abcdef";
constexpr const char* kOtherDevice = "device-0002-abcdef";
// A sign-in's raw nonce and its SHA-256 in hex, which an "apple:" token carries.
constexpr const char* kNonce = "abc";
constexpr const char* kNonceHash =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const json kNonceVars = {{"nonce", kNonce}};

// A provider's test token for a subject; the "apple:" form with the nonce of kNonceVars.
std::string TestToken(const std::string& provider, const std::string& subject) {
    // For example, google and "ann" give "google:ann", while apple and "ann" give "apple:ann:"
    // followed by the hash. An Apple token therefore works only together with the matching nonce
    // in vars.
    return provider + ":" + subject + (provider == "apple" ? std::string(":") + kNonceHash : "");
}

// A status of 0 means that no HTTP answer was recorded. The body may be a discarded JSON value if
// the text could not be parsed.
struct Answer {
    long status = 0;
    json body;
};

// The API on the wire: exact paths, JSON names, statuses and error bodies.
class GameServerProtocolTest : public ServerFixture {
  protected:
    void SetUp() override { server = StartServer(); }
    // Runs after each test, so every scenario here also tests the log, including those that
    // replace the server or start a second one.
    void TearDown() override {
        // The server's own log names requests, never a token or an identity.
        for (const auto& line : RequestLog()) {
            for (const char* secret : {"eyJ", kWireDevice, kOtherDevice, "google:", "ann"}) {
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
            }
        }
    }
    // Hides the base version and adds log collection, so servers started in a test body are
    // covered as well. The callback keeps a pointer to this fixture, so a server must not outlive
    // it.
    std::unique_ptr<GameServer> StartServer(GameServerSettings s = {}) {
        auto started = ServerFixture::StartServer(std::move(s));
        started->SetRequestLog([this](const std::string& line) {
            // The server may report a request from a thread of its own while the test reads the
            // list, so both sides take this lock.
            std::lock_guard lock(logMutex);
            serverLog.push_back(line);
        });
        return started;
    }
    // Returns a copy made under the lock, so callers can go through it while the server keeps
    // logging.
    std::vector<std::string> RequestLog() {
        std::lock_guard lock(logMutex);
        return serverLog;
    }

    // Sends one request and returns its status and parsed body. A null body means none is sent,
    // empty authorization means no header at all, and a null target means the fixture's own
    // server.
    Answer Send(net::HttpMethod method, const std::string& path, const json& body,
                const std::string& authorization, const GameServer* to = nullptr) {
        const GameServer& target = to ? *to : *server;
        auto request = net::HttpRequest::Json(method, target.BaseUrl() + path,
                                              body.is_null() ? "" : body.dump(), 10);
        // Leaving the header out is a case of its own: the server answers a missing token and an
        // invalid one with different messages.
        if (!authorization.empty()) request.headers.emplace_back("Authorization", authorization);
        const auto r = net::HttpClient::Perform(request);
        Answer a;
        a.status = r.responseCode;
        // Parsing with exceptions off turns bad JSON into a discarded value. The check below then
        // fails and prints the raw text, and the test is not ended by an exception.
        a.body = json::parse(r.body, nullptr, false);
        EXPECT_TRUE(a.body.is_object()) << path << ": " << r.body;
        if (a.status >= 400) {
            // Every error answer carries the gRPC code and a message, nothing of our own.
            EXPECT_TRUE(a.body.contains("code") && a.body["code"].is_number_integer()) << r.body;
            EXPECT_TRUE(a.body.contains("message") && a.body["message"].is_string()) << r.body;
        }
        return a;
    }
    // Basic authorization is a name and a password joined by a colon. The server key takes the
    // place of the name and the password stays empty, hence the trailing colon.
    std::string Basic(const std::string& key = "defaultkey") {
        return "Basic " + base64::EncodeText(key + ":");
    }
    // If the sign-in gave no token, the header carries none either, and the call that uses it
    // fails with a status the test can show.
    static std::string Bearer(const Answer& session) {
        return "Bearer " + session.body.value("token", "");
    }
    Answer Post(const std::string& path, const json& body, const std::string& auth) {
        return Send(net::HttpMethod::Post, path, body, auth);
    }
    Answer Device(const std::string& id, bool create = true) {
        return Post(
            std::string("/v2/account/authenticate/device?create=") + (create ? "true" : "false"),
            {{"id", id}}, Basic());
    }
    // Null vars leave the field out altogether, which is a different request from sending an empty
    // object. The Apple nonce goes along by default for all providers, and Google and Facebook
    // sign-ins succeed with it present.
    Answer Provider(const std::string& provider, const std::string& token,
                    const json& vars = kNonceVars) {
        const std::string sync = provider == "facebook" ? "&sync=true" : "";
        json body = {{"token", token}};
        if (!vars.is_null()) body["vars"] = vars;
        return Post("/v2/account/authenticate/" + provider + "?create=true" + sync, body, Basic());
    }
    // Reads the user id out of the token by way of Session. Failed sign-ins all give the same
    // empty result, so comparing two users means something only after at least one status has been
    // checked.
    static std::string UserOf(const Answer& session) {
        auto s = Session::Restore(session.body.value("token", ""),
                                  session.body.value("refresh_token", ""));
        return s ? s->UserId() : "";
    }
    // Compares all three parts of an error. The default of -1 makes a missing code show up as a
    // mismatch.
    static void ExpectError(const Answer& a, long status, int code, const std::string& message) {
        EXPECT_EQ(a.status, status) << a.body.dump();
        EXPECT_EQ(a.body.value("code", -1), code);
        EXPECT_EQ(a.body.value("message", ""), message);
    }

    // The log and its mutex are declared before the server, so the server is destroyed first and
    // its callback cannot touch members that are already gone.
    std::mutex logMutex;
    std::vector<std::string> serverLog;
    std::unique_ptr<GameServer> server;
};

// The health check must work without any authorization. An unknown path must also give a plain 404
// and not ask for a token.
TEST_F(GameServerProtocolTest, HealthcheckAnswersWithoutCredentials) {
    auto a = Send(net::HttpMethod::Get, "/healthcheck", nullptr, "");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, json::object());
    ASSERT_EQ(RequestLog().size(), 1u);
    // The trailing space closes the status. What follows it differs from run to run and is left
    // unchecked.
    EXPECT_EQ(RequestLog()[0].rfind("GET /healthcheck 200 ", 0), 0u) << RequestLog()[0];
    ExpectError(Send(net::HttpMethod::Get, "/v2/nothing", nullptr, ""), 404, 5, "Not Found");
}

// The first sign-in makes the account. The second passes create=false, so it can succeed only by
// finding the existing one.
TEST_F(GameServerProtocolTest, DeviceAuthenticationCreatesThenFindsTheAccount) {
    auto first = Device(kWireDevice);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["created"], true);
    auto again = Device(kWireDevice, false);
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["created"], false);
    EXPECT_EQ(UserOf(again), UserOf(first));
    // The clock stands still between the two sign-ins, so the tokens must differ by something
    // other than their times.
    EXPECT_NE(again.body["token"], first.body["token"]);
    // Unknown fields are ignored.
    auto extra =
        Post("/v2/account/authenticate/device", {{"id", kWireDevice}, {"future", 1}}, Basic());
    EXPECT_EQ(extra.status, 200);
    EXPECT_EQ(UserOf(extra), UserOf(first));

    ExpectError(Device(kOtherDevice, false), 404, 5, "User account not found.");
    // One byte below and one byte above the allowed range. The accepted pair further down sits
    // exactly on the limits, 10 and 128.
    for (const std::string& bad : {std::string(9, 'd'), std::string(129, 'd')}) {
        ExpectError(Device(bad), 400, 3, "Device ID invalid, must be 10-128 bytes.");
    }
    for (const std::string& ok : {std::string(10, 'd'), std::string(128, 'e')}) {
        EXPECT_EQ(Device(ok).status, 200) << ok.size();
    }
    // The device is already known, yet the wrong key is refused, so the key is checked whatever
    // the body says.
    ExpectError(Post("/v2/account/authenticate/device", {{"id", kWireDevice}}, Basic("wrong")), 401,
                16, "Server key invalid");
    // The three users are the first device and the two ids at the limits. None of the refused
    // requests may have left an account behind.
    ASSERT_EQ(server->ListUsers().size(), 3u);
}

// Takes the token apart by hand, without Session, to show that any reader of web tokens would find
// the expected claims in it.
TEST_F(GameServerProtocolTest, TokensAreSignedWebTokensWithTheApiClaims) {
    auto a = Device(kWireDevice);
    const std::string token = a.body["token"];
    const auto dot = token.find('.');
    // The payload lies between the first and the last dot. In "aaa.bbbb.cc" the dots are at 3 and
    // 8, so the piece starts at 4 and is 8 - 3 - 1 = 4 characters long.
    const auto payload = base64::DecodeUrl(token.substr(dot + 1, token.rfind('.') - dot - 1));
    ASSERT_TRUE(payload);
    const json claims = json::parse(payload->begin(), payload->end());
    for (const char* claim : {"tid", "uid", "usn", "exp", "iat", "vrs"}) {
        EXPECT_TRUE(claims.contains(claim)) << claim;
    }
    // Seconds since the epoch, counted from the test clock, which has not moved. The default life
    // of one hour is added.
    EXPECT_EQ(claims["exp"], kStart + 3600);
    const auto header = base64::DecodeUrl(token.substr(0, dot));
    EXPECT_EQ(json::parse(header->begin(), header->end())["alg"], "HS256");
}

TEST_F(GameServerProtocolTest, EachProviderFindsItsSubjectAndRefusesOtherTokens) {
    // The same subject text is used with all three providers on purpose: it must lead to three
    // separate accounts, as the count at the end confirms.
    for (const std::string provider : {"google", "apple", "facebook"}) {
        SCOPED_TRACE(provider);
        auto created = Provider(provider, TestToken(provider, "subject-1"));
        ASSERT_EQ(created.status, 200);
        EXPECT_EQ(created.body["created"], true);
        auto found = Provider(provider, TestToken(provider, "subject-1"));
        EXPECT_EQ(found.body["created"], false);
        EXPECT_EQ(UserOf(found), UserOf(created));
        // The error message names the provider with a capital letter, so "google" becomes "Google"
        // in the expected text.
        std::string name = provider;
        name[0] = static_cast<char>(std::toupper(name[0]));
        // A well-formed token that belongs to a different provider. It shows that the prefix is
        // compared with the path and not merely required to be there.
        const std::string otherProvider =
            provider == "google" ? TestToken("apple", "x") : TestToken("google", "x");
        for (const std::string& bad :
             {std::string("real-provider-token"), otherProvider, provider + ":"}) {
            ExpectError(Provider(provider, bad), 401, 16,
                        "Could not authenticate " + name + " profile.");
        }
    }
    EXPECT_EQ(server->ListUsers().size(), 3u);
}

// The server hashes the raw nonce from vars and compares the result with the hash inside the
// token, so a token without its nonce is worth nothing.
TEST_F(GameServerProtocolTest, AnAppleTokenNeedsTheRawNonceOfItsHashInVars) {
    const std::string token = TestToken("apple", "ann");
    // The correct pair has to work first. Otherwise the refusals below could come from a bad token
    // and would prove nothing about the nonce.
    ASSERT_EQ(Provider("apple", token).status, 200);
    struct Case {
        const char* name;
        std::string token;
        json vars;
    };
    // Each case changes one thing about the working request. Sending the hash itself as the nonce
    // must fail too, because the server has to hash what it is given before comparing. All cases
    // get the same answer, which does not tell the sender what was wrong.
    const std::vector<Case> cases = {
        {"wrong nonce", token, {{"nonce", "abd"}}},
        {"no nonce", token, json::object()},
        {"no vars", token, nullptr},
        {"a nonce that is no text", token, {{"nonce", 7}}},
        {"the hash as the nonce", token, {{"nonce", kNonceHash}}},
        {"empty hash", "apple:ann:", kNonceVars},
        {"no hash", "apple:ann", kNonceVars},
        {"empty hash of an empty nonce", "apple:ann:", {{"nonce", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectError(Provider("apple", c.token, c.vars), 401, 16,
                    "Could not authenticate Apple profile.");
    }
    // Linking must apply the same nonce check as signing in. The same token is accepted right
    // after with the proper nonce, so the nonce alone made the difference.
    auto other = Device(kOtherDevice);
    ExpectError(
        Post("/v2/account/link/apple",
             {{"token", TestToken("apple", "bob")}, {"vars", {{"nonce", "abd"}}}}, Bearer(other)),
        401, 16, "Could not authenticate Apple profile.");
    EXPECT_EQ(Post("/v2/account/link/apple",
                   {{"token", TestToken("apple", "bob")}, {"vars", kNonceVars}}, Bearer(other))
                  .status,
              200);
}

// Linking is repeatable for the owner and a conflict for everyone else, so a client may safely
// repeat a link whose answer it lost.
TEST_F(GameServerProtocolTest, LinkingOnesOwnIdentitySucceedsAnotherUsersConflicts) {
    auto a = Device(kWireDevice);
    auto b = Device(kOtherDevice);
    ASSERT_EQ(Post("/v2/account/link/google", {{"token", "google:ann"}}, Bearer(a)).status, 200);
    const json appleAnn = {{"token", TestToken("apple", "ann")}, {"vars", kNonceVars}};
    ASSERT_EQ(Post("/v2/account/link/apple", appleAnn, Bearer(a)).status, 200);
    ASSERT_EQ(
        Post("/v2/account/link/facebook?sync=true", {{"token", "facebook:ann"}}, Bearer(a)).status,
        200);
    // The path is kept with its query, because the Facebook link is sent with sync=true.
    struct Case {
        std::string path;
        json body;
        std::string conflict;
    };
    const std::vector<Case> cases = {
        {"/v2/account/link/device", {{"id", kWireDevice}}, "Device ID already in use."},
        {"/v2/account/link/google", {{"token", "google:ann"}}, "Google ID is already in use."},
        {"/v2/account/link/apple", appleAnn, "Apple ID is already in use."},
        {"/v2/account/link/facebook?sync=true",
         {{"token", "facebook:ann"}},
         "Facebook ID is already in use."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The owner goes first, which shows that repeating the link changes nothing. The second
        // user then tries the very same body and must be refused.
        auto own = Post(c.path, c.body, Bearer(a));
        EXPECT_EQ(own.status, 200);
        EXPECT_EQ(own.body, json::object());
        ExpectError(Post(c.path, c.body, Bearer(b)), 409, 6, c.conflict);
    }
    ExpectError(Post("/v2/account/link/device", {{"id", "short"}}, Bearer(b)), 400, 3,
                "Device ID invalid, must be 10-128 bytes.");
    // Looks at the stored state after all attempts. The first user still has its device listed
    // once, not twice, and the second has gained neither an identity nor a device.
    for (const auto& user : server->ListUsers()) {
        const bool isA = user.id == UserOf(a);
        EXPECT_EQ(user.googleId.has_value(), isA);
        EXPECT_EQ(user.deviceIds, std::vector<std::string>{isA ? kWireDevice : kOtherDevice});
    }
}

// An account with no identifier left could not be signed in to again, so the server refuses to
// remove the last one.
TEST_F(GameServerProtocolTest, TheLastIdentifierCannotBeUnlinked) {
    auto a = Device(kWireDevice);
    const std::string last =
        "Cannot unlink last account identifier. Check profile exists and is not last link.";
    ExpectError(Post("/v2/account/unlink/device", {{"id", kWireDevice}}, Bearer(a)), 403, 7, last);
    // With a second device linked, the first may go. That leaves the second as the last
    // identifier, and the refusal then applies to it.
    ASSERT_EQ(Post("/v2/account/link/device", {{"id", kOtherDevice}}, Bearer(a)).status, 200);
    auto unlinked = Post("/v2/account/unlink/device", {{"id", kWireDevice}}, Bearer(a));
    EXPECT_EQ(unlinked.status, 200);
    EXPECT_EQ(unlinked.body, json::object());
    ExpectError(Post("/v2/account/unlink/device", {{"id", kOtherDevice}}, Bearer(a)), 403, 7, last);
    EXPECT_EQ(server->ListUsers()[0].deviceIds, std::vector<std::string>{kOtherDevice});
}

TEST_F(GameServerProtocolTest, RefreshGivesANewPairUntilLogoutRevokesBoth) {
    auto a = Device(kWireDevice);
    // The refresh token travels under the name "token" here. Only the logout body calls it
    // "refresh_token".
    const json refreshBody = {{"token", a.body["refresh_token"]}, {"vars", json::object()}};
    // Refreshing is guarded by the server key as well, so holding a refresh token is not enough.
    ExpectError(Post("/v2/account/session/refresh", refreshBody, Basic("wrong")), 401, 16,
                "Server key invalid");
    Advance(60);
    auto refreshed = Post("/v2/account/session/refresh", refreshBody, Basic());
    ASSERT_EQ(refreshed.status, 200);
    EXPECT_NE(refreshed.body["token"], a.body["token"]);
    EXPECT_EQ(UserOf(refreshed), UserOf(a));
    // The new token has to be usable, not merely different from the old one.
    EXPECT_EQ(Send(net::HttpMethod::Get, "/v2/account", nullptr, Bearer(refreshed)).status, 200);

    // Logout names both tokens in its body and is itself authorized with the token it ends.
    auto out = Post(
        "/v2/session/logout",
        {{"token", refreshed.body["token"]}, {"refresh_token", refreshed.body["refresh_token"]}},
        Bearer(refreshed));
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body, json::object());
    // Both halves of the pair are tried, since revoking only the auth token would let the refresh
    // token bring the session back.
    ExpectError(
        Post("/v2/account/session/refresh",
             {{"token", refreshed.body["refresh_token"]}, {"vars", json::object()}}, Basic()),
        401, 16, "Refresh token invalid or expired.");
    ExpectError(Send(net::HttpMethod::Get, "/v2/account", nullptr, Bearer(refreshed)), 401, 16,
                "Auth token invalid");
    // Text that was never a token gets the same answer as a revoked one.
    ExpectError(Post("/v2/account/session/refresh", {{"token", "not-a-token"}}, Basic()), 401, 16,
                "Refresh token invalid or expired.");
}

TEST_F(GameServerProtocolTest, ExpiredTokensAreRefused) {
    auto a = Device(kWireDevice);
    // Exactly the token's life and not a second more: at the moment of expiry the token already
    // counts as expired.
    Advance(3600);
    ExpectError(Send(net::HttpMethod::Get, "/v2/account", nullptr, Bearer(a)), 401, 16,
                "Auth token invalid");
    // The refresh token outlives the auth token, which is what makes a refresh possible after the
    // hour has passed.
    EXPECT_EQ(
        Post("/v2/account/session/refresh", {{"token", a.body["refresh_token"]}}, Basic()).status,
        200);
    // The clock now stands at 3600 + 604800 seconds after the sign-in, past the refresh token's
    // seven days. Having been used in between did not extend it.
    Advance(604800);
    ExpectError(Post("/v2/account/session/refresh", {{"token", a.body["refresh_token"]}}, Basic()),
                401, 16, "Refresh token invalid or expired.");
}

TEST_F(GameServerProtocolTest, AccountShowsUserIdentitiesAndDevices) {
    auto a = Device(kWireDevice);
    ASSERT_TRUE(server->SetDisplayName(UserOf(a), "Ann"));
    // Linked directly on the server, so no Apple token or nonce is needed and the test stays about
    // how the account is shown.
    ASSERT_TRUE(server->LinkIdentity(UserOf(a), game_server::Provider::Apple, "ann-apple"));
    auto account = Send(net::HttpMethod::Get, "/v2/account", nullptr, Bearer(a));
    ASSERT_EQ(account.status, 200);
    // A reference into the answer's body, so the answer has to stay alive while it is used.
    const json& user = account.body["user"];
    EXPECT_EQ(user["id"], UserOf(a));
    EXPECT_EQ(user["display_name"], "Ann");
    EXPECT_EQ(user["apple_id"], "ann-apple");
    // An identity that is not linked is left out of the object, not sent as null.
    EXPECT_FALSE(user.contains("google_id"));
    // No user name was given at sign-in, so this one was made by the server, with ten characters.
    EXPECT_EQ(user["username"].get<std::string>().size(), 10u);
    // Whole seconds and a Z for UTC. A fraction or a numeric offset would fail the match.
    const std::regex rfc3339(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    EXPECT_TRUE(std::regex_match(user["create_time"].get<std::string>(), rfc3339));
    EXPECT_EQ(user["create_time"], "2027-01-15T08:00:00Z");
    EXPECT_EQ(account.body["devices"], json::array({{{"id", kWireDevice}}}));
    // A missing token and a malformed one both give 401, but the messages differ, so a client can
    // tell that it forgot the header.
    ExpectError(Send(net::HttpMethod::Get, "/v2/account", nullptr, ""), 401, 16,
                "Auth token required");
    ExpectError(Send(net::HttpMethod::Get, "/v2/account", nullptr, "Bearer x.y.z"), 401, 16,
                "Auth token invalid");
}

TEST_F(GameServerProtocolTest, DeletionRemovesIdentitiesObjectsAndRecordsAndEndsItsTokens) {
    auto a = Device(kWireDevice);
    auto b = Device(kOtherDevice);
    // The same object is written for both users. Objects belong to their owner, so the two copies
    // stand side by side under one collection and key.
    const json object = {{"collection", "player_data"},
                         {"key", "core"},
                         {"value", R"({"l":1})"},
                         {"permission_read", 1},
                         {"permission_write", 1}};
    for (const auto* who : {&a, &b}) {
        ASSERT_EQ(
            Send(net::HttpMethod::Put, "/v2/storage", {{"objects", {object}}}, Bearer(*who)).status,
            200);
        ASSERT_EQ(Post("/v2/leaderboard/GLOBAL", {{"score", "20"}}, Bearer(*who)).status, 200);
    }
    // Only the first user is deleted. The second does the same things beforehand, so the checks
    // below would catch a deletion that reached too far.
    auto gone = Send(net::HttpMethod::Delete, "/v2/account", nullptr, Bearer(a));
    EXPECT_EQ(gone.status, 200);
    EXPECT_EQ(gone.body, json::object());
    // The token has not expired, as the clock did not move. It is refused because its account is
    // gone, and the refresh token must not bring it back.
    ExpectError(Send(net::HttpMethod::Get, "/v2/account", nullptr, Bearer(a)), 401, 16,
                "Auth token invalid");
    ExpectError(Post("/v2/account/session/refresh", {{"token", a.body["refresh_token"]}}, Basic()),
                401, 16, "Refresh token invalid or expired.");
    const auto users = server->ListUsers();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].id, UserOf(b));
    ASSERT_EQ(server->ListObjects().size(), 1u);
    EXPECT_EQ(server->ListObjects()[0].userId, UserOf(b));
    ASSERT_EQ(server->ListRecords().size(), 1u);
    // The device may make a new account.
    auto fresh = Device(kWireDevice);
    // The device id was released together with the account, so this sign-in makes a new user and
    // does not report the id as taken.
    EXPECT_EQ(fresh.body["created"], true);
}

TEST_F(GameServerProtocolTest, StorageVersionsDecideWhatIsWrittenAllOrNone) {
    auto a = Device(kWireDevice);
    auto write = [&](json objects) {
        return Send(net::HttpMethod::Put, "/v2/storage", {{"objects", objects}}, Bearer(a));
    };
    // A null version leaves the field out and makes the write unconditional. With "*" the object
    // must not exist yet, and any other text must equal the stored version.
    auto obj = [](const std::string& key, const std::string& value, const char* version) {
        json o = {{"collection", "player_data"}, {"key", key}, {"value", value}};
        if (version) o["version"] = version;
        return o;
    };
    auto first = write({obj("core", R"({"level":1})", "*")});
    ASSERT_EQ(first.status, 200);
    const json& ack = first.body["acks"][0];
    EXPECT_EQ(ack["collection"], "player_data");
    EXPECT_EQ(ack["key"], "core");
    EXPECT_EQ(ack["user_id"], UserOf(a));
    for (const char* field : {"version", "create_time", "update_time"}) {
        EXPECT_TRUE(ack.contains(field)) << field;
    }
    // Kept as a copy, because it is used twice below: once while it is current and once after it
    // has become stale.
    const std::string v1 = ack["version"];
    const std::string conflict = "Storage write rejected - version check failed.";
    // The object exists by now, so a write meant only for a new object is rejected.
    ExpectError(write({obj("core", R"({"level":2})", "*")}), 400, 3, conflict);

    // One stale version among two objects: neither is written.
    ExpectError(
        write({obj("concept", R"({"room":1})", nullptr), obj("core", R"({"level":3})", "stale")}),
        400, 3, conflict);
    // The "concept" object came first and had no condition of its own, yet it is absent. A server
    // that wrote objects one by one until the first failure would show two here.
    auto objects = server->ListObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].value, R"({"level":1})");

    auto matched = write({obj("core", R"({"level":4})", v1.c_str())});
    ASSERT_EQ(matched.status, 200);
    const std::string v2 = matched.body["acks"][0]["version"];
    EXPECT_NE(v2, v1);
    // The write just before replaced the first version, so the same text no longer matches. This
    // is how a device learns that another has saved in the meantime.
    ExpectError(write({obj("core", R"({"level":5})", v1.c_str())}), 400, 3, conflict);
    // Without a version the last writer wins, whatever is stored.
    EXPECT_EQ(write({obj("core", R"({"level":6})", nullptr)}).status, 200);
    EXPECT_EQ(server->ListObjects()[0].value, R"({"level":6})");

    // An array is valid JSON but still refused: the value has to be an object at its top level.
    ExpectError(write({obj("core", "[1]", nullptr)}), 400, 3, "Value must be a JSON object.");
    ExpectError(write({obj("", "{}", nullptr)}), 400, 3,
                "Invalid collection or key value supplied. They must be set.");
}

TEST_F(GameServerProtocolTest, OwnerOnlyObjectsAreLeftOutForOthers) {
    auto a = Device(kWireDevice);
    auto b = Device(kOtherDevice);
    // The two objects differ in their read permission: 1 lets only the owner read, 2 lets any user
    // read.
    const json objects = {{{"collection", "c"},
                           {"key", "mine"},
                           {"value", R"({"x":1})"},
                           {"permission_read", 1},
                           {"permission_write", 1}},
                          {{"collection", "c"},
                           {"key", "public"},
                           {"value", R"({"x":2})"},
                           {"permission_read", 2},
                           {"permission_write", 1}}};
    ASSERT_EQ(Send(net::HttpMethod::Put, "/v2/storage", {{"objects", objects}}, Bearer(a)).status,
              200);
    const json ids = {{"object_ids",
                       {{{"collection", "c"}, {"key", "mine"}, {"user_id", UserOf(a)}},
                        {{"collection", "c"}, {"key", "public"}, {"user_id", UserOf(a)}},
                        {{"collection", "c"}, {"key", "none"}, {"user_id", UserOf(a)}}}}};
    // Three ids are asked for, and the owner gets two objects because "none" does not exist. They
    // come in the order of the request, so "mine" is first.
    auto own = Post("/v2/storage", ids, Bearer(a));
    ASSERT_EQ(own.status, 200);
    ASSERT_EQ(own.body["objects"].size(), 2u);
    const json& mine = own.body["objects"][0];
    EXPECT_EQ(mine["value"], R"({"x":1})");
    EXPECT_EQ(mine["user_id"], UserOf(a));
    EXPECT_EQ(mine["permission_read"], 1);
    for (const char* field :
         {"collection", "key", "version", "permission_write", "create_time", "update_time"}) {
        EXPECT_TRUE(mine.contains(field)) << field;
    }
    // The same request from another user gives only the public object. The private one is left out
    // just like one that does not exist, so its presence is not revealed.
    auto other = Post("/v2/storage", ids, Bearer(b));
    ASSERT_EQ(other.body["objects"].size(), 1u);
    EXPECT_EQ(other.body["objects"][0]["key"], "public");
}

TEST_F(GameServerProtocolTest, LeaderboardOperatorsFoldScores) {
    GameServerSettings settings;
    // One board keeps the best score and the other adds scores up, so the steps can show what
    // happens when a request names no operator.
    settings.leaderboards = {{"GLOBAL", game_server::ScoreOperator::Best},
                             {"weekly", game_server::ScoreOperator::Increment}};
    server = StartServer(settings);
    auto a = Device(kWireDevice);
    auto send = [&](const std::string& board, json body) {
        return Post("/v2/leaderboard/" + board, body, Bearer(a));
    };
    // One score sent to a board and the total expected afterwards. Steps on the same board build
    // on each other, so their order cannot be changed.
    struct Step {
        std::string board;
        json body;
        std::string score;
    };
    // On GLOBAL, 20 then 10 stays 20, and 25 raises it. Operator 2 sets it to 5 although that is
    // lower, INCREMENT adds 3 for 8, and operator 4 subtracts 10, which stops at 0 and not at -2.
    // The weekly board adds 4 and 4 with no operator named. Scores are accepted as text or
    // numbers, and operators as numbers or names.
    const std::vector<Step> steps = {
        {"GLOBAL",
         {{"score", "20"},
          {"subscore", "0"},
          {"metadata", R"({"DisplayName":""})"},
          {"operator", 0}},
         "20"},
        {"GLOBAL", {{"score", "10"}, {"subscore", "0"}, {"operator", 0}}, "20"},
        {"GLOBAL", {{"score", 25}, {"operator", "NO_OVERRIDE"}}, "25"},
        {"GLOBAL", {{"score", "5"}, {"operator", 2}}, "5"},
        {"GLOBAL", {{"score", "3"}, {"operator", "INCREMENT"}}, "8"},
        {"GLOBAL", {{"score", "10"}, {"operator", 4}}, "0"},
        {"weekly", {{"score", "4"}}, "4"},
        {"weekly", {{"score", "4"}}, "8"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.body.dump());
        auto r = send(s.board, s.body);
        ASSERT_EQ(r.status, 200);
        // The score comes back as text even when it was sent as a number.
        EXPECT_EQ(r.body["score"], s.score);
        EXPECT_EQ(r.body["leaderboard_id"], s.board);
        EXPECT_EQ(r.body["owner_id"], UserOf(a));
    }
    // The seventh score sent to GLOBAL, after six in the steps; those for the weekly board are not
    // counted. Its metadata is still that of the first step, so sending none keeps what is stored.
    auto last = send("GLOBAL", {{"score", "1"}});
    EXPECT_EQ(last.body["metadata"], R"({"DisplayName":""})");
    EXPECT_EQ(last.body["num_score"], 7);
    EXPECT_EQ(last.body["subscore"], "0");
    ExpectError(send("nope", {{"score", "1"}}), 404, 5, "Leaderboard not found.");
    // Metadata travels as text that must itself be JSON, and the bare word "text" is not.
    ExpectError(send("GLOBAL", {{"score", "1"}, {"metadata", "text"}}), 400, 3,
                "Metadata value must be JSON, if provided.");
}

TEST_F(GameServerProtocolTest, TwoServersKeepApartAndOneRestartsOnItsDatabase) {
    // Declared before the servers that use it, so it is destroyed after them, when the database
    // file is no longer open.
    pev::test::TempFolder folder;
    GameServerSettings settings;
    // A database in memory would not outlast a restart, so this server needs a file.
    settings.database = folder.File("server.db");
    settings.serverKey = "otherkey";
    auto other = StartServer(settings);
    ASSERT_NE(other->Port(), server->Port());
    auto a = Device(kWireDevice);
    // A session of one server means nothing to the other.
    ExpectError(Send(net::HttpMethod::Get, "/v2/account", nullptr, Bearer(a), other.get()), 401, 16,
                "Auth token invalid");
    // The right key for one server is the wrong one for the other, even though both run in the
    // same test.
    ExpectError(Send(net::HttpMethod::Post, "/v2/account/authenticate/device",
                     {{"id", kWireDevice}}, Basic(), other.get()),
                401, 16, "Server key invalid");
    // The same device id makes an independent account here, since the two servers share no data.
    auto b = Send(net::HttpMethod::Post, "/v2/account/authenticate/device", {{"id", kWireDevice}},
                  Basic("otherkey"), other.get());
    ASSERT_EQ(b.status, 200);
    ASSERT_EQ(Send(net::HttpMethod::Put, "/v2/storage",
                   {{"objects", {{{"collection", "c"}, {"key", "k"}, {"value", "{}"}}}}}, Bearer(b),
                   other.get())
                  .status,
              200);
    // Acknowledged is committed: a second process on the file, as after a kill, sees it.
    auto reader = StartServer(settings);
    // The second server opened the file while the first was still running, so the object had been
    // written out by the time its request was answered.
    EXPECT_EQ(reader->ListObjects().size(), 1u);
    // Closes the second server before the restart, so that only one has the database open from
    // here on.
    reader.reset();
    // Remembered because a restart has to come back on the same port, or clients that hold the old
    // address would lose the server.
    const int port = other->Port();
    ASSERT_TRUE(other->Restart());
    EXPECT_EQ(other->Port(), port);
    EXPECT_EQ(other->ListUsers().size(), 1u);
    EXPECT_EQ(other->ListObjects().size(), 1u);
    // The token was issued before the restart and still works, so the sessions survive along with
    // the stored data.
    EXPECT_EQ(Send(net::HttpMethod::Get, "/v2/account", nullptr, Bearer(b), other.get()).status,
              200);
}

TEST_F(GameServerProtocolTest, SettingsAreReadWithDefaultsAndRefusedOffLoopback) {
    // An empty object is a complete configuration: each setting has a default, among them port 0
    // and a database in memory.
    auto defaults = GameServerSettings::FromJson("{}");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->address, "127.0.0.1");
    EXPECT_EQ(defaults->port, 0);
    EXPECT_EQ(defaults->serverKey, "defaultkey");
    EXPECT_EQ(defaults->authTokenSeconds, 3600);
    EXPECT_EQ(defaults->refreshTokenSeconds, 604800);
    EXPECT_EQ(defaults->database, ":memory:");
    ASSERT_EQ(defaults->leaderboards.size(), 1u);
    EXPECT_EQ(defaults->leaderboards[0].id, "GLOBAL");
    // Gives only some of the settings, with "incr" as the text form of the adding operator. The
    // unknown field is ignored and does not cause a refusal.
    auto custom = GameServerSettings::FromJson(
        R"({"port": 7350, "serverKey": "k", "leaderboards": [{"id": "a", "operator": "incr"}],
            "authTokenSeconds": 60, "unknown": true})");
    ASSERT_TRUE(custom) << custom.Error();
    EXPECT_EQ(custom->port, 7350);
    EXPECT_EQ(custom->leaderboards[0].op, game_server::ScoreOperator::Increment);
    // Each text breaks one rule, among them an address open to other machines, a port that is no
    // number, a port above 65535, an operator that does not exist and a top level that is not an
    // object. A single bad value must refuse the whole configuration and not fall back to a
    // default.
    for (const char* bad :
         {R"({"address": "0.0.0.0"})", R"({"port": "x"})", R"({"port": 70000})",
          R"({"leaderboards": [{"id": "a", "operator": "most"}]})", "[]", R"({"serverKey": ""})"}) {
        EXPECT_FALSE(GameServerSettings::FromJson(bad)) << bad;
    }
}

}  // namespace
}  // namespace pev::server::test
