/*
 * Checks how a device session is stored, how linked providers are reported and what a Google
 * sign-in does to the device's account, against servers run by the fixture. The system and the
 * authenticator share one token store and one client pair, so a session saved by either is seen by
 * both. Provider queries depend on the account fetched when the system initialises, so a test that
 * links a provider behind the system's back must initialise it again. The sign-in tests take three
 * paths: linking, moving to an existing account, and failing without a server.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/auth/nakama_authenticator.h"
#include "backend/game_servers_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "support/log_capture.h"

namespace pev {
namespace {

class NakamaAuthenticatorTest : public test::GameServersFixture {
  protected:
    // The base set-up comes first because the system is built on the pair and clock the base
    // fixture supplies. Initialising then stores a device session, which the tests take as their
    // starting point.
    void SetUp() override {
        GameServersFixture::SetUp();
        system = std::make_shared<NakamaSystem>(pair, tokens, [this] { return Now(); });
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
        authenticator = std::make_shared<NakamaAuthenticator>(tokens, pair, system, nullptr, core);
        platform = engine::Application::platform();
    }
    // The platform and the two provider marks are process-wide, so a value left behind would reach
    // later tests.
    void TearDown() override {
        engine::Application::SetPlatform(platform);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kGoogleLoggedInKey);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kAppleUserIdKey);
    }
    // The flag is cleared first so that the assertion proves this initialisation succeeded, rather
    // than finding the flag still set from SetUp.
    void ReinitialiseSystem() {
        system->SetIsInitialized(false);
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
    }

    std::shared_ptr<NakamaAuthTokens> tokens = std::make_shared<NakamaAuthTokens>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<NakamaSystem> system;
    std::shared_ptr<NakamaAuthenticator> authenticator;
    // The platform found in SetUp, kept because the provider table switches it row by row.
    engine::RuntimePlatform platform{};
};

TEST_F(NakamaAuthenticatorTest, TheDeviceSessionIsRestoredSavedAndDeleted) {
    test::LogCapture log;
    // The session is rebuilt from the stored tokens, so its user must match the one the system
    // signed in.
    auto stored = authenticator->GetDeviceSession();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UserId(), system->Session()->UserId());
    EXPECT_TRUE(log.ContainsExact("Nakama | Nakama Auth session  expire time " +
                                  std::to_string(system->Session()->ExpireTime())));
    EXPECT_FALSE(log.Contains(stored->AuthToken())) << "no token in the logs";

    EXPECT_FALSE(authenticator->GetSocialSession()) << "nothing stores a social session";
    // With no session the same line is logged with nothing after the last space. Only an exact
    // match tells it from the line with an expiry time above.
    EXPECT_TRUE(log.ContainsExact("Nakama | Nakama Auth session  expire time "));

    // The other server's tokens count as none.
    isTestUser = true;
    EXPECT_FALSE(authenticator->GetDeviceSession());
    isTestUser = false;

    // Both keys must go, the refresh token as well as the auth token. The stored session object
    // outlives the deletion, which lets the test save it back below.
    authenticator->DeleteSession();
    EXPECT_FALSE(engine::Preferences::HasKey(tokens->DeviceAuthTokenKey));
    EXPECT_FALSE(engine::Preferences::HasKey(tokens->DeviceRefreshTokenKey));
    EXPECT_FALSE(authenticator->GetDeviceSession());

    authenticator->SaveSession(stored);
    auto again = authenticator->GetDeviceSession();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->AuthToken(), stored->AuthToken());
    EXPECT_EQ(again->RefreshToken(), stored->RefreshToken());

    authenticator->SaveSession(nullptr);
    EXPECT_TRUE(authenticator->GetDeviceSession()) << "a missing session keeps the stored one";
}

TEST_F(NakamaAuthenticatorTest, TheProviderQueriesReadTheFetchedAccount) {
    EXPECT_FALSE(authenticator->IsAuthenticateWithGoogle());
    EXPECT_FALSE(authenticator->IsAuthenticateWithApple());
    EXPECT_FALSE(authenticator->IsAuthenticateWithFaceBook());

    // The link goes straight through the pair, so the server knows of it while the system still
    // holds the account it fetched earlier. The query turns true only after the system initialises
    // again.
    Await(pair->LinkGoogleAsync(system->Session(), "google:someone"));
    EXPECT_FALSE(authenticator->IsAuthenticateWithGoogle()) << "the account fetched before";
    ReinitialiseSystem();
    EXPECT_TRUE(authenticator->IsAuthenticateWithGoogle());
    EXPECT_FALSE(authenticator->IsAuthenticateWithApple());
    EXPECT_FALSE(authenticator->IsAuthenticateWithFaceBook());

    // The system still holds an account with Google linked, so the false answer shows that a
    // stored device session is required as well.
    authenticator->DeleteSession();
    EXPECT_FALSE(authenticator->IsAuthenticateWithGoogle()) << "no stored device session";

    // Tokens stored but no account fetched: logged, and false.
    authenticator->SaveSession(system->Session());
    // This system shares the tokens but is never initialised, which separates having a session
    // from having an account. The query must answer false without letting the exception out.
    auto fresh = std::make_shared<NakamaSystem>(pair, tokens, [this] { return Now(); });
    NakamaAuthenticator unfetched(tokens, pair, fresh, nullptr, core);
    test::LogCapture log;
    EXPECT_FALSE(unfetched.IsAuthenticateWithGoogle());
    EXPECT_TRUE(log.Contains("Nakama | exception "));
}

// The Google mark counts on both platforms, a stored Apple id only on the iPhone. In the third row
// Android has an Apple id and still expects false, with no Apple line logged.
TEST_F(NakamaAuthenticatorTest, AnyProviderLoggedInCountsAppleOnIPhoneOnly) {
    struct Case {
        engine::RuntimePlatform platform;
        int google;  // the stored mark; 0: none
        bool apple;
        bool expected;
        const char* appleLine;  // null: no Apple line
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, 0, false, false, nullptr},
        {engine::RuntimePlatform::Android, 1, false, true, nullptr},
        {engine::RuntimePlatform::Android, 0, true, false, nullptr},
        {engine::RuntimePlatform::IPhonePlayer, 0, true, true,
         "Nakama logout | Apple logged in :True"},
        {engine::RuntimePlatform::IPhonePlayer, 0, false, false,
         "Nakama logout | Apple logged in :False"},
        {engine::RuntimePlatform::IPhonePlayer, 1, false, true,
         "Nakama logout | Apple logged in :False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.platform) << " google " << c.google
                                        << " apple " << c.apple);
        engine::Application::SetPlatform(c.platform);
        // Both marks are removed first, so a row does not inherit those of the row before, and a 0
        // is tested as a missing key instead of a stored zero.
        engine::Preferences::DeleteKey(NakamaAuthenticator::kGoogleLoggedInKey);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kAppleUserIdKey);
        if (c.google)
            engine::Preferences::SetInt(NakamaAuthenticator::kGoogleLoggedInKey, c.google);
        if (c.apple)
            engine::Preferences::SetString(NakamaAuthenticator::kAppleUserIdKey, "apple-id");
        test::LogCapture log;
        EXPECT_EQ(authenticator->AnyProvidersLoggedIn(), c.expected);
        EXPECT_TRUE(log.ContainsExact(std::string("Nakama logout | Google logged in :") +
                                      (c.google ? "True" : "False")));
        if (c.appleLine) {
            EXPECT_TRUE(log.ContainsExact(c.appleLine));
        } else {
            EXPECT_FALSE(log.Contains("Apple logged in"));
        }
    }
}

// Signs in with Google as the buttons do and records what the player would see.
struct GoogleSignIn {
    // Counts calls of the failure callback, so a test can tell one report from two.
    int fails = 0;
    // Holds one entry per success event, in order. True means the Google id was newly linked to
    // the device's account, false that the sign-in led to an account that already existed.
    std::vector<bool> successes;
    // Declared last and so destroyed first, before the fields its handler writes to.
    Subscription heard;
};

TEST_F(NakamaAuthenticatorTest, AGoogleSignInLinksTheDevicesAccount) {
    GoogleSignIn seen;
    seen.heard = authenticator->OnLoginSuccess().Subscribe(
        [&](bool isNew) { seen.successes.push_back(isNew); });
    // Set to 1 beforehand, so the 0 expected below can only come from the sign-in.
    engine::Preferences::SetInt("LogoutNakama", 1);
    const std::string deviceUser = system->Session()->UserId();
    auto session =
        Await(authenticator->AuthenticateWithGoogle("google:alice", [&] { ++seen.fails; }));
    ASSERT_TRUE(session);
    // No other account holds this Google id, so the device keeps its own user and gains the link.
    EXPECT_EQ(session->UserId(), deviceUser);
    EXPECT_EQ(seen.fails, 0);
    EXPECT_EQ(seen.successes, std::vector<bool>{true});
    EXPECT_TRUE(authenticator->OnLoginSequence());
    EXPECT_EQ(engine::Preferences::GetInt("LogoutNakama"), 0);
    // Asks the server afresh instead of the account held by the system, so the link is shown to
    // exist there.
    auto account = Await(pair->GetAccountAsync(authenticator->GetDeviceSession()));
    EXPECT_TRUE(account.user.googleId.has_value());
}

TEST_F(NakamaAuthenticatorTest, AGoogleIdOfAnotherAccountMovesTheDeviceThere) {
    struct Case {
        const char* name;
        const char* oldProvider;  // the device account's own Google id; null: a guest
        bool oldKept;
    };
    const Case cases[] = {{"a guest account is deleted", nullptr, false},
                          {"an account with a provider is kept", "google:carol", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row begins with a restarted server and without the device's auth token, so it does
        // not carry on with the account the last row moved to.
        ASSERT_TRUE(production->Restart());
        engine::Preferences::DeleteKey(tokens->DeviceAuthTokenKey);
        ReinitialiseSystem();
        auto old = system->Session();
        // Initialising again after the link makes the fetched account show the provider, which is
        // what sets this row apart from the guest.
        if (c.oldProvider) {
            Await(pair->LinkGoogleAsync(old, c.oldProvider));
            ReinitialiseSystem();
        }
        // Creates the other account before the sign-in, so google:bob is already taken and cannot
        // simply be linked to the device.
        auto existing = Await(pair->AuthenticateGoogleAsync("google:bob"));
        GoogleSignIn seen;
        seen.heard = authenticator->OnLoginSuccess().Subscribe(
            [&](bool isNew) { seen.successes.push_back(isNew); });
        auto session =
            Await(authenticator->AuthenticateWithGoogle("google:bob", [&] { ++seen.fails; }));
        ASSERT_TRUE(session);
        EXPECT_EQ(session->UserId(), existing->UserId());
        EXPECT_EQ(seen.fails, 0);
        EXPECT_EQ(seen.successes, std::vector<bool>{false});
        // The move must reach both places a session is kept: the stored tokens and the running
        // system.
        EXPECT_EQ(authenticator->GetDeviceSession()->UserId(), existing->UserId());
        EXPECT_EQ(system->Session()->UserId(), existing->UserId()) << "re-initialised there";
        // The device id now leads to the provider's account.
        auto again = Await(pair->AuthenticateDeviceAsync(
            engine::Application::deviceUniqueIdentifier(), std::nullopt, false));
        // The final false in the call above forbids creating an account, so a match proves the
        // device id was moved over and not registered anew.
        EXPECT_EQ(again->UserId(), existing->UserId());
        if (c.oldProvider) {
            // The old account is still reached through its own provider, under the same user id.
            auto kept = Await(pair->AuthenticateGoogleAsync(c.oldProvider));
            EXPECT_EQ(kept->UserId(), old->UserId());
        } else {
            // The old session is expected to fail, so the task is run to its end and inspected
            // rather than awaited for a result.
            auto gone = pair->GetAccountAsync(old);
            EXPECT_TRUE(main.RunUntil([&] { return gone.IsCompleted(); }));
            EXPECT_TRUE(gone.IsFaulted());
        }
    }
}

TEST_F(NakamaAuthenticatorTest, AGoogleSignInWithoutTheServerFailsAndKeepsTheDevicesAccount) {
    const std::string deviceUser = system->Session()->UserId();
    production->Stop();
    GoogleSignIn seen;
    seen.heard = authenticator->OnLoginSuccess().Subscribe(
        [&](bool isNew) { seen.successes.push_back(isNew); });
    // Set to true beforehand so that the false below proves a failed sign-in clears it.
    authenticator->SetOnLoginSequence(true);
    auto session =
        Await(authenticator->AuthenticateWithGoogle("google:alice", [&] { ++seen.fails; }));
    EXPECT_FALSE(session);
    EXPECT_EQ(seen.fails, 1) << "the failure popup replaces the busy one";
    EXPECT_TRUE(seen.successes.empty());
    EXPECT_FALSE(authenticator->OnLoginSequence());
    // Fatal, because the next line reads through the session.
    ASSERT_TRUE(authenticator->GetDeviceSession());
    EXPECT_EQ(authenticator->GetDeviceSession()->UserId(), deviceUser) << "still its own";
}

}  // namespace
}  // namespace pev
