#include <memory>
#include <string>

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
    void SetUp() override {
        GameServersFixture::SetUp();
        system = std::make_shared<NakamaSystem>(pair, tokens, [this] { return Now(); });
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
        authenticator = std::make_shared<NakamaAuthenticator>(tokens, pair, system, nullptr, core);
        platform = engine::Application::platform();
    }
    void TearDown() override {
        engine::Application::SetPlatform(platform);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kGoogleLoggedInKey);
        engine::Preferences::DeleteKey(NakamaAuthenticator::kAppleUserIdKey);
    }
    void ReinitialiseSystem() {
        system->SetIsInitialized(false);
        Await(system->InitializeAsync());
        ASSERT_TRUE(system->IsInitialized());
    }

    std::shared_ptr<NakamaAuthTokens> tokens = std::make_shared<NakamaAuthTokens>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<NakamaSystem> system;
    std::shared_ptr<NakamaAuthenticator> authenticator;
    engine::RuntimePlatform platform{};
};

TEST_F(NakamaAuthenticatorTest, TheDeviceSessionIsRestoredSavedAndDeleted) {
    test::LogCapture log;
    auto stored = authenticator->GetDeviceSession();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UserId(), system->Session()->UserId());
    EXPECT_TRUE(log.ContainsExact("Nakama | Nakama Auth session  expire time " +
                                  std::to_string(system->Session()->ExpireTime())));
    EXPECT_FALSE(log.Contains(stored->AuthToken())) << "no token in the logs";

    EXPECT_FALSE(authenticator->GetSocialSession()) << "nothing stores a social session";
    EXPECT_TRUE(log.ContainsExact("Nakama | Nakama Auth session  expire time "));

    // The other server's tokens count as none.
    isTestUser = true;
    EXPECT_FALSE(authenticator->GetDeviceSession());
    isTestUser = false;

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

    Await(pair->LinkGoogleAsync(system->Session(), "google:someone"));
    EXPECT_FALSE(authenticator->IsAuthenticateWithGoogle()) << "the account fetched before";
    ReinitialiseSystem();
    EXPECT_TRUE(authenticator->IsAuthenticateWithGoogle());
    EXPECT_FALSE(authenticator->IsAuthenticateWithApple());
    EXPECT_FALSE(authenticator->IsAuthenticateWithFaceBook());

    authenticator->DeleteSession();
    EXPECT_FALSE(authenticator->IsAuthenticateWithGoogle()) << "no stored device session";

    // Tokens stored but no account fetched: logged, and false.
    authenticator->SaveSession(system->Session());
    auto fresh = std::make_shared<NakamaSystem>(pair, tokens, [this] { return Now(); });
    NakamaAuthenticator unfetched(tokens, pair, fresh, nullptr, core);
    test::LogCapture log;
    EXPECT_FALSE(unfetched.IsAuthenticateWithGoogle());
    EXPECT_TRUE(log.Contains("Nakama | exception "));
}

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

}  // namespace
}  // namespace pev
