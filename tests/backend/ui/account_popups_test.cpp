// The shipped account and contact windows hold the buttons the flows tap, wired to their own
// parts: a controller whose references miss a button would leave it shown on every device.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/contact/contact_us_popup_ui.h"
#include "backend/ui/sign_in_buttons.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/popup/popup.h"
#include "ui/register_types.h"

namespace pev {
namespace {

using engine::GameObject;

// A copy of the popup's view on an inactive window, so nothing of it wakes.
GameObject* ViewOf(const std::string& popupName) {
    // Null if the popup or its prefab is missing, which callers assert so that the failure names
    // the window.
    auto* popup = engine::AssetLibrary::Instance().Load<Popup>("popups/" + popupName);
    if (popup == nullptr || popup->Prefab() == nullptr) return nullptr;
    auto* window = GameObject::CreateUI("Window");
    // Must come before Instantiate: under an inactive parent the copied components do not wake, so
    // the test needs none of the services they would ask for.
    window->SetActive(false);
    return popup->Prefab()->Instantiate(window->transform());
}

// The path is relative to the view's root. Null when a step of it is missing, so a renamed object
// shows up as a failed assertion, not a crash.
GameObject* At(GameObject& view, const std::string& path) {
    engine::Transform* found = view.transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

// The constructor registers the component and enum types before a popup is loaded, since prefabs
// refer to them and could not be built otherwise. The log keeps what the loading reports.
class AccountPopupsTest : public ::testing::Test {
  protected:
    AccountPopupsTest() {
        engine::RegisterUiTypes();
        engine::RegisterRenderingTypes();
        tween::RegisterTweenEnums();
        RegisterUiTypes();
    }
    test::EngineWorld world;
    test::LogCapture log;
};

TEST_F(AccountPopupsTest, EachWindowHoldsItsButtonsAtTheirPaths) {
    using Has = std::function<bool(GameObject&)>;
    // Turns a component type into a runtime check, so that buttons of unrelated classes fit into
    // one table. The argument is a null pointer used for its type alone and is never dereferenced.
    auto has = [](auto* sample) -> Has {
        using T = std::remove_pointer_t<decltype(sample)>;
        return [](GameObject& go) { return go.GetComponent<T>() != nullptr; };
    };
    struct Case {
        const char* popup;
        const char* path;
        Has component;
    };
    // The windows share this layout down to the panel, so the table lists just the last step of
    // each path.
    const std::string panel = "Popup_Container/Panel/";
    const Case cases[] = {
        {"Popup_SaveProgress", "GoogleLoginButton", has((GoogleLoginButton*)nullptr)},
        {"Popup_SaveProgress", "GoogleLogoutButton", has((GoogleLogoutButton*)nullptr)},
        {"Popup_SaveProgress", "AppleLoginButton", has((AppleLoginButton*)nullptr)},
        {"Popup_SaveProgress", "AppleLogoutButton", has((AppleLogoutButton*)nullptr)},
        {"Popup_SaveProgress", "FaceBookLoginButton", has((FaceBookLoginButton*)nullptr)},
        {"Popup_SaveProgress", "FaceBookLogoutButton", has((FaceBookLogoutButton*)nullptr)},
        {"Popup_SaveProgress", "DeleteAccountButton", has((OpenDeleteAccountPopupButton*)nullptr)},
        {"Popup_SaveProgress", "CloseButton", has((CloseButtonListener*)nullptr)},
        {"Popup_SignInAreYouSure", "YesButton", has((LogoutButton*)nullptr)},
        {"Popup_SignInAreYouSure", "NoButton", has((CloseButtonListener*)nullptr)},
        {"Popup_DeleteAccountAreYouSure", "YesButton", has((DeleteAccount*)nullptr)},
        {"Popup_DeleteAccountAreYouSure", "NoButton", has((CloseButtonListener*)nullptr)},
        {"Popup_ContactUs", "EmailInput", has((engine::InputField*)nullptr)},
        {"Popup_ContactUs", "DescriptionInput", has((engine::InputField*)nullptr)},
        {"Popup_ContactUs", "SubmitButton", has((ContactUsSubmitButtonListener*)nullptr)},
        {"Popup_ContactUs", "CloseButton", has((ContactUsCancelButtonListener*)nullptr)},
        {"Popup_ContactUsSuccess", "CloseButton", has((ContactUsSuccessButtonListener*)nullptr)},
        {"Popup_ContactUsUnsuccess", "CloseButton",
         has((ContactUsUnsuccessButtonListener*)nullptr)},
        {"Popup_SignInFail", "CloseButton", has((CloseButtonListener*)nullptr)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.path);
        GameObject* view = ViewOf(c.popup);
        // Prints the captured messages, because the reason for a failed load is in the log and not
        // in the null pointer.
        ASSERT_NE(view, nullptr) << testing::PrintToString(log.Messages());
        GameObject* target = At(*view, panel + c.path);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(c.component(*target));
    }
    // This screen has no button in the table, so it is enough that it loads.
    EXPECT_NE(engine::AssetLibrary::Instance().Load<Popup>("popups/Screen_ContactUsSubmiting"),
              nullptr);
}

TEST_F(AccountPopupsTest, TheControllerAndTheFormReferToTheirOwnParts) {
    GameObject* save = ViewOf("Popup_SaveProgress");
    ASSERT_NE(save, nullptr);
    // The argument includes inactive objects; the whole view hangs under an inactive window and
    // nothing would be found without it.
    auto* controller = save->GetComponentInChildren<AuthenticateButtonController>(true);
    ASSERT_NE(controller, nullptr);
    const std::string panel = "Popup_Container/Panel/";
    // Pairs each reference of the controller with the path of the object it must point to, so two
    // swapped references fail under the name of the button.
    const std::pair<engine::Ref<GameObject>*, const char*> refs[] = {
        {&controller->googleLoginButton, "GoogleLoginButton"},
        {&controller->googleLogoutButton, "GoogleLogoutButton"},
        {&controller->appleLoginButton, "AppleLoginButton"},
        {&controller->appleLogoutButton, "AppleLogoutButton"},
        {&controller->faceBookLoginButton, "FaceBookLoginButton"},
        {&controller->faceBookLogoutButton, "FaceBookLogoutButton"},
        {&controller->deleteAccountButton, "DeleteAccountButton"},
    };
    for (const auto& [ref, path] : refs) {
        SCOPED_TRACE(path);
        // Compares identity inside this one copy, so a reference that still pointed into the
        // prefab would fail. The paths themselves are asserted to exist in the test above, so two
        // nulls cannot pass for a match there.
        EXPECT_EQ(ref->Get(), At(*save, panel + path));
    }

    GameObject* form = ViewOf("Popup_ContactUs");
    ASSERT_NE(form, nullptr);
    auto* ui = form->GetComponentInChildren<ContactUsPopupUI>(true);
    ASSERT_NE(ui, nullptr);
    // The form refers to components, so their owning objects are compared: the right kind of field
    // on the wrong object is caught as well.
    EXPECT_EQ(ui->emailText->gameObject(), At(*form, panel + "EmailInput"));
    EXPECT_EQ(ui->descriptionText->gameObject(), At(*form, panel + "DescriptionInput"));
    EXPECT_EQ(ui->submitButton->gameObject(), At(*form, panel + "SubmitButton"));
    // Asserted first, because the hint's path is checked nowhere else and a null on both sides
    // would otherwise compare as equal.
    ASSERT_TRUE(ui->emailNullObject);
    EXPECT_EQ(ui->emailNullObject.Get(), At(*form, panel + "EmailHint"));
}

}  // namespace
}  // namespace pev
