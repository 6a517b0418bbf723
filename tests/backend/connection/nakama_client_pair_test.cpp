/*
 * Checks that one client pair sends each call to the server chosen by a flag, and that the flag is
 * read at the call and not when the pair is built. A table of calls with their expected requests
 * drives two tests: one gives each call a session of the right server, the other a session of the
 * wrong one. The servers record what reaches them, so the tests can also prove that nothing was
 * sent. The remaining tests cover restored sessions and a pair with one client missing.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/connection/nakama_client_pair.h"
#include "backend/game_servers_fixture.h"
#include "platform/server/errors.h"

namespace pev {
namespace {

using Paths = std::vector<std::string>;

class NakamaClientPairTest : public test::GameServersFixture {
  protected:
    // A signed-in session on each server, made through that server's own client.
    void SignInOnBoth() {
        // Each session comes from its own server's client and not through the pair, so the
        // sign-ins do not rely on the routing under test.
        productionSession = Await(
            productionClient->AuthenticateDeviceAsync("device-prod-0001", std::nullopt, true));
        testSession =
            Await(testClient->AuthenticateDeviceAsync("device-test-0001", std::nullopt, true));
        // Drops the sign-ins from the records, or they would count among the first call's
        // requests.
        ForgetRequests();
    }
    server::SessionPtr SessionOf(bool test) const { return test ? testSession : productionSession; }

    server::SessionPtr productionSession;
    server::SessionPtr testSession;
};

// One table row. The requests list is the complete, ordered traffic the call may cause, written as
// method and path; the refusal test reads its first entry, so it must not be empty.
struct PairCall {
    const char* name;
    // The call through the pair, given the session of the server it should reach.
    std::function<tasks::Task<>(NakamaClientPair&, server::SessionPtr)> call;
    Paths requests;
};

// These overloads turn tasks with different results into the plain task the table stores. The task
// is taken by value, so the coroutine keeps it alive while it waits. A failure is not swallowed:
// it passes through co_await into the returned task, where the refusal test looks for it.
tasks::Task<> Drop(tasks::Task<server::SessionPtr> task) {
    co_await task;
}
tasks::Task<> Drop(tasks::Task<server::ApiAccount> task) {
    co_await task;
}
tasks::Task<> Drop(tasks::Task<std::vector<server::StorageObject>> task) {
    co_await task;
}
tasks::Task<> Drop(tasks::Task<std::vector<server::StorageObjectAck>> task) {
    co_await task;
}
tasks::Task<> Drop(tasks::Task<server::LeaderboardRecord> task) {
    co_await task;
}

// Built on the first call and shared after that. Order matters: the device id linked early is the
// one unlinked at the end, and the storage object is written before it is read. The two
// authenticate entries ignore the session they are given.
const std::vector<PairCall>& Calls() {
    static const std::vector<PairCall> calls{
        {"authenticate device",
         [](NakamaClientPair& p, server::SessionPtr) {
             return Drop(p.AuthenticateDeviceAsync("device-other-0001", std::nullopt, true));
         },
         {"POST /v2/account/authenticate/device"}},
        {"authenticate google",
         [](NakamaClientPair& p, server::SessionPtr) {
             return Drop(p.AuthenticateGoogleAsync("google:pair-subject"));
         },
         {"POST /v2/account/authenticate/google"}},
        {"link device",
         [](NakamaClientPair& p, server::SessionPtr s) {
             return p.LinkDeviceAsync(s, "device-link-0001");
         },
         {"POST /v2/account/link/device"}},
        {"refresh",
         [](NakamaClientPair& p, server::SessionPtr s) { return Drop(p.SessionRefreshAsync(s)); },
         {"POST /v2/account/session/refresh"}},
        {"get account",
         [](NakamaClientPair& p, server::SessionPtr s) { return Drop(p.GetAccountAsync(s)); },
         {"GET /v2/account"}},
        {"write storage",
         [](NakamaClientPair& p, server::SessionPtr s) {
             return Drop(p.WriteStorageObjectsAsync(
                 s, {{"player_data", "core", R"({"a":1})", std::nullopt, 1, 1}}));
         },
         {"PUT /v2/storage"}},
        {"read storage",
         [](NakamaClientPair& p, server::SessionPtr s) {
             return Drop(p.ReadStorageObjectsAsync(s, {{"player_data", "core", s->UserId()}}));
         },
         {"POST /v2/storage"}},
        {"leaderboard",
         [](NakamaClientPair& p, server::SessionPtr s) {
             return Drop(p.WriteLeaderboardRecordAsync(s, "GLOBAL", 20));
         },
         {"POST /v2/leaderboard/GLOBAL"}},
        {"unlink device",
         [](NakamaClientPair& p, server::SessionPtr s) {
             return p.UnlinkDeviceAsync(s, "device-link-0001");
         },
         {"POST /v2/account/unlink/device"}},
    };
    return calls;
}

// Each call with the flag either way reaches the flag's server only, and the very next call
// after a flip goes to the other one.
TEST_F(NakamaClientPairTest, EveryCallGoesWhereTheFlagPointsAtThatCall) {
    SignInOnBoth();
    for (bool test : {false, true}) {
        for (const PairCall& call : Calls()) {
            SCOPED_TRACE(std::string(call.name) + (test ? " as tester" : " as player"));
            // Set immediately before the call, since the flag's value at that moment decides the
            // server.
            isTestUser = test;
            Await(call.call(*pair, SessionOf(test)));
            const Paths none;
            // The whole list is compared, so a repeated or additional request fails as well as a
            // missing one.
            EXPECT_EQ(NewRequests(test ? *testServer : *production), call.requests);
            EXPECT_EQ(NewRequests(test ? *production : *testServer), none);
        }
    }
    // Property reads follow the flag too.
    isTestUser = true;
    // Compares the client itself, not merely an equal configuration.
    EXPECT_EQ(pair->Client(), testClient);
    EXPECT_EQ(pair->Port(), testServer->Port());
    isTestUser = false;
    EXPECT_EQ(pair->Client(), productionClient);
    EXPECT_EQ(pair->Port(), production->Port());
    EXPECT_EQ(pair->Host(), "127.0.0.1");
    EXPECT_EQ(pair->ServerKey(), "defaultkey");
    EXPECT_EQ(pair->Scheme(), "http");
    EXPECT_EQ(pair->Retries(), 0);
    // The flag points at production here, so the setter must change that client alone.
    pair->SetTimeout(4);
    EXPECT_EQ(productionClient->Timeout(), 4);
    EXPECT_NE(testClient->Timeout(), 4);
}

TEST_F(NakamaClientPairTest, RestoredSessionsBelongToTheFlagsServer) {
    SignInOnBoth();
    isTestUser = true;
    // The same token texts are restored twice with only the flag changed. The issuer follows the
    // flag, so it is not read from the token.
    auto restored = pair->RestoreSession(testSession->AuthToken(), testSession->RefreshToken());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Issuer().port, testServer->Port());
    isTestUser = false;
    restored = pair->RestoreSession(testSession->AuthToken(), testSession->RefreshToken());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Issuer().port, production->Port());
}

// A session of the server the flag no longer points at is refused unsent.
TEST_F(NakamaClientPairTest, AnotherServersSessionIsRefusedWithNothingSent) {
    SignInOnBoth();
    for (bool test : {false, true}) {
        for (const PairCall& call : Calls()) {
            // The sign-ins take no session and so cannot be given the wrong one. That leaves seven
            // of the nine calls, each tried in both directions.
            if (call.requests[0].find("/authenticate/") != std::string::npos) continue;
            SCOPED_TRACE(std::string(call.name) + (test ? " as tester" : " as player"));
            isTestUser = test;
            // The negation picks the session of the server the flag does not point at.
            auto task = call.call(*pair, SessionOf(!test));
            ASSERT_TRUE(main.RunUntil([&] { return task.IsCompleted(); }));
            try {
                task.GetResult();
                // Without this, a call that went through would raise nothing and the test would
                // pass.
                ADD_FAILURE() << "the call was not refused";
            } catch (const server::SessionException& e) {
                EXPECT_EQ(e.Failure(), server::SessionFailure::OtherServer);
            }
            const Paths none;
            // Both records must be empty: the call may neither go to the flag's server nor fall
            // back to the one that issued the session.
            EXPECT_EQ(NewRequests(*production), none);
            EXPECT_EQ(NewRequests(*testServer), none);
        }
    }
}

TEST_F(NakamaClientPairTest, ASideWithoutAClientFailsItsCalls) {
    // The first argument is the test server's client, so only the tester's side is missing.
    NakamaClientPair half(nullptr, productionClient, [this] { return isTestUser; });
    isTestUser = true;
    // Plain reads answer with empty values instead of failing, and a restore gives null.
    EXPECT_EQ(half.Client(), nullptr);
    EXPECT_EQ(half.Port(), 0);
    EXPECT_EQ(half.Host(), "");
    EXPECT_EQ(half.RestoreSession("a", "b"), nullptr);
    // The call itself still returns a task; the error comes out only when the result is taken.
    auto task = half.AuthenticateDeviceAsync("device-none-0001", std::nullopt, true);
    ASSERT_TRUE(main.RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_THROW(task.GetResult(), server::TransportException);
    const Paths none;
    EXPECT_EQ(NewRequests(*production), none);
    // The same pair works again once the flag points at the side that has a client, so the earlier
    // failure leaves nothing behind.
    isTestUser = false;
    Await(half.AuthenticateDeviceAsync("device-none-0001", std::nullopt, true));
    EXPECT_EQ(NewRequests(*production), Paths{"POST /v2/account/authenticate/device"});
}

}  // namespace
}  // namespace pev
