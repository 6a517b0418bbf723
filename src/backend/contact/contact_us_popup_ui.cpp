/*
 * Feeds the contact form's two fields into the report script while the form is enabled, and
 * switches submit on or off after each e-mail edit. The button listeners then drive the script and
 * close popups by name. Submit closes nothing itself: the script's events bring on the next
 * screen.
 */
#include "backend/contact/contact_us_popup_ui.h"

#include "backend/contact/email_address_check.h"

namespace pev {

bool ContactUsPopupUI::CheckMailAddress(const std::string& email) {
    return EmailAddressCheck::IsValid(email);
}

void ContactUsPopupUI::OnEnable() {
    // Cleared first, so enabling twice cannot leave two handlers on one field.
    inputSubscriptions_.Clear();
    if (emailText)
        inputSubscriptions_ += emailText->onValueChanged.Subscribe(
            [this](const std::string&) { CheckMailAndSetSubmitButton(); });
    if (descriptionText)
        inputSubscriptions_ += descriptionText->onValueChanged.Subscribe(
            [this](const std::string&) { SetDescriptionString(); });
    // The form opens with submit matching what the field holds.
    CheckMailAndSetSubmitButton();
}

void ContactUsPopupUI::OnDisable() {
    inputSubscriptions_.Clear();
}

void ContactUsPopupUI::CheckMailAndSetSubmitButton() {
    const std::string text = emailText ? emailText->text() : std::string();
    const bool valid = !text.empty() && CheckMailAddress(EmailAddressCheck::Trimmed(text));
    if (submitButton) submitButton->SetInteractable(valid);
    if (emailNullObject) emailNullObject->SetActive(!valid);
    // Handed over even while invalid, so EmailString follows the field and not the last good
    // address.
    SetEmailString();
}

void ContactUsPopupUI::SetEmailString() {
    if (!userReportingScript || !emailText) return;
    if (userReportingScript->EmailString != emailText->text())
        userReportingScript->EmailString = EmailAddressCheck::Trimmed(emailText->text());
}

void ContactUsPopupUI::SetDescriptionString() {
    if (!userReportingScript || !descriptionText) return;
    if (userReportingScript->DescriptionString != descriptionText->text())
        userReportingScript->DescriptionString = descriptionText->text();
}

void ContactUsCancelButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->ClosePopup(UserReportingScript::kContactUsPopup);
}

void ContactUsSubmitButtonListener::OnClickListener() {
    if (_userReportingScript) _userReportingScript->SubmitUserReport();
}

void ContactUsSuccessButtonListener::OnClickListener() {
    if (_userReportingScript) _userReportingScript->FinishReportActions();
    if (_popupManager) _popupManager->ClosePopup(UserReportingScript::kSuccessPopup);
}

void ContactUsUnsuccessButtonListener::OnClickListener() {
    // OnReportSent has already dropped a failed report, so this call only pumps the service once
    // more.
    if (_userReportingScript) _userReportingScript->FinishReportActions();
    if (_popupManager) _popupManager->ClosePopup(UserReportingScript::kUnsuccessPopup);
}

}  // namespace pev
