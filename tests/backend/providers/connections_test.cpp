/*
 * Drives the Google, Apple and Facebook connections through sign-ins whose outcome is scripted
 * beforehand, and checks what the player and the log get to see. SetUp installs local SDK objects
 * as the process-wide instances, and each test sets the next answer through Controls() before it
 * calls Login. Nothing completes until frames run, so the tests step the rig and poll the
 * connection's last task. The rig's log is shared evidence for both messages and popups, which is
 * why it is cleared before each attempt. TearDown removes the instances, the stored keys and the
 * platform override, since all of these outlive a test.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/providers/apple_connection.h"
#include "backend/providers/facebook_connection.h"
#include "backend/providers/google_connection.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/apple_sign_in_local.h"
#include "platform/sdk/google_sign_in_local.h"
#include "platform/sdk/local_services.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// The three providers over the desktop stand-ins, in a scene with the popup manager and no
// server behind them; frames are an eighth of a second, so the 15 s bound is 120 frames.
class ConnectionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kept so that TearDown can put it back: the platform is process-wide, and later tests in
        // the same binary would otherwise run as an iPhone.
        platform = engine::Application::platform();
        engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
        google = std::make_shared<sdk::LocalGoogleSignIn>(sdk::GoogleSignInControls{});
        sdk::IGoogleSignIn::SetInstance(google);
        apple = std::make_shared<sdk::LocalAppleSignIn>(sdk::AppleSignInControls{});
        sdk::IAppleSignIn::SetInstance(apple);
        social = std::make_shared<sdk::LocalSocialSdk>(sdk::SocialControls{});
        sdk::ISocialSdk::SetInstance(social);
        social->Initialize([] {}, [](bool) {});
        rig.RunFrames(2);
    }
    void TearDown() override {
        sdk::IGoogleSignIn::SetInstance(nullptr);
        sdk::IAppleSignIn::SetInstance(nullptr);
        sdk::ISocialSdk::SetInstance(nullptr);
        engine::Preferences::DeleteKey(GoogleConnection::kLoggedInKey);
        engine::Preferences::DeleteKey(AppleConnection::AppleUserIdKey);
        engine::Application::SetPlatform(platform);
    }
    // Tests done before each frame, so a condition that already holds costs no frame. It is
    // evaluated once more for the result, so a done with side effects runs one extra time.
    template <class Done>
    bool RunUntil(Done done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) rig.RunFrames(1);
        return done();
    }
    // Reads the popup from the log, so a failure from an earlier attempt still counts until the
    // log is cleared.
    bool FailureShown() const { return rig.log.Contains("Popup_SignInFail"); }

    test::PopupRig rig;
    std::shared_ptr<sdk::LocalGoogleSignIn> google;
    std::shared_ptr<sdk::LocalAppleSignIn> apple;
    std::shared_ptr<sdk::LocalSocialSdk> social;
    engine::RuntimePlatform platform{};
};

TEST_F(ConnectionsTest, AFailedGoogleSignInShowsTheFailureAndLogsWhy) {
    GoogleConnection connection(nullptr, rig.manager);
    struct Case {
        const char* name;
        sdk::GoogleSignInAnswer answer;
        std::string line;
        // Zero also means an immediate answer; any other value selects the answer that comes after
        // 30 s.
        int framesAtLeast;  // before it may end
    };
    const Case cases[] = {
        {"faulted", sdk::GoogleSignInAnswer::Fault,
         "Google SignIn Task faulted : Exception The local sign-in was told to fail.", 0},
        {"cancelled", sdk::GoogleSignInAnswer::Cancel, "Google SignIn Task canceled", 0},
        // Answered only after 30 s: the bound has ended it as cancelled by then.
        {"unanswered within 15 s", sdk::GoogleSignInAnswer::Success, "Google SignIn Task canceled",
         115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        google->Controls().answer = c.answer;
        google->Controls().delaySeconds = c.framesAtLeast ? 30 : 0;
        // Marked as logged in first, so the false expected afterwards shows that the failed
        // attempt took the mark away.
        engine::Preferences::SetInt(GoogleConnection::kLoggedInKey, 1);
        rig.log.Clear();
        connection.Login();
        // Asks the connection again on each poll, so it follows the task of the latest Login.
        auto ended = [&] { return connection.LastSignIn().IsCompleted(); };
        if (c.framesAtLeast) {
            // 115 frames of 0.125 s are 14.375 s, just under the bound, so a sign-in that ends too
            // early is caught here.
            EXPECT_FALSE(RunUntil(ended, c.framesAtLeast)) << "still waiting before 15 s";
        }
        ASSERT_TRUE(RunUntil(ended, 200));
        EXPECT_TRUE(rig.log.Contains(c.line));
        EXPECT_TRUE(FailureShown());
        EXPECT_FALSE(GoogleConnection::IsGoogleLoggedIn());
        if (c.framesAtLeast) {
            // The bound ended the attempt at about frame 120; 160 more frames reach about 280, or
            // 35 s, which is past the answer due at 30 s (frame 240).
            rig.RunFrames(8 * 20);  // past the late answer
            EXPECT_FALSE(GoogleConnection::IsGoogleLoggedIn()) << "a late answer is ignored";
        }
    }
}

TEST_F(ConnectionsTest, TheGoogleConfigurationIsInstalledOnce) {
    GoogleConnection connection(nullptr, rig.manager);
    // A faulted answer is enough here: the configuration has to be in place whatever the sign-in
    // brings.
    google->Controls().answer = sdk::GoogleSignInAnswer::Fault;
    connection.Login();
    ASSERT_TRUE(RunUntil([&] { return connection.LastSignIn().IsCompleted(); }, 50));
    ASSERT_TRUE(google->Configuration());
    EXPECT_EQ(google->Configuration()->webClientId, GoogleConnection::AuthApi());
    EXPECT_TRUE(google->Configuration()->requestEmail);
    EXPECT_TRUE(google->Configuration()->requestIdToken);
    EXPECT_FALSE(google->Configuration()->useGameSignIn);
    // Cleared between the two logins, so the absence checked below speaks for the second Login
    // alone.
    rig.log.Clear();
    connection.Login();
    ASSERT_TRUE(RunUntil([&] { return connection.LastSignIn().IsCompleted(); }, 50));
    EXPECT_FALSE(rig.log.Contains("a configuration is installed already"));
}

TEST(GoogleConnectionSettingTest, TheWebClientIdHasItsForm) {
    EXPECT_TRUE(GoogleConnection::IsWellFormedAuthApi(GoogleConnection::AuthApi()));
    const std::string good =
        "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com";
    EXPECT_TRUE(GoogleConnection::IsWellFormedAuthApi(good));
    // Apart from "short", each bad value keeps the 72 characters of the good one (12 digits, a
    // dash, 32 characters, a 27-character ending) and breaks one part: a letter as the last digit,
    // a capital after the dash, another ending, an underscore for the dash. A check of the length
    // alone would let them through.
    for (std::string bad : {std::string("short"), "12345678901x" + good.substr(12),
                            good.substr(0, 13) + "A" + good.substr(14),
                            good.substr(0, 45) + ".apps.example.invalid.com12",
                            std::string(good).replace(12, 1, "_")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(GoogleConnection::IsWellFormedAuthApi(bad));
    }
}

TEST_F(ConnectionsTest, AppleAnswersOnlyFromTickAndItsFailuresShowThePopup) {
    struct Case {
        const char* name;
        sdk::AppleSignInAnswer answer;
        sdk::AppleCredentialKind credential;
        const char* line;
        const char* reason;  // the login's error
    };
    // The second case logs success and still faults: the service answered, but with a credential
    // the connection does not accept.
    const Case cases[] = {
        {"service error", sdk::AppleSignInAnswer::Error, sdk::AppleCredentialKind::AppleId,
         "Login failed, user must authenticate manually.", "The local sign-in was told to fail."},
        {"another credential", sdk::AppleSignInAnswer::Success, sdk::AppleCredentialKind::Other,
         "Login succeeded", "Unsupported Apple credential."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apple->Controls().answer = c.answer;
        apple->Controls().credential = c.credential;
        // Made anew for each case, after the controls are set.
        AppleConnection connection(nullptr, rig.manager);
        ASSERT_TRUE(connection.HasManager());
        engine::Preferences::SetString(AppleConnection::AppleUserIdKey, "kept");
        rig.log.Clear();
        connection.Login();
        auto login = connection.LastLogin();
        rig.RunFrames(5);
        EXPECT_FALSE(login.IsCompleted()) << "nothing without Tick";
        // The condition itself pumps Tick, because running frames alone does not deliver Apple's
        // answer.
        ASSERT_TRUE(RunUntil(
            [&] {
                connection.Tick();
                return login.IsCompleted();
            },
            20));
        EXPECT_TRUE(rig.log.Contains(c.line));
        ASSERT_TRUE(login.IsFaulted());
        // GetResult rethrows the stored error of a faulted task, which is the way to its text.
        try {
            login.GetResult();
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
        // The popup is shown some frames after the login has ended, so it is looked for only now.
        rig.RunFrames(3);
        EXPECT_TRUE(FailureShown());
        EXPECT_EQ(engine::Preferences::GetString(AppleConnection::AppleUserIdKey), "kept")
            << "a failure leaves the mark";
    }
}

TEST_F(ConnectionsTest, AppleIsOnlyMadeWhereSupportedAndNoncesAreFresh) {
    // Support is switched off before the connection is made; it then has no manager, and a Login
    // must end as faulted instead of waiting for an answer.
    apple->Controls().supported = false;
    AppleConnection unsupported(nullptr, rig.manager);
    EXPECT_FALSE(unsupported.HasManager());
    unsupported.Tick();  // nothing to pump
    unsupported.Login();
    EXPECT_TRUE(unsupported.LastLogin().IsFaulted());

    const std::string a = AppleConnection::NewNonce();
    const std::string b = AppleConnection::NewNonce();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, b);
    // The well-known SHA-256 test vector for "abc", which fixes both the algorithm and the
    // lower-case hex form.
    EXPECT_EQ(AppleConnection::HashOfNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(ConnectionsTest, AFacebookLoginThatBringsNoTokenShowsTheFailure) {
    FacebookConnection connection(nullptr, rig.manager);
    struct Case {
        const char* name;
        sdk::SocialLoginAnswer answer;
        // Null where no particular log line is expected; the popup is then the evidence.
        const char* line;
    };
    const Case cases[] = {
        {"error", sdk::SocialLoginAnswer::Error, "The local login was told to fail."},
        {"cancelled", sdk::SocialLoginAnswer::Cancel, nullptr},
        {"empty", sdk::SocialLoginAnswer::Empty, "Empty Response\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        social->Controls().loginAnswer = c.answer;
        rig.log.Clear();
        connection.Login();
        // The log was cleared just before Login, so a popup from the previous case cannot satisfy
        // this.
        ASSERT_TRUE(RunUntil([&] { return FailureShown(); }, 20));
        if (c.line) {
            EXPECT_TRUE(rig.log.ContainsExact(c.line));
        }
        EXPECT_FALSE(social->IsLoggedIn());
        EXPECT_FALSE(rig.log.Contains("facebook:")) << "no token in the log";
    }
    rig.log.Clear();
    // Hands in a null response directly. The task is complete on return, while the popup still
    // needs a few frames.
    auto none = connection.FaceBookResponse(nullptr);
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_TRUE(rig.log.ContainsExact("Null Response\n"));
    rig.RunFrames(3);
    EXPECT_TRUE(FailureShown());
}

}  // namespace
}  // namespace pev
