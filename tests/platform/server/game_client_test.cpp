/*
 * Runs the game client against a real server that the fixture starts for each test, and checks
 * what a caller sees: results, typed exceptions, session changes and log lines. The client
 * delivers its answers through the main queue, so a call finishes only once the test runs that
 * queue, as Await does. Session expiry is reached by moving a test clock with Advance, not by
 * waiting. Where it matters whether a request was sent at all, the tests compare the server's
 * RequestedPaths before and after the call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/base/base64.h"
#include "platform/server/errors.h"
#include "server_fixture.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"

namespace pev::server::test {
namespace {

using namespace std::chrono_literals;
using game_server::GameServer;
using game_server::GameServerSettings;

// Signing in twice with this id must reach one account, so tests reuse it freely. Its 18
// characters lie inside the 10 to 128 bytes the server accepts.
constexpr const char* kDevice = "device-0001-abcdef";
// An "apple:" token carries the SHA-256 of the raw nonce sent beside it ("abc" here).
constexpr const char* kAppleAnn =
    "apple:ann:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Gives each test a fresh server and a client bound to it, so accounts, objects and request counts
// from one test cannot reach another.
class GameClientTest : public ServerFixture {
  protected:
    void SetUp() override {
        server = StartServer();
        client = ClientOf(*server);
    }
    // Declared before the client, so on destruction the fixture lets go of its client first and
    // the server last.
    std::unique_ptr<GameServer> server;
    std::shared_ptr<HttpClient> client;
};

// Create decides from the settings alone: no server is started on these ports, so an accepted case
// shows only that the address passed the check, not that anything answered.
TEST_F(GameClientTest, PlainHttpGoesOnlyToThisMachine) {
    struct Case {
        std::string scheme, host;
        int port;
        bool made;
    };
    const std::vector<Case> cases = {
        {"http", "127.0.0.1", 7350, true},
        {"http", "127.1.2.3", 7350, true},
        {"http", "localhost", 7350, true},
        {"http", "::1", 7350, true},
        {"https", "example.org", 443, true},
        {"http", "example.org", 7350, false},
        {"http", "10.0.0.2", 7350, false},
        {"http", "128.0.0.1", 7350, false},
        {"http", "127.0.0.1.example.org", 80, false},
        {"ftp", "127.0.0.1", 21, false},
        {"https", "", 443, false},
        {"https", "example.org", 0, false},
    };
    for (const auto& c : cases) {
        ClientSettings s;
        s.scheme = c.scheme;
        s.host = c.host;
        s.port = c.port;
        auto made = HttpClient::Create(s, main.Poster());
        EXPECT_EQ(made.IsOk(), c.made) << c.scheme << "://" << c.host;
        if (!c.made) {
            EXPECT_FALSE(made.Error().empty());
        }
    }
    // These values describe the fixture's client. Automatic refresh has to be on here, because the
    // expiry tests below rely on it without switching it on.
    EXPECT_EQ(client->Timeout(), 15);
    EXPECT_EQ(client->Retries(), 0);
    EXPECT_TRUE(client->AutoRefreshSession());
    EXPECT_EQ(client->Scheme(), "http");
    EXPECT_EQ(client->ServerKey(), "defaultkey");
}

// One long session whose steps build on each other: identities are linked before they are used to
// sign in, and the account is deleted last because that ends the session for everything after it.
TEST_F(GameClientTest, OperationsReachTheServerAndCompleteOnTheMainThread) {
    auto session = Await(client->AuthenticateDeviceAsync(kDevice));
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->Created());
    // The clock has not moved since the sign-in, so both limits count from kStart: one hour for
    // the auth token, seven days (604800 seconds) for the refresh token.
    EXPECT_EQ(session->ExpireTime(), kStart + 3600);
    EXPECT_EQ(session->RefreshExpireTime(), kStart + 604800);
    // The same device id now finds the account made above. The first session stays in use for the
    // rest of the test, so a second sign-in must not end it.
    EXPECT_FALSE(Await(client->AuthenticateDeviceAsync(kDevice))->Created());

    Await(client->LinkGoogleAsync(session, "google:ann"));
    Await(client->LinkAppleAsync(session, kAppleAnn, {{"nonce", "abc"}}));
    Await(client->LinkFacebookAsync(session, "facebook:ann"));
    // Linked and unlinked again, so the account read below must list only the device that signed
    // in.
    Await(client->LinkDeviceAsync(session, "second-device-id"));
    Await(client->UnlinkDeviceAsync(session, "second-device-id"));
    // Set directly on the server, not through the client, so the account must be fetched to see
    // it.
    ASSERT_TRUE(server->SetDisplayName(session->UserId(), "Ann"));
    const auto account = Await(client->GetAccountAsync(session));
    EXPECT_EQ(account.user.id, session->UserId());
    EXPECT_EQ(account.user.displayName, "Ann");
    EXPECT_EQ(account.user.googleId, "ann");
    EXPECT_EQ(account.user.appleId, "ann");
    EXPECT_EQ(account.user.facebookId, "ann");
    // This is kStart written as UTC text, since no test step has advanced the clock.
    EXPECT_EQ(account.user.updateTime, "2027-01-15T08:00:00Z");
    ASSERT_EQ(account.devices.size(), 1u);
    EXPECT_EQ(account.devices[0].id, kDevice);
    // Signing in by provider must lead back to the device's user, which holds only because the
    // three identities were linked above.
    EXPECT_EQ(Await(client->AuthenticateGoogleAsync("google:ann"))->UserId(), session->UserId());
    EXPECT_EQ(Await(client->AuthenticateAppleAsync(kAppleAnn, {{"nonce", "abc"}}))->UserId(),
              session->UserId());
    // Without the nonce the token is refused. If the call succeeded by mistake, value_or supplies
    // status 0, so the comparison fails instead of an empty optional being read.
    EXPECT_EQ(FailureOf<ApiResponseException>(client->AuthenticateAppleAsync(kAppleAnn))
                  .value_or(ApiResponseException(0, 0, ""))
                  .StatusCode(),
              401);
    EXPECT_EQ(Await(client->AuthenticateFacebookAsync("facebook:ann"))->UserId(),
              session->UserId());

    // The value is JSON held as text and must come back character for character. With no version
    // given, the write is unconditional.
    WriteStorageObject core{"player_data", "core", R"({"_currentLevel":20})", std::nullopt};
    const auto acks = Await(client->WriteStorageObjectsAsync(session, {core}));
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].userId, session->UserId());
    // An object that does not exist is left out of the answer and is not an error: two ids are
    // asked for and one object returns.
    const auto objects = Await(
        client->ReadStorageObjectsAsync(session, {{"player_data", "core", session->UserId()},
                                                  {"player_data", "missing", session->UserId()}}));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].value, core.value);
    // The acknowledged version equals the stored one, so a caller can use it for a conditional
    // write without reading the object first.
    EXPECT_EQ(objects[0].version, acks[0].version);
    EXPECT_EQ(objects[0].permissionRead, 1);

    const auto record = Await(client->WriteLeaderboardRecordAsync(
        session, "GLOBAL", 20, 0, std::string(R"({"DisplayName":"Ann"})")));
    EXPECT_EQ(record.score, 20);
    EXPECT_EQ(record.ownerId, session->UserId());
    EXPECT_EQ(record.metadata, R"({"DisplayName":"Ann"})");
    // The board keeps the better score: 7 is sent after 20, and the record that comes back still
    // says 20.
    EXPECT_EQ(Await(client->WriteLeaderboardRecordAsync(session, "GLOBAL", 7)).score, 20);

    // The answer waits for the main queue and resumes its awaiter there.
    std::optional<std::thread::id> resumedOn;
    // The coroutine reaches its captures through this lambda object, not through copies in its own
    // frame, so the lambda must stay alive until the task has finished. Keeping it in a named
    // variable ensures that.
    auto probe = [&]() -> tasks::Task<void> {
        co_await client->GetAccountAsync(session);
        resumedOn = std::this_thread::get_id();
    };
    auto probed = probe();
    // Leaves time for the answer to arrive while nothing runs the main queue. A client that
    // completed on its network thread would resume the probe during this pause and fail the two
    // checks below.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(probed.IsCompleted());
    EXPECT_FALSE(resumedOn.has_value());
    Await(probed);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());

    // Deletion invalidates the token long before its hour is over, so the next call gets 401, and
    // the object written earlier is gone with its owner.
    Await(client->DeleteAccountAsync(session));
    auto refused = FailureOf<ApiResponseException>(client->GetAccountAsync(session));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->StatusCode(), 401);
    EXPECT_TRUE(server->ListObjects().empty());
}

// Checks that the HTTP status, the gRPC code and the server's message all survive the trip into
// the exception, since callers have to tell one refusal from another.
TEST_F(GameClientTest, ServerRefusalsAreApiErrorsWithStatusCodeAndMessage) {
    auto a = Await(client->AuthenticateDeviceAsync(kDevice));
    auto b = Await(client->AuthenticateDeviceAsync("device-0002-abcdef"));
    Await(client->LinkGoogleAsync(a, "google:ann"));
    auto conflict = FailureOf<ApiResponseException>(client->LinkGoogleAsync(b, "google:ann"));
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->StatusCode(), 409);
    EXPECT_EQ(conflict->GrpcStatusCode(), 6);
    EXPECT_EQ(conflict->Message(), "Google ID is already in use.");
    // A conflict over an identity must not look like a storage version conflict, although its
    // status is 409. The storage case below is the reverse: status 400, yet a version conflict.
    EXPECT_FALSE(conflict->IsVersionConflict());

    // The version "*" means write only if the object does not exist yet. The same object therefore
    // succeeds once and is rejected the second time.
    WriteStorageObject first{"c", "k", "{}", std::string("*")};
    Await(client->WriteStorageObjectsAsync(a, {first}));
    auto version = FailureOf<ApiResponseException>(client->WriteStorageObjectsAsync(a, {first}));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->StatusCode(), 400);
    EXPECT_TRUE(version->IsVersionConflict());

    // The last argument asks that no account be made, so a device the server has not seen gives
    // 404 in place of a new user.
    auto unknown = FailureOf<ApiResponseException>(
        client->AuthenticateDeviceAsync("device-0003-abcdef", std::nullopt, false));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->StatusCode(), 404);
    EXPECT_EQ(unknown->Message(), "User account not found.");

    // Built by hand because it must reach the same server as the fixture's client and differ in
    // the server key alone.
    ClientSettings wrongKey;
    wrongKey.host = "127.0.0.1";
    wrongKey.port = server->Port();
    wrongKey.serverKey = "nope";
    auto wrong = HttpClient::Create(wrongKey, main.Poster()).Value();
    auto key = FailureOf<ApiResponseException>(wrong->AuthenticateDeviceAsync(kDevice));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->StatusCode(), 401);
    EXPECT_EQ(key->Message(), "Server key invalid");
}

TEST_F(GameClientTest, NoAnswerIsATransportErrorThatTellsATimeOutFromARefusal) {
    auto session = Await(client->AuthenticateDeviceAsync(kDevice));
    // The session is obtained first, while the server still runs. With the server stopped nothing
    // listens on its port, and the client must report NoConnection, not a time-out.
    server->Stop();
    auto refused = FailureOf<TransportException>(client->GetAccountAsync(session));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Failure(), TransportFailure::NoConnection);

    pev::test::LocalHttpServer slow;
    ASSERT_TRUE(slow.Start());
    // The reply is held for 5 seconds while the client below waits 0.3, so the time-out comes
    // first by a wide margin.
    slow.Route("POST", "/v2/account/authenticate/device", [](const auto&) {
        return pev::test::LocalHttpServer::Reply::With(200, "{}").Delay(5000ms);
    });
    ClientSettings s;
    s.host = "127.0.0.1";
    s.port = slow.Port();
    s.timeoutSeconds = 0.3;
    auto impatient = HttpClient::Create(s, main.Poster()).Value();
    auto timedOut = FailureOf<TransportException>(impatient->AuthenticateDeviceAsync(kDevice));
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->Failure(), TransportFailure::TimedOut);

    // Reuses the same port, which speaks plain HTTP, so the TLS handshake cannot succeed. The
    // longer limit keeps this failure from being reported as a time-out.
    s.scheme = "https";
    s.timeoutSeconds = 10;
    auto secure = HttpClient::Create(s, main.Poster()).Value();
    auto tls = FailureOf<TransportException>(secure->AuthenticateDeviceAsync(kDevice));
    ASSERT_TRUE(tls);
    EXPECT_EQ(tls->Failure(), TransportFailure::Tls);
}

// Sessions are tied to the client that made or restored them. Handing one to another client must
// fail before any request, or a token would travel to a server that did not issue it.
TEST_F(GameClientTest, AnotherServersSessionIsRefusedUnsent) {
    GameServerSettings otherSettings;
    auto other = StartServer(otherSettings);
    auto otherClient = ClientOf(*other);
    auto session = Await(client->AuthenticateDeviceAsync(kDevice));
    // Counted after the sign-in, so any later growth would come from a call that should have been
    // refused locally.
    const auto sentHere = server->RequestedPaths().size();

    auto refused = FailureOf<SessionException>(otherClient->GetAccountAsync(session));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Failure(), SessionFailure::OtherServer);
    auto refresh = FailureOf<SessionException>(otherClient->SessionRefreshAsync(session));
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->Failure(), SessionFailure::OtherServer);
    // A session restored from stored tokens belongs to the client that restored it.
    auto restored = otherClient->RestoreSession(session->AuthToken(), session->RefreshToken());
    ASSERT_TRUE(restored);
    // The tokens come from this client's own server, yet the call is refused: what counts is which
    // client restored the session, not where its tokens were issued.
    EXPECT_TRUE(FailureOf<SessionException>(client->LinkDeviceAsync(restored, "x-device-id")));
    // Restored without a client, so it belongs to no server and cannot be used for a call.
    auto unknown = Session::Restore(session->AuthToken(), session->RefreshToken());
    EXPECT_TRUE(FailureOf<SessionException>(client->GetAccountAsync(unknown)));
    // A null session is reported through the task as a SessionException, so callers handle it like
    // other failures.
    auto none = FailureOf<SessionException>(client->SessionRefreshAsync(nullptr));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Failure(), SessionFailure::NoSession);
    auto authOnly = client->RestoreSession(session->AuthToken(), "");
    ASSERT_TRUE(authOnly);
    auto noRefresh = FailureOf<SessionException>(client->SessionRefreshAsync(authOnly));
    ASSERT_TRUE(noRefresh);
    EXPECT_EQ(noRefresh->Failure(), SessionFailure::NoSession);
    EXPECT_TRUE(FailureOf<SessionException>(client->GetAccountAsync(nullptr)));

    EXPECT_TRUE(other->RequestedPaths().empty());
    EXPECT_EQ(server->RequestedPaths().size(), sentHere);
    // The same two tokens work once this client restores them, which shows that the refusals above
    // were not caused by bad tokens.
    EXPECT_EQ(Await(client->GetAccountAsync(
                        client->RestoreSession(session->AuthToken(), session->RefreshToken())))
                  .user.id,
              session->UserId());
}

TEST_F(GameClientTest, AutoRefreshRenewsASessionNearItsExpiryInPlace) {
    auto session = Await(client->AuthenticateDeviceAsync(kDevice));
    const std::string firstToken = session->AuthToken();
    // Moves 3240 seconds on, leaving 360. The next step moves 120 more, leaving 240, so the
    // refresh threshold must lie between four and six minutes.
    Advance(3600 - 6 * 60);  // six minutes left: no refresh yet
    Await(client->GetAccountAsync(session));
    EXPECT_EQ(session->AuthToken(), firstToken);
    Advance(2 * 60);  // four minutes left
    Await(client->GetAccountAsync(session));
    // The caller's own session object now holds the new token, so code that shares the pointer
    // needs no replacement. The new hour counts from the moment of the refresh.
    EXPECT_NE(session->AuthToken(), firstToken);
    EXPECT_EQ(session->ExpireTime(), now.load() + 3600);
    const auto paths = server->RequestedPaths();
    // Guards the index below. The refresh has to come directly before the call it was made for, so
    // that the call already carries the new token.
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[paths.size() - 2], "POST /v2/account/session/refresh");
    EXPECT_EQ(paths.back(), "GET /v2/account");

    client->SetAutoRefreshSession(false);
    const std::string secondToken = session->AuthToken();
    // Only 60 seconds remain, well inside the refresh window, but the token is still valid. With
    // automatic refresh off, the call must succeed with the old one.
    Advance(3600 - 60);
    Await(client->GetAccountAsync(session));
    EXPECT_EQ(session->AuthToken(), secondToken);
}

TEST_F(GameClientTest, AnExpiredRefreshTokenFailsCleanly) {
    auto session = Await(client->AuthenticateDeviceAsync(kDevice));
    const std::string token = session->AuthToken();
    // One second past the life of the refresh token, and far past the auth token's hour, so
    // neither can be used any more.
    Advance(604800 + 1);
    const auto before = server->RequestedPaths().size();
    auto call = FailureOf<ApiResponseException>(client->GetAccountAsync(session));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->StatusCode(), 401);
    EXPECT_EQ(call->Message(), "Auth token invalid");
    // No refresh was tried with a refresh token known to have expired.
    EXPECT_EQ(server->RequestedPaths().size(), before + 1);
    // Unlike the automatic refresh, an explicit one is still sent, and the server is the one to
    // refuse it. The failure must leave the session's token as it was.
    auto refresh = FailureOf<ApiResponseException>(client->SessionRefreshAsync(session));
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->Message(), "Refresh token invalid or expired.");
    EXPECT_EQ(session->AuthToken(), token);
}

TEST_F(GameClientTest, LogoutEndsBothTokensGivenAsText) {
    auto session = Await(client->AuthenticateDeviceAsync(kDevice));
    auto refreshed = Await(client->SessionRefreshAsync(session));
    // Refreshing returns the same session object, so the tokens passed to the logout below are the
    // new pair.
    EXPECT_EQ(refreshed, session);
    Await(client->SessionLogoutAsync(session->AuthToken(), session->RefreshToken()));
    // Logout was given only text and the session object still holds its tokens, so this refresh
    // reaches the server, which must know that the token was revoked.
    auto refresh = FailureOf<ApiResponseException>(client->SessionRefreshAsync(session));
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->StatusCode(), 401);
    EXPECT_TRUE(FailureOf<SessionException>(client->SessionLogoutAsync("", "")));
}

TEST_F(GameClientTest, LogsOneLinePerRequestWithoutTokensOrIdentities) {
    // Has to exist before the first request, or that request's line would be missing from the
    // expected list.
    pev::test::LogCapture log;
    auto session = Await(client->AuthenticateDeviceAsync(kDevice));
    Await(client->LinkGoogleAsync(session, "google:secret-subject"));
    Await(client->WriteStorageObjectsAsync(session,
                                           {{"c", "k", R"({"secretValue":1})", std::nullopt}}));
    Await(client->ReadStorageObjectsAsync(session, {{"c", "k", session->UserId()}}));
    // Leaves 60 seconds on the token, so the leaderboard call brings about a refresh and the log
    // must show two lines for it.
    Advance(3600 - 60);
    Await(client->WriteLeaderboardRecordAsync(session, "GLOBAL", 20));  // refreshes first
    // Taken after the refresh, so these are the tokens now in use; the earlier ones are covered by
    // the "eyJ" search below. The key is looked for both plainly and in the Base64 form that a
    // Basic header carries.
    const std::vector<std::string> secretsBefore = {kDevice,
                                                    "secret-subject",
                                                    "secretValue",
                                                    session->AuthToken(),
                                                    session->RefreshToken(),
                                                    "defaultkey",
                                                    base64::EncodeText("defaultkey:")};
    Await(client->SessionLogoutAsync(session->AuthToken(), session->RefreshToken()));
    // Only the log line of this refused call matters, so its result is dropped. The second device
    // signs in first, which accounts for the extra line before the 409.
    FailureOf<ApiResponseException>(client->LinkGoogleAsync(
        Await(client->AuthenticateDeviceAsync("device-0002-abcdef")), "google:secret-subject"));
    main.RunPending();

    std::vector<std::string> requestLines;
    for (const auto& m : log.Messages()) {
        for (const auto& secret : secretsBefore) {
            EXPECT_EQ(m.find(secret), std::string::npos) << m;
        }
        // The Base64 form of a JSON object that opens with a brace and a quote begins with these
        // letters, so this finds any web token, whichever session it came from.
        EXPECT_EQ(m.find("eyJ"), std::string::npos) << m;
        if (m.rfind("Game server: ", 0) == 0) requestLines.push_back(m);
    }
    const std::vector<std::string> expected = {
        "Game server: POST /v2/account/authenticate/device 200",
        "Game server: POST /v2/account/link/google 200",
        "Game server: PUT /v2/storage 200",
        "Game server: POST /v2/storage 200",
        "Game server: POST /v2/account/session/refresh 200",
        "Game server: POST /v2/leaderboard/GLOBAL 200",
        "Game server: POST /v2/session/logout 200",
        "Game server: POST /v2/account/authenticate/device 200",
        "Game server: POST /v2/account/link/google 409",
    };
    // Must stop the test on a mismatch, because the loop below indexes both lists. The order is
    // checked too, not just the set of lines.
    ASSERT_EQ(requestLines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The added space ends the status exactly, so 200 cannot match the start of a longer
        // number. The duration varies from run to run, so only its unit is checked.
        EXPECT_EQ(requestLines[i].rfind(expected[i] + " ", 0), 0u) << requestLines[i];
        EXPECT_NE(requestLines[i].find(" ms"), std::string::npos);
    }
}

}  // namespace
}  // namespace pev::server::test
