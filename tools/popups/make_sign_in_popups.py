#!/usr/bin/env python3
"""Writes the sign-in windows: popups/Popup_SignInFail, Popup_SignInSuccessful and
Popup_SignInDisconnect (each with its close button at Popup_Container/Panel/CloseButton),
Popup_SaveProgress (the sign-in and sign-out buttons, the account's deletion, a close button),
Popup_SignInAreYouSure and Popup_DeleteAccountAreYouSure (Panel/YesButton, Panel/NoButton),
with their views, and their labels' keys in the twelve localisation tables
(assets/Editor/Localization.<Language>.json). Run from the repository root."""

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


TEXTS.update({
    "Label_KeepYourProgressOnEveryDevice": [
        "Sign in to keep your progress on every device.",
        "سجّل الدخول للاحتفاظ بتقدمك على كل جهاز.", "登录即可在所有设备上保留你的进度。",
        "Connecte-toi pour garder ta progression sur tous tes appareils.",
        "Melde dich an, um deinen Fortschritt auf jedem Gerät zu behalten.",
        "Accedi per conservare i tuoi progressi su ogni dispositivo.",
        "サインインすると、どの端末でも進行状況を引き継げます。",
        "로그인하면 모든 기기에서 진행 상황이 유지됩니다.",
        "Entre para manter seu progresso em todos os aparelhos.",
        "Войдите, чтобы сохранить прогресс на всех устройствах.",
        "Inicia sesión para conservar tu progreso en todos tus dispositivos.",
        "İlerlemeni her cihazda korumak için giriş yap."],
    "Label_SignInWithGoogle": [
        "Sign in with Google", "تسجيل الدخول عبر Google", "使用 Google 登录",
        "Se connecter avec Google", "Mit Google anmelden", "Accedi con Google",
        "Google でサインイン", "Google로 로그인", "Entrar com o Google", "Войти через Google",
        "Iniciar sesión con Google", "Google ile giriş yap"],
    "Label_SignOutOfGoogle": [
        "Sign out of Google", "تسجيل الخروج من Google", "退出 Google 登录",
        "Se déconnecter de Google", "Von Google abmelden", "Esci da Google",
        "Google からサインアウト", "Google에서 로그아웃", "Sair do Google", "Выйти из Google",
        "Cerrar sesión de Google", "Google oturumunu kapat"],
    "Label_SignInWithApple": [
        "Sign in with Apple", "تسجيل الدخول عبر Apple", "使用 Apple 登录",
        "Se connecter avec Apple", "Mit Apple anmelden", "Accedi con Apple",
        "Apple でサインイン", "Apple로 로그인", "Entrar com a Apple", "Войти через Apple",
        "Iniciar sesión con Apple", "Apple ile giriş yap"],
    "Label_SignOutOfApple": [
        "Sign out of Apple", "تسجيل الخروج من Apple", "退出 Apple 登录",
        "Se déconnecter d'Apple", "Von Apple abmelden", "Esci da Apple",
        "Apple からサインアウト", "Apple에서 로그아웃", "Sair da Apple", "Выйти из Apple",
        "Cerrar sesión de Apple", "Apple oturumunu kapat"],
    "Label_SignInWithFacebook": [
        "Sign in with Facebook", "تسجيل الدخول عبر Facebook", "使用 Facebook 登录",
        "Se connecter avec Facebook", "Mit Facebook anmelden", "Accedi con Facebook",
        "Facebook でサインイン", "Facebook으로 로그인", "Entrar com o Facebook",
        "Войти через Facebook", "Iniciar sesión con Facebook", "Facebook ile giriş yap"],
    "Label_SignOutOfFacebook": [
        "Sign out of Facebook", "تسجيل الخروج من Facebook", "退出 Facebook 登录",
        "Se déconnecter de Facebook", "Von Facebook abmelden", "Esci da Facebook",
        "Facebook からサインアウト", "Facebook에서 로그아웃", "Sair do Facebook",
        "Выйти из Facebook", "Cerrar sesión de Facebook", "Facebook oturumunu kapat"],
    "Label_DeleteAccount": [
        "Delete account", "حذف الحساب", "删除账户", "Supprimer le compte", "Konto löschen",
        "Elimina account", "アカウントを削除", "계정 삭제", "Excluir conta", "Удалить аккаунт",
        "Eliminar cuenta", "Hesabı sil"],
    "Label_SignOutQuestion": [
        "Sign out?", "تسجيل الخروج؟", "要退出登录吗？", "Se déconnecter ?", "Abmelden?",
        "Uscire?", "サインアウトしますか？", "로그아웃할까요?", "Sair?", "Выйти?",
        "¿Cerrar sesión?", "Çıkış yapılsın mı?"],
    "Label_YourProgressStaysOnTheAccountSignOut": [
        "Your progress stays on your account. Do you want to sign out?",
        "يبقى تقدمك في حسابك. هل تريد تسجيل الخروج؟", "你的进度会保留在账户中。要退出登录吗？",
        "Ta progression reste sur ton compte. Veux-tu te déconnecter ?",
        "Dein Fortschritt bleibt in deinem Konto. Möchtest du dich abmelden?",
        "I tuoi progressi restano nel tuo account. Vuoi uscire?",
        "進行状況はアカウントに残ります。サインアウトしますか？",
        "진행 상황은 계정에 남아 있습니다. 로그아웃할까요?",
        "Seu progresso fica na sua conta. Deseja sair?",
        "Прогресс останется в аккаунте. Выйти?",
        "Tu progreso se queda en tu cuenta. ¿Quieres cerrar sesión?",
        "İlerlemen hesabında kalır. Çıkış yapmak istiyor musun?"],
    "Label_DeleteAccountQuestion": [
        "Delete your account?", "حذف حسابك؟", "要删除你的账户吗？", "Supprimer ton compte ?",
        "Dein Konto löschen?", "Eliminare il tuo account?", "アカウントを削除しますか？",
        "계정을 삭제할까요?", "Excluir sua conta?", "Удалить аккаунт?", "¿Eliminar tu cuenta?",
        "Hesabın silinsin mi?"],
    "Label_TheAccountAndItsProgressAreDeleted": [
        "Your account and the progress saved on it will be deleted for good.",
        "سيتم حذف حسابك والتقدم المحفوظ فيه نهائيًا.", "你的账户及其中保存的进度将被永久删除。",
        "Ton compte et la progression qui y est enregistrée seront supprimés définitivement.",
        "Dein Konto und der darin gespeicherte Fortschritt werden endgültig gelöscht.",
        "Il tuo account e i progressi salvati verranno eliminati per sempre.",
        "アカウントと保存された進行状況は完全に削除されます。",
        "계정과 저장된 진행 상황이 영구적으로 삭제됩니다.",
        "Sua conta e o progresso salvo nela serão excluídos para sempre.",
        "Аккаунт и сохранённый в нём прогресс будут удалены навсегда.",
        "Tu cuenta y el progreso guardado en ella se eliminarán para siempre.",
        "Hesabın ve içinde kayıtlı ilerleme kalıcı olarak silinecek."],
    "Label_Yes": ["Yes", "نعم", "是", "Oui", "Ja", "Sì", "はい", "예", "Sim", "Да", "Sí", "Evet"],
    "Label_No": ["No", "لا", "否", "Non", "Nein", "No", "いいえ", "아니요", "Não", "Нет", "No",
                 "Hayır"],
})

