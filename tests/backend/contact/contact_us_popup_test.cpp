/*
 * Runs the contact form, the reporting script and the popup manager together, with a report
 * service that only stores the callbacks it is given. A test moves the flow on by calling a stored
 * callback itself, then runs frames before it looks at the popups. One test types into the inputs
 * and reads back the button, the hint and the script's strings. The other two put a middle man
 * between the script and the popup manager and follow the popup stack from form to outcome, or to
 * a cancel.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/contact/contact_us_popup_ui.h"
#include "backend/contact/user_reporting_middle_men.h"
#include "platform/engine/ui/input_field.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

// Never answers: the form's state is what the test sets.
class QuietReportService : public sdk::IUserReportService {
  public:
    sdk::UserReportingClientConfiguration GetConfiguration() const override { return {}; }
    void Ping() override {}
    // Only stored: the script has no report until a test calls pending with one.
    void CreateUserReport(ReportCallback callback) override { pending = std::move(callback); }
    void SendUserReport(sdk::UserReport, ProgressCallback, ResultCallback result) override {
        // Just the outcome callback is kept. The report and the progress callback are dropped, so
        // a send stays open until a test calls sent.
        sent = std::move(result);
    }
    void Update() override {}

    ReportCallback pending;
    ResultCallback sent;
};

class ContactUsPopupTest : public ::testing::Test {
  protected:
    // The members declared below, rig and service among them, are initialised before this body
    // runs. Binding the instance makes a later Resolve return the same script that the tests hold
    // in the script member.
    ContactUsPopupTest() {
        script = rig.container->InstantiateComponent<UserReportingScript>(
            *engine::GameObject::Create("Reporter"));
        script->UseService(service);
        rig.container->Bind<UserReportingScript>().FromInstance(script);
    }

    // The form: two inputs, a submit button and the hint, under one object.
    ContactUsPopupUI* MakeForm() {
        auto* root = engine::GameObject::CreateUI("Form");
        // The object stays inactive until the four references are set further down, so the form is
        // not activated while they are still empty.
        root->SetActive(false);
        auto input = [root](const char* name) {
            auto* go = engine::GameObject::CreateUI(name);
            go->transform()->SetParent(root->transform(), false);
            return go->AddComponent<engine::InputField>();
        };
        email = input("EmailInput");
        description = input("DescriptionInput");
        auto* submitObject = engine::GameObject::CreateUI("SubmitButton");
        submitObject->transform()->SetParent(root->transform(), false);
        submit = submitObject->AddComponent<engine::Button>();
        hint = engine::GameObject::CreateUI("EmailHint");
        hint->transform()->SetParent(root->transform(), false);
        auto* form = rig.container->InstantiateComponent<ContactUsPopupUI>(*root);
        form->emailText = engine::Ref<engine::InputField>(email);
        form->descriptionText = engine::Ref<engine::InputField>(description);
        form->submitButton = engine::Ref<engine::Button>(submit);
        form->emailNullObject = engine::Ref<engine::GameObject>(hint);
        root->SetActive(true);
        return form;
    }
    bool InStack(const std::string& name) {
        // Entries of the stack can be null and are skipped.
        for (const auto& popup : rig.manager->PopupStack())
            if (popup && popup->name() == name) return true;
        return false;
    }
    bool TopIs(const std::string& name) {
        // With no popup open the top is null, and the answer is false for every name.
        Popup* top = rig.manager->ActivePopup();
        return top && top->name() == name;
    }

    test::ButtonRig rig{false,
                        {"Popup_ContactUs", "Screen_ContactUsSubmiting", "Popup_ContactUsSuccess",
                         "Popup_ContactUsUnsuccess"}};
    std::shared_ptr<QuietReportService> service = std::make_shared<QuietReportService>();
    UserReportingScript* script = nullptr;
    engine::InputField* email = nullptr;
    engine::InputField* description = nullptr;
    engine::Button* submit = nullptr;
    engine::GameObject* hint = nullptr;
};

TEST_F(ContactUsPopupTest, SubmitIsOfferedExactlyForOneBareAddress) {
    // The typed text goes into the email input; stored is what the script must hold afterwards,
    // for invalid text too.
    struct Case {
        const char* typed;
        bool valid;
        const char* stored;
    };
    const Case cases[] = {
        {"player@example.org", true, "player@example.org"},
        {"player@example.org   ", true, "player@example.org"},
        {" player@example.org", false, " player@example.org"},
        {"Player <player@example.org>", false, "Player <player@example.org>"},
        {"player.example.org", false, "player.example.org"},
        {"a@example.org, b@example.org", false, "a@example.org, b@example.org"},
        {"\"odd name\"@[192.0.2.1]", true, "\"odd name\"@[192.0.2.1]"},
    };
    MakeForm();
    EXPECT_FALSE(submit->interactable()) << "an empty form";
    EXPECT_TRUE(hint->activeSelf());
    // All cases share one form, so each also tests the change from the one before: the third must
    // take the button away again after two valid addresses. The hint is always the opposite of the
    // button.
    for (const auto& c : cases) {
        email->SetText(c.typed);
        EXPECT_EQ(submit->interactable(), c.valid) << c.typed;
        EXPECT_EQ(hint->activeSelf(), !c.valid) << c.typed;
        EXPECT_EQ(script->EmailString, c.stored) << c.typed;
    }
    email->SetText("");
    EXPECT_FALSE(submit->interactable());
    EXPECT_TRUE(hint->activeSelf());

    // The description, unlike the address, keeps its trailing blanks.
    description->SetText("It froze  ");
    EXPECT_EQ(script->DescriptionString, "It froze  ");
}

TEST_F(ContactUsPopupTest, TheReportMovesThePopupsFromTheFormToTheOutcome) {
    // Created before the first event of the script, so that it is there to turn the events into
    // popup changes.
    UserReportingAndPopupManagerMiddleMan middleMan{
        di::Optional<UserReportingScript>(rig.container->Resolve<UserReportingScript>()),
        di::Optional<PopupManager>(rig.manager)};
    script->CreateUserReport();
    rig.world.RunFrames(2);
    EXPECT_TRUE(TopIs("Popup_ContactUs"));
    ASSERT_TRUE(service->pending);
    // The form popup is already up at this point, before the service has answered. The submit
    // below needs this answer, as a submit without a report is ignored.
    service->pending(sdk::UserReport{});

    script->SubmitUserReport();
    rig.world.RunFrames(2);
    EXPECT_TRUE(TopIs("Screen_ContactUsSubmiting"));
    EXPECT_FALSE(InStack("Popup_ContactUs"));
    ASSERT_TRUE(service->sent);
    // A false result leads to the failure popup, which must replace the submitting screen and not
    // lie on top of it.
    service->sent(false, sdk::UserReport{});
    rig.world.RunFrames(2);
    EXPECT_TRUE(TopIs("Popup_ContactUsUnsuccess"));
    EXPECT_FALSE(InStack("Screen_ContactUsSubmiting"));

    // The outcome's button ends the round and closes its popup.
    auto* done = rig.OnNewButton<ContactUsUnsuccessButtonListener>();
    done->Button()->onClick.Invoke();
    rig.world.RunFrames(2);
    EXPECT_EQ(rig.manager->ActivePopup(), nullptr);
    EXPECT_FALSE(script->CurrentUserReport);
}

TEST_F(ContactUsPopupTest, CancelClosesTheFormAndKeepsTheReport) {
    UserReportingAndPopupManagerMiddleMan middleMan{
        di::Optional<UserReportingScript>(rig.container->Resolve<UserReportingScript>()),
        di::Optional<PopupManager>(rig.manager)};
    script->CreateUserReport();
    service->pending(sdk::UserReport{});
    rig.world.RunFrames(2);
    auto* cancel = rig.OnNewButton<ContactUsCancelButtonListener>();
    cancel->Button()->onClick.Invoke();
    rig.world.RunFrames(2);
    EXPECT_FALSE(InStack("Popup_ContactUs"));
    // Closing the popup by its button leaves the report in place, whereas CancelUserReport on the
    // script drops it.
    EXPECT_TRUE(script->CurrentUserReport);

    // Submit through its button sends the kept report.
    auto* send = rig.OnNewButton<ContactUsSubmitButtonListener>();
    send->Button()->onClick.Invoke();
    // Still true because the service holds the result callback and nobody calls it here.
    EXPECT_TRUE(script->IsSubmitting());
}

}  // namespace
}  // namespace pev
