#!/usr/bin/env python3
"""Writes the sign-in windows: popups/Popup_SignInFail, Popup_SignInSuccessful and
Popup_SignInDisconnect with their views, and their labels' keys in the twelve localisation
tables (assets/Editor/Localization.<Language>.json). Each has its close button at
Popup_Container/Panel/CloseButton. Run from the repository root."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_pass_screen import asset, centre, image, node, ref, stretch, text, write  # noqa: E402
from make_rewarded_campaign_popups import window  # noqa: E402

PANEL_COLOR = (0.15, 0.2, 0.35, 1)

# name: (title key, message key, close label key)
MESSAGES = {
    "SignInFail": ("Label_SignInFailed", "Label_TheSignInCouldNotBeCompleted", "Label_OK"),
    "SignInSuccessful": ("Label_SignedIn", "Label_YourProgressIsSavedToYourAccount", "Label_OK"),
    "SignInDisconnect": ("Label_SignedOut", "Label_YourProgressStaysOnYourAccount", "Label_OK"),
}

LANGUAGES = ["English", "Arabic", "Chinese", "French", "German", "Italian", "Japanese", "Korean",
             "Portuguese", "Russian", "Spanish", "Turkish"]

# key: the texts in LANGUAGES' order
TEXTS = {
    "Label_SignInFailed": [
        "Sign-in failed", "فشل تسجيل الدخول", "登录失败", "Échec de la connexion",
        "Anmeldung fehlgeschlagen", "Accesso non riuscito", "サインインに失敗しました",
        "로그인 실패", "Falha ao entrar", "Не удалось войти", "Error al iniciar sesión",
        "Giriş başarısız"],
    "Label_TheSignInCouldNotBeCompleted": [
        "The sign-in could not be completed. Please try again.",
        "تعذر إكمال تسجيل الدخول. يرجى المحاولة مرة أخرى.", "无法完成登录。请重试。",
        "La connexion n'a pas pu aboutir. Veuillez réessayer.",
        "Die Anmeldung konnte nicht abgeschlossen werden. Bitte versuche es erneut.",
        "Impossibile completare l'accesso. Riprova.",
        "サインインを完了できませんでした。もう一度お試しください。",
        "로그인을 완료할 수 없습니다. 다시 시도해 주세요.",
        "Não foi possível concluir o login. Tente novamente.",
        "Не удалось завершить вход. Попробуйте ещё раз.",
        "No se pudo completar el inicio de sesión. Inténtalo de nuevo.",
        "Giriş tamamlanamadı. Lütfen tekrar dene."],
    "Label_SignedIn": [
        "Signed in", "تم تسجيل الدخول", "已登录", "Connecté", "Angemeldet", "Accesso eseguito",
        "サインインしました", "로그인됨", "Conectado", "Вход выполнен", "Sesión iniciada",
        "Giriş yapıldı"],
    "Label_YourProgressIsSavedToYourAccount": [
        "Your progress is now saved to your account.", "يتم الآن حفظ تقدمك في حسابك.",
        "你的进度现已保存到你的账户。", "Ta progression est désormais enregistrée sur ton compte.",
        "Dein Fortschritt wird jetzt in deinem Konto gespeichert.",
        "I tuoi progressi ora sono salvati nel tuo account.",
        "進行状況はアカウントに保存されるようになりました。",
        "이제 진행 상황이 계정에 저장됩니다.",
        "Seu progresso agora está salvo na sua conta.",
        "Теперь ваш прогресс сохраняется в аккаунте.",
        "Tu progreso ahora se guarda en tu cuenta.",
        "İlerlemen artık hesabına kaydediliyor."],
    "Label_SignedOut": [
        "Signed out", "تم تسجيل الخروج", "已退出登录", "Déconnecté", "Abgemeldet",
        "Disconnesso", "サインアウトしました", "로그아웃됨", "Desconectado", "Вы вышли",
        "Sesión cerrada", "Çıkış yapıldı"],
    "Label_YourProgressStaysOnYourAccount": [
        "Your progress stays saved on your account.", "يبقى تقدمك محفوظًا في حسابك.",
        "你的进度仍保存在你的账户中。", "Ta progression reste enregistrée sur ton compte.",
        "Dein Fortschritt bleibt in deinem Konto gespeichert.",
        "I tuoi progressi restano salvati nel tuo account.",
        "進行状況はアカウントに保存されたままです。",
        "진행 상황은 계정에 계속 저장됩니다.",
        "Seu progresso continua salvo na sua conta.",
        "Ваш прогресс остаётся сохранённым в аккаунте.",
        "Tu progreso sigue guardado en tu cuenta.",
        "İlerlemen hesabında kayıtlı kalır."],
}


def english(key):
    return TEXTS[key][0] if key in TEXTS else "OK"


def label(key):
    shown = text(english(key))
    shown["fields"].update({"alignment": "MiddleCenter", "enableAutoSizing": True,
                            "fontSizeMin": 18, "fontSizeMax": 36})
    return [shown, {"type": "Localization", "fields": {"localizedTextKey": key}}]


def add_to_tables():
    for index, language in enumerate(LANGUAGES):
        path = os.path.join("assets", "Editor", "Localization.%s.json" % language)
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        keys = table["data"]["keyData"]
        values = table["data"]["valueData"]
        for key, texts in TEXTS.items():
            if key in keys:
                values[keys.index(key)] = texts[index]
            else:
                keys.append(key)
                values.append(texts[index])
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, indent=2, ensure_ascii=False)
            f.write("\n")


def close_button(popup, label_key):
    rid = "close_button"
    return node("CloseButton", [
        centre((360, 120), (0, -230)),
        image((0.3, 0.6, 0.9, 1), sprite="art/atlases/Button", raycast=True, type="Sliced"),
        {"type": "Button", "fields": {}, "id": rid},
        {"type": "CloseButtonListener",
         "fields": {"_button": ref(rid), "popup": asset("popups/" + popup)}}],
        [node("Label", [stretch()] + label(label_key))])


def message_popup(name, title, message, close_label):
    popup = "Popup_" + name
    title_node = node("Title", [centre((700, 110), (0, 220))] + label(title))
    message_node = node("Message", [centre((700, 220), (0, 40))] + label(message))
    panel = node("Panel", [centre((800, 700)), image(PANEL_COLOR, raycast=True)],
                 [title_node, message_node, close_button(popup, close_label)])
    root = node("View_" + name, [stretch()], [node("Popup_Container", [stretch()], [panel])])
    window(popup, "View_" + name, root)


def main():
    add_to_tables()
    for name, (title, message, label) in MESSAGES.items():
        message_popup(name, title, message, label)


if __name__ == "__main__":
    main()
