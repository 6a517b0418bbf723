/*
 * Checks the sign-in buttons from visibility to click: which ones show for a platform and its
 * stored login marks, what the log reveals of the device ID, and which popup a click leads to. The
 * fixture binds one authenticator, one Google connection and one switchable connectivity checker
 * into the rig's container, so the buttons and the tests work on the same objects. Platform,
 * preferences and the sign-in instance are global, so they are put back after each test.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/ui/sign_in_buttons.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/google_sign_in_local.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

// The connectivity as a test sets it.
class SetConnection : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed_.AsSink(); }
    bool CanConnect() override { return online; }
    // Read afresh on each CanConnect call, so a test can go offline after its button exists.
    // Changing it does not raise CanConnectChanged.
    bool online = true;

  private:
    Event<bool> changed_;
};

class SignInButtonsTest : public ::testing::Test {
  protected:
    // Runs before a test body creates its buttons, so the bindings and the local sign-in provider
    // are in place by then. The platform is remembered first because a test may replace it.
    SignInButtonsTest() {
        platform = engine::Application::platform();
        sdk::IGoogleSignIn::SetInstance(
            std::make_shared<sdk::LocalGoogleSignIn>(sdk::GoogleSignInControls{}));
        rig.container->Bind<NakamaAuthenticator>().FromInstance(authenticator);
        rig.container->Bind<GoogleConnection>().FromInstance(google);
        rig.container->Bind<INetworkConnectionChecker>().FromInstance(connection);
    }
    // Undoes the global state, which would otherwise leak into later tests in the same process:
    // the platform, both login marks and the sign-in instance.
    ~SignInButtonsTest() override {
        engine::Application::SetPlatform(platform);
        engine::Preferences::DeleteKey(GoogleConnection::kLoggedInKey);
        engine::Preferences::DeleteKey(AppleConnection::AppleUserIdKey);
        sdk::IGoogleSignIn::SetInstance(nullptr);
    }
    // Fires the click event directly, so no pointer input is simulated.
    static void Click(AbstractButtonListener* button) { button->Button()->onClick.Invoke(); }
    bool TopIs(const std::string& name) {
        Popup* top = rig.manager->ActivePopup();
        return top && top->name() == name;
    }

    engine::RuntimePlatform platform{};
    test::ButtonRig rig{false,
                        {"Popup_NoConnection", "Popup_PurchaseProcessing", "Popup_SignInAreYouSure",
                         "Popup_SignInFail"}};
    std::shared_ptr<NakamaAuthenticator> authenticator =
        std::make_shared<NakamaAuthenticator>(nullptr, nullptr, nullptr, nullptr, nullptr);
    std::shared_ptr<GoogleConnection> google =
        std::make_shared<GoogleConnection>(nullptr, di::Optional<PopupManager>());
    std::shared_ptr<SetConnection> connection = std::make_shared<SetConnection>();
};

// Sets the platform and the marks for each case, then compares the active state of seven
// placeholder objects. On Android with both marks set, only the Google logout shows: the Apple
// mark brings up no Apple button there, while on iPhone the same mark swaps Apple login for Apple
// logout.
TEST_F(SignInButtonsTest, TheButtonsShownFollowThePlatformAndTheMarks) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        bool google, apple;
        // googleLogin, googleLogout, appleLogin, appleLogout
        bool shown[4];
    };
    const Case cases[] = {
        {"android, signed out",
         engine::RuntimePlatform::Android,
         false,
         false,
         {true, false, false, false}},
        {"android, Google",
         engine::RuntimePlatform::Android,
         true,
         true,
         {false, true, false, false}},
        {"iPhone, Apple and not Google",
         engine::RuntimePlatform::IPhonePlayer,
         false,
         true,
         {true, false, false, true}},
        {"iPhone, neither",
         engine::RuntimePlatform::IPhonePlayer,
         false,
         false,
         {true, false, true, false}},
    };
    auto* root = engine::GameObject::CreateUI("SaveProgress");
    auto* controller = root->AddComponent<AuthenticateButtonController>();
    engine::GameObject* objects[7];
    // The order matters: the first four slots line up with the columns of Case::shown, 4 and 5 are
    // the social-network pair, and 6 is the account deletion.
    engine::Ref<engine::GameObject>* slots[7] = {
        &controller->googleLoginButton,   &controller->googleLogoutButton,
        &controller->appleLoginButton,    &controller->appleLogoutButton,
        &controller->faceBookLoginButton, &controller->faceBookLogoutButton,
        &controller->deleteAccountButton};
    for (int i = 0; i < 7; ++i) {
        objects[i] = engine::GameObject::CreateUI("Button" + std::to_string(i));
        *slots[i] = objects[i];
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetPlatform(c.platform);
        engine::Preferences::SetInt(GoogleConnection::kLoggedInKey, c.google ? 1 : 0);
        if (c.apple) {
            engine::Preferences::SetString(AppleConnection::AppleUserIdKey, "apple-user");
        } else {
            // One controller and one preference store serve all cases, so the ID left by the third
            // case has to be removed before the fourth, which expects the Apple login.
            engine::Preferences::DeleteKey(AppleConnection::AppleUserIdKey);
        }
        controller->LoginButtonController(false);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(objects[i]->activeSelf(), c.shown[i]) << i;
        EXPECT_FALSE(objects[4]->activeSelf()) << "no social-network login";
        EXPECT_FALSE(objects[5]->activeSelf());
        EXPECT_TRUE(objects[6]->activeSelf()) << "the deletion always";
    }
}

TEST_F(SignInButtonsTest, TheDeviceIdIsLoggedByItsFingerprintOnly) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    engine::Preferences::SetString("nakama.deviceId", id);
    rig.log.Clear();
    auto* root = engine::GameObject::CreateUI("SaveProgress");
    // Kept inactive while the component is added, then activated, and only after that is the log
    // searched.
    root->SetActive(false);
    root->AddComponent<AuthenticateButtonController>();
    root->SetActive(true);
    EXPECT_TRUE(rig.log.ContainsExact("device ID " + IdentifierFingerprint(id)));
    // The 32-character ID is reduced to 8 characters, and the full ID must not occur anywhere in
    // the log.
    EXPECT_EQ(IdentifierFingerprint(id).size(), 8u);
    EXPECT_FALSE(rig.log.Contains(id));
    // The fixture's destructor does not remove this key, so the test does it itself.
    engine::Preferences::DeleteKey("nakama.deviceId");
}

TEST_F(SignInButtonsTest, AnOfflineLoginOnlyOpensNoConnection) {
    auto* login = rig.OnNewButton<GoogleLoginButton>();
    connection->online = false;
    Click(login);
    rig.Settle();
    EXPECT_TRUE(TopIs("Popup_NoConnection"));
    // A stack of exactly one shows that no other popup was left open beneath the connection
    // notice.
    EXPECT_EQ(rig.manager->PopupStack().size(), 1u);
    EXPECT_FALSE(sdk::IGoogleSignIn::Instance()->HasConfiguration())
        << "the provider was not called";
}

TEST_F(SignInButtonsTest, ALogoutButtonChoosesItsProviderAndTheConfirmationLogsItOut) {
    auto* logout = rig.OnNewButton<GoogleLogoutButton>();
    Click(logout);
    rig.Settle();
    // Compares pointers, so the logout button must have chosen the very instance bound in the
    // container.
    EXPECT_EQ(authenticator->CurrentProvider(), google);
    EXPECT_TRUE(TopIs("Popup_SignInAreYouSure"));

    // Set before the confirmation so that the later false reading proves a change; without it the
    // mark could have been absent all along.
    engine::Preferences::SetInt(GoogleConnection::kLoggedInKey, 1);
    auto* confirm = rig.OnNewButton<LogoutButton>("Yes");
    Click(confirm);
    rig.Settle();
    EXPECT_FALSE(GoogleConnection::IsGoogleLoggedIn()) << "the Google provider logged out";
    // Looks in the log rather than at the top popup, so the check does not depend on the
    // processing popup still being open after settling.
    EXPECT_TRUE(rig.log.Contains("Popup_PurchaseProcessing"));
}

}  // namespace
}  // namespace pev
