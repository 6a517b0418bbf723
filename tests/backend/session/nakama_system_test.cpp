/*
 * Exercises the sign-in of a player at start: which stored tokens are reused, refreshed or
 * dropped, and when the device itself authenticates. Each test prepares the preferences, moves the
 * clock or stops a server, starts a new system over the same storage as a later run would, and
 * compares the exact list of requests sent. A stored social session goes first and the device
 * account is the fallback. Tokens are compared through the sealing store, since the raw preference
 * holds another text.
 */
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/game_servers_fixture.h"
#include "backend/session/nakama_system.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using Paths = std::vector<std::string>;

constexpr const char* kAuth = "nakama.authToken";
constexpr const char* kRefresh = "nakama.refreshToken";
constexpr const char* kSocialAuth = "nakama.socialAuthToken";
constexpr const char* kSocialRefresh = "nakama.socialRefreshToken";
constexpr const char* kDeviceId = "nakama.deviceId";

class NakamaSystemTest : public test::GameServersFixture {
  protected:
    // Each call gives a system with no memory of earlier ones, over the same preferences and
    // servers, which is how the tests act out a further run of the game.
    std::unique_ptr<NakamaSystem> NewSystem() {
        return std::make_unique<NakamaSystem>(pair, std::make_shared<NakamaAuthTokens>(),
                                              [this] { return Now(); });
    }
    void Start(NakamaSystem& system) { Await(system.InitializeAsync()); }

    // A social account's session stored as a sign-in of an earlier run left it.
    server::SessionPtr StoreSocialSession(const std::string& subject, bool plain = false) {
        // The account is made on the production server, so tests using this session must leave
        // isTestUser off.
        auto session = Await(productionClient->AuthenticateGoogleAsync("google:" + subject));
        auto& preferences = engine::Preferences::Store();
        // The plain form writes the raw token straight into the preferences, bypassing the sealing
        // store.
        if (plain) {
            preferences.SetString(kSocialAuth, session->AuthToken());
            preferences.SetString(kSocialRefresh, session->RefreshToken());
        } else {
            server::ProtectedTokenStore store(preferences, data.Path());
            store.Set(kSocialAuth, session->AuthToken());
            store.Set(kSocialRefresh, session->RefreshToken());
        }
        // Drops the helper's own sign-in from the record, so the test sees only what the system
        // sends.
        ForgetRequests();
        return session;
    }

    std::string Stored(const char* key) { return engine::Preferences::GetString(key); }
    std::string Token(const char* key) {
        server::ProtectedTokenStore store(engine::Preferences::Store(), data.Path());
        return store.GetString(key);
    }
    const game_server::UserRow* UserOf(const std::string& id) {
        // The rows are kept in the member because the returned pointer points into it; the next
        // call replaces the list and leaves earlier pointers dangling.
        users = production->ListUsers();
        for (const auto& user : users) {
            if (user.id == id) return &user;
        }
        return nullptr;
    }

    std::vector<game_server::UserRow> users;
    const Paths none;
};

TEST_F(NakamaSystemTest, AFreshInstallAuthenticatesTheDeviceAndKeepsItsTokensSealed) {
    test::LogCapture log;
    auto system = NewSystem();
    Start(*system);
    EXPECT_EQ(NewRequests(*production),
              (Paths{"POST /v2/account/authenticate/device", "GET /v2/account"}));
    ASSERT_TRUE(system->IsInitialized());
    ASSERT_TRUE(system->Session());
    ASSERT_TRUE(system->Account());
    EXPECT_EQ(system->UserId(), system->Session()->UserId());
    EXPECT_TRUE(log.ContainsExact("Initialized nakama. " + system->Session()->UserId()));

    const std::string deviceId = engine::Application::deviceUniqueIdentifier();
    // Unlike the tokens, the device id is stored as it is.
    EXPECT_EQ(Stored(kDeviceId), deviceId);
    const auto* user = UserOf(system->UserId());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->deviceIds, std::vector<std::string>{deviceId});
    // Sealed: the preference is not the token, the store gives it back.
    EXPECT_NE(Stored(kAuth), system->Session()->AuthToken());
    EXPECT_NE(Stored(kRefresh), system->Session()->RefreshToken());
    EXPECT_EQ(Token(kAuth), system->Session()->AuthToken());
    EXPECT_EQ(Token(kRefresh), system->Session()->RefreshToken());
    // No line carries a token or the device id.
    for (const auto& message : log.Messages()) {
        EXPECT_EQ(message.find(system->Session()->AuthToken()), std::string::npos) << message;
        EXPECT_EQ(message.find(system->Session()->RefreshToken()), std::string::npos) << message;
        EXPECT_EQ(message.find(deviceId), std::string::npos) << message;
    }
}