# Keys that other screens brought into the tables already.
SHARED = {"Label_OK": "OK", "Label_Close": "Close", "Label_SaveProgress": "Save progress"}


def english(key):
    return TEXTS[key][0] if key in TEXTS else SHARED[key]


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


def labelled_button(name, pos, component, label_key, color=(0.3, 0.6, 0.9, 1), fields=None,
                    size=(560, 100)):
    rid = name[0].lower() + name[1:]
    listener_fields = {"_button": ref(rid)}
    listener_fields.update(fields or {})
    return node(name, [
        centre(size, pos),
        image(color, sprite="art/atlases/Button", raycast=True, type="Sliced"),
        {"type": "Button", "fields": {}, "id": rid},
        {"type": component, "fields": listener_fields}],
        [node("Label", [stretch()] + label(label_key))])


def save_progress_popup():
    popup = "Popup_SaveProgress"
    # One slot per provider: its login and logout buttons take turns there.
    slots = [
        ("GoogleLoginButton", "GoogleLoginButton", "Label_SignInWithGoogle", 60),
        ("GoogleLogoutButton", "GoogleLogoutButton", "Label_SignOutOfGoogle", 60),
        ("AppleLoginButton", "AppleLoginButton", "Label_SignInWithApple", -60),
        ("AppleLogoutButton", "AppleLogoutButton", "Label_SignOutOfApple", -60),
        ("FaceBookLoginButton", "FaceBookLoginButton", "Label_SignInWithFacebook", -60),
        ("FaceBookLogoutButton", "FaceBookLogoutButton", "Label_SignOutOfFacebook", -60),
    ]
    buttons = [labelled_button(name, (0, y), component, key)
               for name, component, key, y in slots]
    buttons.append(labelled_button("DeleteAccountButton", (0, -180),
                                   "OpenDeleteAccountPopupButton", "Label_DeleteAccount",
                                   color=(0.75, 0.3, 0.3, 1)))
    controller = {"type": "AuthenticateButtonController", "fields": {
        "googleLoginButton": ref("googleLoginButton"),
        "googleLogoutButton": ref("googleLogoutButton"),
        "appleLoginButton": ref("appleLoginButton"),
        "appleLogoutButton": ref("appleLogoutButton"),
        "faceBookLoginButton": ref("faceBookLoginButton"),
        "faceBookLogoutButton": ref("faceBookLogoutButton"),
        "deleteAccountButton": ref("deleteAccountButton")}}
    title = node("Title", [centre((700, 90), (0, 300))] + label("Label_SaveProgress"))
    message = node("Message", [centre((700, 110), (0, 190))] +
                   label("Label_KeepYourProgressOnEveryDevice"))
    close = close_button(popup, "Label_Close")
    close["components"][0] = centre((360, 100), (0, -300))
    panel = node("Panel", [centre((800, 800)), image(PANEL_COLOR, raycast=True), controller],
                 [title, message] + buttons + [close])
    root = node("View_SaveProgress", [stretch()], [node("Popup_Container", [stretch()], [panel])])
    window(popup, "View_SaveProgress", root)


