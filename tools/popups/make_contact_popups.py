#!/usr/bin/env python3
"""Writes the contact form's windows: popups/Popup_ContactUs (Popup_Container/Panel/EmailInput,
DescriptionInput, SubmitButton, CloseButton), Screen_ContactUsSubmiting, Popup_ContactUsSuccess
and Popup_ContactUsUnsuccess (each with Popup_Container/Panel/CloseButton), with their views and
their labels' keys in the twelve localisation tables. Run from the repository root."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_pass_screen import centre, image, node, ref, stretch, text  # noqa: E402
from make_rewarded_campaign_popups import window  # noqa: E402
import make_sign_in_popups as shared  # noqa: E402

TEXTS = {
    "Label_YourEmailAddress": [
        "Your e-mail address", "بريدك الإلكتروني", "你的电子邮件地址", "Ton adresse e-mail",
        "Deine E-Mail-Adresse", "Il tuo indirizzo e-mail", "メールアドレス", "이메일 주소",
        "Seu endereço de e-mail", "Ваш адрес эл. почты", "Tu correo electrónico",
        "E-posta adresin"],
    "Label_DescribeTheProblem": [
        "Tell us what happened", "أخبرنا بما حدث", "告诉我们发生了什么", "Dis-nous ce qui s'est passé",
        "Erzähl uns, was passiert ist", "Raccontaci cosa è successo", "何が起きたか教えてください",
        "무슨 일이 있었는지 알려 주세요", "Conte o que aconteceu", "Расскажите, что случилось",
        "Cuéntanos qué pasó", "Neler olduğunu anlat"],
    "Label_EnterAValidEmailAddress": [
        "Please enter a valid e-mail address.", "يرجى إدخال بريد إلكتروني صالح.",
        "请输入有效的电子邮件地址。", "Saisis une adresse e-mail valide.",
        "Bitte gib eine gültige E-Mail-Adresse ein.", "Inserisci un indirizzo e-mail valido.",
        "有効なメールアドレスを入力してください。", "올바른 이메일 주소를 입력해 주세요.",
        "Digite um endereço de e-mail válido.", "Введите действительный адрес эл. почты.",
        "Introduce un correo electrónico válido.", "Lütfen geçerli bir e-posta adresi gir."],
    "Label_Send": ["Send", "إرسال", "发送", "Envoyer", "Senden", "Invia", "送信", "보내기",
                   "Enviar", "Отправить", "Enviar", "Gönder"],
    "Label_SendingYourReport": [
        "Sending your report...", "جارٍ إرسال بلاغك...", "正在发送你的报告……",
        "Envoi de ton message...", "Deine Nachricht wird gesendet...",
        "Invio della segnalazione...", "レポートを送信しています…", "보고서를 보내는 중...",
        "Enviando seu relato...", "Отправляем ваше сообщение...", "Enviando tu informe...",
        "Raporun gönderiliyor..."],
    "Label_YourReportWasSent": [
        "Your report was sent. We will answer by e-mail.",
        "تم إرسال بلاغك. سنرد عبر البريد الإلكتروني.", "你的报告已发送。我们会通过电子邮件回复。",
        "Ton message a été envoyé. Nous te répondrons par e-mail.",
        "Deine Nachricht wurde gesendet. Wir antworten per E-Mail.",
        "La segnalazione è stata inviata. Ti risponderemo via e-mail.",
        "レポートを送信しました。メールでお返事します。",
        "보고서를 보냈습니다. 이메일로 답변드리겠습니다.",
        "Seu relato foi enviado. Responderemos por e-mail.",
        "Сообщение отправлено. Мы ответим по эл. почте.",
        "Tu informe se ha enviado. Te responderemos por correo.",
        "Raporun gönderildi. E-postayla yanıt vereceğiz."],
    "Label_ReportNotSent": [
        "Report not sent", "لم يتم إرسال البلاغ", "报告未发送", "Message non envoyé",
        "Nachricht nicht gesendet", "Segnalazione non inviata", "レポートを送信できませんでした",
        "보고서 전송 실패", "Relato não enviado", "Сообщение не отправлено",
        "Informe no enviado", "Rapor gönderilemedi"],
    "Label_YourReportCouldNotBeSent": [
        "Your report could not be sent. Please try again later.",
        "تعذر إرسال بلاغك. يرجى المحاولة لاحقًا.", "无法发送你的报告。请稍后再试。",
        "Ton message n'a pas pu être envoyé. Réessaie plus tard.",
        "Deine Nachricht konnte nicht gesendet werden. Bitte versuche es später erneut.",
        "Impossibile inviare la segnalazione. Riprova più tardi.",
        "レポートを送信できませんでした。後でもう一度お試しください。",
        "보고서를 보낼 수 없습니다. 나중에 다시 시도해 주세요.",
        "Não foi possível enviar seu relato. Tente novamente mais tarde.",
        "Не удалось отправить сообщение. Попробуйте позже.",
        "No se pudo enviar tu informe. Inténtalo más tarde.",
        "Raporun gönderilemedi. Lütfen daha sonra tekrar dene."],
}

PANEL_COLOR = shared.PANEL_COLOR
label = shared.label


def button(name, pos, component, label_key):
    return shared.labelled_button(name, pos, component, label_key, size=(360, 100))


def input_field(name, pos, size, placeholder_key):
    rid = name[0].lower() + name[1:]
    typed = text("", rid=rid + "_text")
    typed["fields"].update({"alignment": "MiddleLeft", "fontSize": 30,
                            "color": [0.1, 0.1, 0.15, 1]})
    hint = text(shared.english(placeholder_key), rid=rid + "_placeholder")
    hint["fields"].update({"alignment": "MiddleLeft", "fontSize": 30,
                           "color": [0.45, 0.45, 0.5, 1]})
    return node(name, [
        centre(size, pos),
        image((0.95, 0.95, 0.97, 1), raycast=True),
        {"type": "InputField", "id": rid, "fields": {
            "contentType": "Standard", "characterLimit": 0,
            "textComponent": ref(rid + "_text"), "placeholder": ref(rid + "_placeholder")}}], [
        node("Text", [centre((size[0] - 40, size[1] - 20))] + [typed]),
        node("Placeholder", [centre((size[0] - 40, size[1] - 20)), hint,
                             {"type": "Localization",
                              "fields": {"localizedTextKey": placeholder_key}}])])


def contact_popup():
    popup = "Popup_ContactUs"
    ui = {"type": "ContactUsPopupUI", "fields": {
        "emailText": ref("emailInput"), "descriptionText": ref("descriptionInput"),
        "submitButton": ref("submitButton"), "emailNullObject": ref("email_hint")}}
    hint = node("EmailHint", [centre((700, 60), (0, 150))] +
                label("Label_EnterAValidEmailAddress"))
    hint["components"][1]["id"] = "email_hint"
    hint["components"][1]["fields"]["color"] = [1, 0.75, 0.4, 1]
    panel = node("Panel", [centre((800, 900)), image(PANEL_COLOR, raycast=True), ui], [
        node("Title", [centre((700, 100), (0, 370))] + label("Label_ContactUs")),
        input_field("EmailInput", (0, 240), (700, 100), "Label_YourEmailAddress"),
        hint,
        input_field("DescriptionInput", (0, -35), (700, 240), "Label_DescribeTheProblem"),
        button("SubmitButton", (0, -240), "ContactUsSubmitButtonListener", "Label_Send"),
        button("CloseButton", (0, -360), "ContactUsCancelButtonListener", "Label_Close")])
    root = node("View_ContactUs", [stretch()], [node("Popup_Container", [stretch()], [panel])])
    window(popup, "View_ContactUs", root)


def message_window(name, title, message, close=None):
    children = [node("Title", [centre((700, 100), (0, 180))] + label(title)),
                node("Message", [centre((700, 180), (0, 20))] + label(message))]
    if close:
        children.append(button("CloseButton", (0, -190), close, "Label_OK"))
    panel = node("Panel", [centre((800, 600)), image(PANEL_COLOR, raycast=True)], children)
    root = node("View_" + name.split("_", 1)[1],
                [stretch()], [node("Popup_Container", [stretch()], [panel])])
    window(name, root["name"], root)
    if not close:
        # The sending screen waits for the outcome; the back key does not take it away.
        path = os.path.join("assets", "popups", name + ".json")
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        doc["fields"]["canCloseWithDeviceBack"] = False
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def main():
    shared.TEXTS.update(TEXTS)
    shared.SHARED.update({"Label_ContactUs": "Contact us", "Label_ThankYou": "Thank you!"})
    shared.add_to_tables()
    contact_popup()
    message_window("Screen_ContactUsSubmiting", "Label_ContactUs", "Label_SendingYourReport")
    message_window("Popup_ContactUsSuccess", "Label_ThankYou", "Label_YourReportWasSent",
                   "ContactUsSuccessButtonListener")
    message_window("Popup_ContactUsUnsuccess", "Label_ReportNotSent",
                   "Label_YourReportCouldNotBeSent", "ContactUsUnsuccessButtonListener")


if __name__ == "__main__":
    main()
