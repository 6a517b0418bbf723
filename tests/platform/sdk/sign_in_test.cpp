/*
 * Exercises the local Google, Apple and social sign-ins without a server, each steered by controls
 * that choose the answer, its delay and the subject. Google answers through a task, Apple through
 * callbacks delivered by its manager's Update, and the social login through a callback after a
 * frame. Most tests run a table of cases: set the controls, start a sign-in, move the manual
 * clock, then compare the outcome. They also check that token text stays out of the record files
 * and the log, and that settings files feed the controls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/sdk/apple_sign_in_local.h"
#include "platform/sdk/google_sign_in_local.h"
#include "platform/sdk/local_services.h"
#include "platform/sdk/sdk_files.h"
#include "sdk_fixture.h"

namespace pev::sdk {
namespace {

class SignInTest : public test::SdkTest {
  protected:
    // Some tests switch the process-wide platform, so it is restored even when an assertion ended
    // the test early.
    void TearDown() override { engine::Application::SetPlatform(platform_); }

    // No token text reaches a record file or the log.
    void ExpectNoTokenText(const std::string& recordFile, const std::string& token) {
        // The file must exist, or the search below would prove nothing. The log is searched too,
        // because a token could leak through either.
        const auto text = File::ReadAllText(data.File(recordFile));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->find(token), std::string::npos) << *text;
        for (const auto& message : log.Messages())
            EXPECT_EQ(message.find(token), std::string::npos) << message;
    }

    static GoogleSignInConfiguration GameConfiguration() {
        return {"123456789012-abcdefghijklmnopqrstuvwxyz012345.local", false, true, true};
    }

    // Saved during construction, before a test can change the platform.
    engine::RuntimePlatform platform_ = engine::Application::platform();
};

TEST_F(SignInTest, GoogleSignInAnswersAsItsControlsSay) {
    // A null `callback` means that the case must leave no callback in the record.
    struct Case {
        const char* name;
        GoogleSignInAnswer answer;
        const char* callback;
    };
    const std::vector<Case> cases = {
        {"success", GoogleSignInAnswer::Success, "OnSignInSucceeded"},
        {"fault", GoogleSignInAnswer::Fault, "OnSignInFaulted"},
        {"cancel", GoogleSignInAnswer::Cancel, "OnSignInCanceled"},
        {"never", GoogleSignInAnswer::Never, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case keeps its configuration and record apart from the others.
        // The answer is due after 1.0 second, and "DEVELOPER_ERROR" is the text the fault case
        // expects back.
        LocalGoogleSignIn google(GoogleSignInControls{c.answer, "DEVELOPER_ERROR", 1.0, "alice"});
        EXPECT_FALSE(google.HasConfiguration());
        google.InstallConfiguration(GameConfiguration());
        auto task = google.SignIn();
        EXPECT_FALSE(task.IsCompleted());  // never inside the call
        app.Time().SetTimeScale(0);        // a paused game does not stop it
        // Three frames reach 0.75 s and the task must still be open; the fourth reaches exactly
        // 1.0 s and ends it. The time scale is 0 throughout, so the delay has to count unscaled
        // time.
        Run(0.75);
        EXPECT_FALSE(task.IsCompleted());
        Run(0.25);
        // Restored before the switch, whose ASSERTs can leave the test.
        app.Time().SetTimeScale(1);
        switch (c.answer) {
            case GoogleSignInAnswer::Success: {
                ASSERT_TRUE(task.IsCompletedSuccessfully());
                const auto user = task.GetResult();
                EXPECT_EQ(user.idToken, "google:alice");
                EXPECT_EQ(user.userId, "alice");
                EXPECT_FALSE(user.email.empty());
                // The record keeps the token's length, 12 for "google:alice", and not its text.
                EXPECT_EQ(google.Record().Last("OnSignInSucceeded")->args["idTokenLength"],
                          std::string("google:alice").size());
                break;
            }
            case GoogleSignInAnswer::Fault:
                ASSERT_TRUE(task.IsFaulted());
                try {
                    task.GetResult();
                    // Reached only if GetResult returns normally; without it a missing exception
                    // would go unnoticed.
                    ADD_FAILURE() << "no fault";
                } catch (const GoogleSignInException& e) {
                    EXPECT_STREQ(e.what(), "DEVELOPER_ERROR");
                }
                break;
            case GoogleSignInAnswer::Cancel:
                EXPECT_TRUE(task.IsCanceled());
                break;
            case GoogleSignInAnswer::Never:
                // Another 240 frames show that this answer is withheld for good and not merely
                // late.
                Run(60);
                EXPECT_FALSE(task.IsCompleted());
                break;
        }
        const auto callbacks = Callbacks(google.Record());
        if (c.callback) {
            EXPECT_EQ(callbacks, (std::vector<std::string>{c.callback}));
        } else {
            EXPECT_TRUE(callbacks.empty());
        }
        ExpectNoTokenText(files::kGoogleSignInRecord, "google:alice");
    }
}

TEST_F(SignInTest, GoogleKeepsItsFirstConfigurationAndRecordsSignOutAndDisconnect) {
    LocalGoogleSignIn google(GoogleSignInControls{});
    google.InstallConfiguration(GameConfiguration());
    // Every setting differs from the first configuration, so any field taken over from this one
    // would show in the checks below. The call is ignored without an error, and the record notes
    // it as "kept".
    google.InstallConfiguration({"other", true, false, false});
    ASSERT_NE(google.Configuration(), nullptr);
    EXPECT_EQ(google.Configuration()->webClientId, GameConfiguration().webClientId);
    EXPECT_FALSE(google.Configuration()->useGameSignIn);
    EXPECT_TRUE(google.Configuration()->requestIdToken);
    EXPECT_EQ(google.Record().Last("InstallConfiguration")->args["kept"], true);

    auto task = google.SignIn();
    // The default controls have no delay, so a single frame is enough.
    app.RunFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult().idToken, "google:local-player");
    google.SignOut();
    google.Disconnect();
    // The ignored second configuration is recorded as well, and SignOut and Disconnect are calls
    // that bring no callback.
    EXPECT_EQ(google.Record().Sequence(),
              (std::vector<std::string>{"call:InstallConfiguration", "call:InstallConfiguration",
                                        "call:SignIn", "callback:OnSignInSucceeded", "call:SignOut",
                                        "call:Disconnect"}));

    // Without a configuration a sign-in faults rather than answering a user.
    LocalGoogleSignIn bare(GoogleSignInControls{});
    auto refused = bare.SignIn();
    app.RunFrame();
    EXPECT_TRUE(refused.IsFaulted());
}

TEST_F(SignInTest, GoogleSettingsPickTheSubjectAndTheAnswer) {
    // Values named in the file replace the defaults, while the delay, which it leaves out, keeps
    // its own.
    WriteSettings(files::kGoogleSignIn, {{"subject", "alice"}, {"answer", "never"}});
    const auto c = LocalGoogleSignIn::ControlsFromSettings();
    EXPECT_EQ(c.subject, "alice");
    EXPECT_EQ(c.answer, GoogleSignInAnswer::Never);
    EXPECT_EQ(c.delaySeconds, 0);  // the asset's default
    // An unknown answer falls back to Success and is mentioned in the log, so a misspelled setting
    // does not pass silently.
    WriteSettings(files::kGoogleSignIn, {{"answer", "maybe"}});
    EXPECT_EQ(LocalGoogleSignIn::ControlsFromSettings().answer, GoogleSignInAnswer::Success);
    EXPECT_TRUE(log.Contains("answer"));
}

TEST_F(SignInTest, AppleIsSupportedOnlyOnIPhoneUnlessTold) {
    // `supported` starts unset, and then the platform decides. Once set it wins in both
    // directions: false turns iPhone off, true turns Linux on.
    auto apple = std::make_shared<LocalAppleSignIn>(AppleSignInControls{});
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(apple->IsCurrentPlatformSupported());
    EXPECT_EQ(apple->CreateManager(), nullptr);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_FALSE(apple->IsCurrentPlatformSupported());
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(apple->IsCurrentPlatformSupported());
    EXPECT_NE(apple->CreateManager(), nullptr);
    apple->Controls().supported = false;
    EXPECT_FALSE(apple->IsCurrentPlatformSupported());
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    apple->Controls().supported = true;
    EXPECT_TRUE(apple->IsCurrentPlatformSupported());

    WriteSettings(files::kAppleSignIn, {{"supported", true}, {"credential", "other"}});
    const auto c = LocalAppleSignIn::ControlsFromSettings();
    EXPECT_EQ(c.supported, true);
    EXPECT_EQ(c.credential, AppleCredentialKind::Other);
    // A file that does not mention "supported" leaves it unset rather than false, so the platform
    // still decides.
    WriteSettings(files::kAppleSignIn, {{"answer", "error"}});
    EXPECT_FALSE(LocalAppleSignIn::ControlsFromSettings().supported.has_value());
}

// Collects what either callback delivers. Both raise `calls`, so a second answer or an answer of
// the wrong kind is noticed.
struct AppleOutcome {
    std::shared_ptr<const AppleCredential> credential;
    std::optional<AppleError> error;
    int calls = 0;
};

TEST_F(SignInTest, AppleAnswersOnlyFromTheManagersUpdate) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    auto apple = std::make_shared<LocalAppleSignIn>(AppleSignInControls{});
    apple->Controls().subject = "alice";
    apple->Controls().userId = "001234.apple-user.0001";
    // One manager serves every case, so a case also shows that nothing is left over from the login
    // before it.
    auto manager = apple->CreateManager();
    ASSERT_NE(manager, nullptr);

    struct Case {
        const char* name;
        AppleSignInAnswer answer;
        AppleCredentialKind kind;
        // The empty nonce of the second case must still give a token, just with nothing after its
        // last colon.
        std::string nonce;
    };
    const std::string nonce = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    const std::vector<Case> cases = {
        {"apple id", AppleSignInAnswer::Success, AppleCredentialKind::AppleId, nonce},
        {"no nonce", AppleSignInAnswer::Success, AppleCredentialKind::AppleId, ""},
        {"other", AppleSignInAnswer::Success, AppleCredentialKind::Other, nonce},
        {"error", AppleSignInAnswer::Error, AppleCredentialKind::AppleId, nonce},
        {"never", AppleSignInAnswer::Never, AppleCredentialKind::AppleId, nonce},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The controls belong to the service but steer logins made through its existing manager,
        // so they are set before each login.
        apple->Controls().answer = c.answer;
        apple->Controls().credential = c.kind;
        apple->Controls().errorReason = "The user canceled.";
        // Both callbacks refer to this local, so a login's answer must not be delivered after its
        // case has ended. The case that never answers is the last one, and no Update follows the
        // loop.
        AppleOutcome out;
        manager->LoginWithAppleId(
            {kAppleLoginIncludeFullName | kAppleLoginIncludeEmail, c.nonce, "st-1"},
            [&](std::shared_ptr<const AppleCredential> cr) {
                out.credential = std::move(cr);
                ++out.calls;
            },
            [&](const AppleError& e) {
                out.error = e;
                ++out.calls;
            });
        manager->Update();  // in the same frame: nothing yet
        // Twenty frames pass, far more than the answer needs, and the count must still be 0. Only
        // the Update after them may deliver it.
        Run(5);             // frames without Update: nothing either
        EXPECT_EQ(out.calls, 0);
        manager->Update();
        switch (c.answer) {
            case AppleSignInAnswer::Success:
                ASSERT_EQ(out.calls, 1);
                ASSERT_TRUE(out.credential);
                EXPECT_EQ(out.credential->User(), "001234.apple-user.0001");
                if (c.kind == AppleCredentialKind::AppleId) {
                    const auto* id = out.credential->AsAppleId();
                    ASSERT_NE(id, nullptr);
                    // The token is raw bytes, so it is turned into a string to compare. With the
                    // nonce missing, the expected text is "apple:alice:".
                    EXPECT_EQ(std::string(id->identityToken.begin(), id->identityToken.end()),
                              "apple:alice:" + c.nonce);
                    EXPECT_EQ(id->state, "st-1");
                    EXPECT_TRUE(id->email.has_value());
                    EXPECT_TRUE(id->fullName.has_value());
                } else {
                    // A credential of the other kind still names its user but has no Apple ID
                    // part, so callers must check this pointer before reading a token.
                    EXPECT_EQ(out.credential->AsAppleId(), nullptr);
                }
                break;
            case AppleSignInAnswer::Error:
                ASSERT_EQ(out.calls, 1);
                ASSERT_TRUE(out.error);
                EXPECT_EQ(out.error->localizedFailureReason, "The user canceled.");
                break;
            case AppleSignInAnswer::Never:
                Run(30);
                // Time alone proves nothing here, since answers come only from Update; it has to
                // be called once more after the wait.
                manager->Update();
                EXPECT_EQ(out.calls, 0);
                break;
        }
        manager->Update();
        EXPECT_LE(out.calls, 1);  // one answer only
    }
    EXPECT_EQ(apple->Record().Named("LoginWithAppleId").size(), cases.size());
    // The two requested scopes are combined as bit flags, and the record shows them as the one
    // number 3.
    EXPECT_EQ(apple->Record().Named("LoginWithAppleId")[0].args["options"], 3);
    // The nonce is held to the same rule as the token: neither may appear in the record or the
    // log.
    ExpectNoTokenText(files::kAppleSignInRecord, nonce);
    ExpectNoTokenText(files::kAppleSignInRecord, "apple:alice");
}

TEST_F(SignInTest, SocialLoginAnswersAndKeepsTheCurrentToken) {
    LocalSocialSdk social(SocialControls{});
    social.Controls().subject = "alice";
    social.Initialize([] {}, [](bool) {});
    app.RunFrame();
    ASSERT_TRUE(social.IsInitialized());
    const std::vector<std::string> permissions = {"public_profile", "email", "user_friends"};

    struct Case {
        const char* name;
        SocialLoginAnswer answer;
        // The expected outcome: whether there is an error text, the cancelled flag, a raw result
        // and an access token.
        bool error, cancelled, raw, token;
    };
    // Success comes last because the checks after the loop need the token it leaves. The "empty"
    // case is neither an error nor cancelled and yet brings no token, so a missing error does not
    // mean a login.
    const std::vector<Case> cases = {
        {"error", SocialLoginAnswer::Error, true, false, true, false},
        {"cancel", SocialLoginAnswer::Cancel, false, true, true, false},
        {"empty", SocialLoginAnswer::Empty, false, false, false, false},
        {"success", SocialLoginAnswer::Success, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        social.Controls().loginAnswer = c.answer;
        // Set for every case, so the cases without an error also show that this text is not passed
        // on when the answer is another.
        social.Controls().errorText = "Login failed (code 2)";
        std::optional<SocialLoginResult> result;
        social.LogInWithReadPermissions(permissions,
                                        [&](const SocialLoginResult& r) { result = r; });
        EXPECT_FALSE(result);  // never inside the call
        app.RunFrame();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error.empty(), !c.error);
        if (c.error) {
            EXPECT_EQ(result->error, "Login failed (code 2)");
        }
        EXPECT_EQ(result->cancelled, c.cancelled);
        EXPECT_EQ(result->rawResult.empty(), !c.raw);
        EXPECT_EQ(result->accessToken.has_value(), c.token);
        // No token is held before the success case, so the three answers ahead of it must each
        // leave the user logged out.
        EXPECT_EQ(social.IsLoggedIn(), c.token);
    }
    ASSERT_TRUE(social.CurrentAccessToken());
    EXPECT_EQ(social.CurrentAccessToken()->tokenString, "facebook:alice");
    // The token lists the permissions that were asked for, in the same order.
    EXPECT_EQ(social.CurrentAccessToken()->permissions, permissions);
    social.LogOut();
    // Logging out drops the token as well as the state, so no caller can go on using an old one.
    EXPECT_FALSE(social.IsLoggedIn());
    EXPECT_FALSE(social.CurrentAccessToken());
    ExpectNoTokenText(files::kSocialRecord, "facebook:alice");

    // A login before the start is refused, as the SDK refuses it.
    LocalSocialSdk early(SocialControls{});
    std::optional<SocialLoginResult> refused;
    early.LogInWithReadPermissions(permissions, [&](const SocialLoginResult& r) { refused = r; });
    app.RunFrame();
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->error.empty());
    EXPECT_FALSE(early.IsLoggedIn());
}

TEST_F(SignInTest, TheSlotsMakeTheLocalServices) {
    WriteSettings(files::kGoogleSignIn, {{"subject", "bob"}});
    // Emptying the slot makes the next Instance build a new service, which reads the settings
    // written just above; a service already in the slot would not have to know about "bob".
    IGoogleSignIn::SetInstance(nullptr);
    auto google = IGoogleSignIn::Instance();
    google->InstallConfiguration(GameConfiguration());
    auto task = google->SignIn();
    app.RunFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult().idToken, "google:bob");
    // Empties the slot again so that later tests do not inherit the service made for "bob"; the
    // Apple slot is cleared below for the same reason.
    IGoogleSignIn::SetInstance(nullptr);
    EXPECT_NE(IAppleSignIn::Instance(), nullptr);
    IAppleSignIn::SetInstance(nullptr);
}

}  // namespace
}  // namespace pev::sdk