def yes_no_popup(name, title, message, yes_component):
    popup = "Popup_" + name
    no_close = {"popup": asset("popups/" + popup)}
    panel = node("Panel", [centre((800, 640)), image(PANEL_COLOR, raycast=True)], [
        node("Title", [centre((700, 100), (0, 220))] + label(title)),
        node("Message", [centre((700, 200), (0, 60))] + label(message)),
        labelled_button("YesButton", (0, -110), yes_component, "Label_Yes",
                        color=(0.75, 0.3, 0.3, 1)),
        labelled_button("NoButton", (0, -230), "CloseButtonListener", "Label_No",
                        fields=no_close)])
    root = node("View_" + name, [stretch()], [node("Popup_Container", [stretch()], [panel])])
    window(popup, "View_" + name, root)


def main():
    add_to_tables()
    for name, (title, message, label) in MESSAGES.items():
        message_popup(name, title, message, label)
    save_progress_popup()
    yes_no_popup("SignInAreYouSure", "Label_SignOutQuestion",
                 "Label_YourProgressStaysOnTheAccountSignOut", "LogoutButton")
    yes_no_popup("DeleteAccountAreYouSure", "Label_DeleteAccountQuestion",
                 "Label_TheAccountAndItsProgressAreDeleted", "DeleteAccount")


if __name__ == "__main__":
    main()