// Reuse shows in the requests: a valid stored session costs just the account read, with no
// authentication before it.
TEST_F(NakamaSystemTest, AStoredDeviceSessionIsReusedUntilItExpires) {
    auto first = NewSystem();
    Start(*first);
    const std::string userId = first->UserId();
    ForgetRequests();

    auto second = NewSystem();
    Start(*second);
    EXPECT_EQ(NewRequests(*production), Paths{"GET /v2/account"});
    EXPECT_EQ(second->UserId(), userId);

    // Expired: authenticated again by the device, never refreshed; the same account.
    Advance(kAuthSeconds + 10);
    // At 3610 seconds the auth token of 3600 is over while the refresh token, good for 604800,
    // still holds. The device path authenticates again all the same.
    auto third = NewSystem();
    Start(*third);
    EXPECT_EQ(NewRequests(*production),
              (Paths{"POST /v2/account/authenticate/device", "GET /v2/account"}));
    EXPECT_EQ(third->UserId(), userId);
}

// The social account wins over the device: its token is used unchanged and the device is linked to
// it. The second round shows that linking an already linked device does no harm and that the user
// keeps one device id, not two.
TEST_F(NakamaSystemTest, AValidSocialSessionGetsTheDeviceLinkedAtEveryStart) {
    test::LogCapture log;
    auto social = StoreSocialSession("alice");
    for (int start = 0; start < 2; ++start) {
        auto system = NewSystem();
        Start(*system);
        EXPECT_EQ(NewRequests(*production),
                  (Paths{"POST /v2/account/link/device", "GET /v2/account"}));
        EXPECT_EQ(system->UserId(), social->UserId());
        EXPECT_EQ(system->Session()->AuthToken(), social->AuthToken());
    }
    EXPECT_TRUE(log.ContainsExact(
        "Nakama || Authorize Eski kullanıcı hesabı tespit edildi . Device sessionuna bağla"));
    EXPECT_TRUE(log.ContainsExact("Nakama | Authorize social session  expire time " +
                                  std::to_string(social->ExpireTime())));
    const auto* user = UserOf(social->UserId());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->deviceIds,
              std::vector<std::string>{engine::Application::deviceUniqueIdentifier()});
    EXPECT_FALSE(engine::Preferences::HasKey(kAuth)) << "the social path writes no device key";
}

// Past 3600 seconds but well inside 604800, so the refresh token can still renew the session. The
// renewed tokens go under the device keys, and the link follows with the new session.
TEST_F(NakamaSystemTest, AnExpiredSocialSessionIsRefreshedUnderTheDeviceKeysOnly) {
    auto social = StoreSocialSession("bob");
    const std::string storedSocial = Stored(kSocialAuth);
    Advance(kAuthSeconds + 10);
    test::LogCapture log;
    auto system = NewSystem();
    Start(*system);
    EXPECT_EQ(NewRequests(*production), (Paths{"POST /v2/account/session/refresh",
                                               "POST /v2/account/link/device", "GET /v2/account"}));
    EXPECT_EQ(system->UserId(), social->UserId());
    EXPECT_EQ(Token(kAuth), system->Session()->AuthToken());
    EXPECT_NE(Token(kAuth), social->AuthToken());
    EXPECT_EQ(Stored(kSocialAuth), storedSocial) << "the social keys keep their tokens";
    // The same label is logged for two different times: the refresh expiry of the stored social
    // session here, and the auth expiry of the renewed session below.
    EXPECT_TRUE(log.ContainsExact("Nakama | Authorize new session expire time  " +
                                  std::to_string(social->RefreshExpireTime())));
    EXPECT_TRUE(log.ContainsExact("Nakama | Authorize new session expire time  " +
                                  std::to_string(system->Session()->ExpireTime())));
}

// The clock passes 604800 seconds, so neither social token can open a session. The delete is sent
// and refused, and the start goes on to the device, which was never linked to this account and so
// gets another one.
TEST_F(NakamaSystemTest, BothSocialTokensExpiredSendTheDeleteAndTheDeviceDecides) {
    auto social = StoreSocialSession("carol");
    Advance(kRefreshSeconds + 10);
    test::LogCapture log;
    auto system = NewSystem();
    Start(*system);
    EXPECT_EQ(
        NewRequests(*production),
        (Paths{"DELETE /v2/account", "POST /v2/account/authenticate/device", "GET /v2/account"}));
    EXPECT_TRUE(log.Contains("Possible refresh token expired!!! "));
    ASSERT_TRUE(system->IsInitialized());
    EXPECT_NE(system->UserId(), social->UserId()) << "the device has an account of its own";
    EXPECT_NE(UserOf(social->UserId()), nullptr) << "the refused delete removed nothing";
}

