#pragma once

#include <string>

#include "backend/contact/user_reporting_script.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The contact form: what the player types goes to the report script; submit is offered only
// for a valid e-mail address, and the hint shows while there is none.
class ContactUsPopupUI : public engine::Behaviour {
  public:
    engine::Ref<engine::InputField> emailText;
    engine::Ref<engine::InputField> descriptionText;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::GameObject> emailNullObject;

    void CheckMailAndSetSubmitButton();
    void SetEmailString();
    void SetDescriptionString();
    static bool CheckMailAddress(const std::string& email);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&ContactUsPopupUI::userReportingScript).Optional())
    engine::Ref<UserReportingScript> userReportingScript;
    SubscriptionBag inputSubscriptions_;
};

// A contact-form button that needs the report script and the scene's popups.
class ContactUsButtonListenerBase : public AbstractButtonListener {
  protected:
    engine::Ref<UserReportingScript> _userReportingScript;
    std::shared_ptr<PopupManager> _popupManager;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&ContactUsButtonListenerBase::_audioController),
                      di::Field(&ContactUsButtonListenerBase::_userReportingScript).Optional(),
                      di::Field(&ContactUsButtonListenerBase::_popupManager).Optional())
};

// Closes the form; the prepared report stays for the next visit.
class ContactUsCancelButtonListener final : public ContactUsButtonListenerBase {
  protected:
    void OnClickListener() override;
};

class ContactUsSubmitButtonListener final : public ContactUsButtonListenerBase {
  protected:
    void OnClickListener() override;
};

// Ends the report's round, then closes the popup of its outcome.
class ContactUsSuccessButtonListener final : public ContactUsButtonListenerBase {
  protected:
    void OnClickListener() override;
};

class ContactUsUnsuccessButtonListener final : public ContactUsButtonListenerBase {
  protected:
    void OnClickListener() override;
};

}  // namespace pev