TEST_F(NakamaSystemTest, APlainTokenOfAnEarlierVersionIsReadAndSealed) {
    // Starting the system is enough to move a plain token over: it signs in with it and leaves the
    // sealed form under the same key.
    auto social = StoreSocialSession("dave", /*plain=*/true);
    auto system = NewSystem();
    Start(*system);
    EXPECT_EQ(system->UserId(), social->UserId());
    EXPECT_NE(Stored(kSocialAuth), social->AuthToken());
    // Inequality alone would also hold for a token with a prefix, so the raw text must not occur
    // anywhere inside the stored value.
    EXPECT_EQ(Stored(kSocialAuth).find(social->AuthToken()), std::string::npos);
    EXPECT_EQ(Token(kSocialAuth), social->AuthToken());
}

TEST_F(NakamaSystemTest, WithoutAServerFourTriesEndTheStartUninitialised) {
    production->Stop();
    test::LogCapture log;
    auto system = NewSystem();
    auto task = system->InitializeAsync();
    // Pumped by hand rather than through Await, so that the outcome of the task can be examined on
    // its own. A failed start ends as a successful task with the initialized flag off, so callers
    // must test the flag and not wait for an exception.
    ASSERT_TRUE(main.RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(system->IsInitialized());
    EXPECT_FALSE(system->Account());
    int caught = 0;
    // A search from the end limited to position 0 matches only at the start of the line; each
    // match adds 1 to the count.
    for (const auto& message : log.Messages())
        caught += message.rfind("Caught exception: ", 0) == 0;
    EXPECT_EQ(caught, 4);
    EXPECT_EQ(log.Messages().size() > 0, true);
    EXPECT_TRUE(log.Contains("Nakama || Device authentication failed: "));
    // Asked again, the finished start is handed back: nothing is retried.
    EXPECT_TRUE(system->InitializeAsync().IsCompleted());
}

// Clearing the initialized flag is what lets InitializeAsync run again; otherwise it hands back
// the finished start.
TEST_F(NakamaSystemTest, AForcedReinitialisationReplacesSessionAndAccount) {
    auto system = NewSystem();
    Start(*system);
    const auto firstSession = system->Session();
    const std::string firstUser = system->UserId();
    ForgetRequests();

    // The sign-out leaves no device tokens: the next start makes a new account.
    engine::Preferences::DeleteKey(kAuth);
    engine::Preferences::DeleteKey(kRefresh);
    // With the accounts gone, the same device id is unknown to the server and gets a different
    // user id. Without the restart the device would find its old account again.
    ASSERT_TRUE(production->Restart());  // a memory database starts empty
    system->SetIsInitialized(false);
    Start(*system);
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_NE(system->Session(), firstSession);
    EXPECT_NE(system->UserId(), firstUser);
    EXPECT_EQ(system->Account()->user.id, system->Session()->UserId());
}

// The stored tokens belong to production. After the switch they are not offered as a device
// session, the test server gets a device authentication instead, and production hears nothing.
TEST_F(NakamaSystemTest, TokensOfTheOtherServerAreNeverSentThere) {
    auto system = NewSystem();
    Start(*system);
    const std::string productionToken = system->Session()->AuthToken();
    ForgetRequests();

    isTestUser = true;
    EXPECT_EQ(system->GetDeviceSession(), nullptr);
    system->SetIsInitialized(false);
    Start(*system);
    EXPECT_EQ(NewRequests(*testServer),
              (Paths{"POST /v2/account/authenticate/device", "GET /v2/account"}));
    EXPECT_EQ(NewRequests(*production), none);
    // The port tells the two servers apart, since both run on 127.0.0.1.
    EXPECT_EQ(system->Session()->Issuer().port, testServer->Port());
    EXPECT_NE(system->Session()->AuthToken(), productionToken);
}

// Needs no server, only a data folder, as the identifier lives in a file there. It is the key to a
// device account, so a changed value would sign the player in to another account.
TEST(DeviceUniqueIdentifier, MadeOnceOwnerOnlyAndReadBackUnchanged) {
    test::TempDataFolder data;
    const std::string id = engine::Application::deviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::Application::deviceUniqueIdentifier(), id);
    struct stat info {};
    ASSERT_EQ(::stat(data.File("device_id").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(File::ReadAllText(data.File("device_id")), id);

    // A damaged file is kept aside and a new identifier made; another folder, another one.
    File::WriteAllText(data.File("device_id"), "not an id");
    const std::string remade = engine::Application::deviceUniqueIdentifier();
    EXPECT_NE(remade, id);
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_TRUE(File::Exists(data.File("device_id.unreadable")));
    // The newer folder becomes the current one while the first still exists, so the identifier is
    // looked up there, not found, and made anew.
    test::TempDataFolder other;
    EXPECT_NE(engine::Application::deviceUniqueIdentifier(), remade);
}

}  // namespace
}  // namespace pev
