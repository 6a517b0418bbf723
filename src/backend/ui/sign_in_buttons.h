/*
 * Ties the account buttons to the sign-in providers. Login and logout are one template each,
 * instantiated per provider by empty classes, so each click flow is written once. A provider's
 * sign-out takes two clicks on two objects: ProviderLogoutButton stores its provider in the
 * NakamaAuthenticator and opens a confirmation, then LogoutButton reads that provider back and
 * logs it out. Dependencies arrive by field injection, and those marked Optional may be null, so a
 * handler must test them before calling through them.
 */
#pragma once

#include <memory>
#include <string>

#include "backend/auth/nakama_authenticator.h"
#include "backend/providers/apple_connection.h"
#include "backend/providers/facebook_connection.h"
#include "backend/providers/google_connection.h"
#include "foundation/connectivity/i_network_connection_checker.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

namespace sign_in_popups {
inline constexpr const char* kNoConnection = "Popup_NoConnection";
// Whatever its name suggests, this popup covers the wait after a login or sign-out click here; it
// is opened additively, over the popup already showing.
inline constexpr const char* kBusy = "Popup_PurchaseProcessing";
inline constexpr const char* kAreYouSure = "Popup_SignInAreYouSure";
inline constexpr const char* kDeleteAreYouSure = "Popup_DeleteAccountAreYouSure";
}  // namespace sign_in_popups

// The first 8 lower-case hex digits of the SHA-256 of an identifier: it names the device in
// logs and reports without being the key that signs the device in.
std::string IdentifierFingerprint(const std::string& identifier);

// Shows the sign-in and sign-out buttons the platform and the marks call for, each time the
// settings' save-progress screen is enabled.
class AuthenticateButtonController : public engine::Behaviour {
  public:
    // The preference entry OnEnable reads the device id from; with another key, the logged
    // fingerprint would no longer be that of the stored id.
    static constexpr const char* kDeviceIdKey = "nakama.deviceId";

    // A reference may be left unset in the scene, since an empty one is skipped when visibility is
    // applied. Both Facebook buttons are hidden on each refresh.
    engine::Ref<engine::GameObject> faceBookLoginButton;
    engine::Ref<engine::GameObject> appleLoginButton;
    engine::Ref<engine::GameObject> googleLoginButton;
    engine::Ref<engine::GameObject> faceBookLogoutButton;
    engine::Ref<engine::GameObject> googleLogoutButton;
    engine::Ref<engine::GameObject> appleLogoutButton;
    engine::Ref<engine::GameObject> deleteAccountButton;

    void LoginButtonController(bool newUser);
    // Has to run after the provider's login mark has changed; run earlier, it would read the old
    // mark and leave the logout button showing.
    void OnLogout() { LoginButtonController(false); }

  protected:
    void OnEnable() override;

  private:
    // The injector fills the private fields through member pointers, which needs this friend
    // declaration.
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&AuthenticateButtonController::_nakamaAuthenticator).Optional(),
                      di::Field(&AuthenticateButtonController::_appleConnection).Optional())
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
    std::shared_ptr<AppleConnection> _appleConnection;
};

// A login button: without a connection only "Popup_NoConnection"; else the provider's login
// with the scene's popups, then the busy popup on top.
template <class Connection>
class ProviderLoginButton : public AbstractButtonListener {
  protected:
    void OnClickListener() override {
        if (!_popupManager) return;
        // A missing checker counts as connected: the login is refused when a checker exists and
        // reports no connection.
        if (_connection && !_connection->CanConnect()) {
            _popupManager->OpenPopup(sign_in_popups::kNoConnection, true);
            return;
        }
        if (!_provider) return;
        // Handed over before Login, so that popups the provider opens during the login go through
        // this button's manager.
        _provider->UsePopupManager(_popupManager);
        _provider->Login();
        _popupManager->OpenPopupAdditively(sign_in_popups::kBusy, true);
    }

    std::shared_ptr<Connection> _provider;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<INetworkConnectionChecker> _connection;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&ProviderLoginButton::_audioController),
                      di::Field(&ProviderLoginButton::_provider).Optional(),
                      di::Field(&ProviderLoginButton::_popupManager).Optional(),
                      di::Field(&ProviderLoginButton::_connection).Optional())
};

// The template argument decides which connection type is injected as _provider; the class adds
// nothing but a distinct component type.
class GoogleLoginButton final : public ProviderLoginButton<GoogleConnection> {};
class AppleLoginButton final : public ProviderLoginButton<AppleConnection> {};
class FaceBookLoginButton final : public ProviderLoginButton<FacebookConnection> {};

// A logout button: chooses its provider and asks for the confirmation.
template <class Connection>
class ProviderLogoutButton : public AbstractButtonListener {
  protected:
    void OnClickListener() override {
        // Both are needed before anything changes: if one is absent, the authenticator's chosen
        // provider stays as it was and no confirmation opens.
        if (!_nakamaAuthenticator || !_provider) return;
        _provider->UsePopupManager(_popupManager);
        // Stored before the confirmation opens, because LogoutButton has no provider field and
        // finds its target through CurrentProvider.
        _nakamaAuthenticator->SetCurrentProvider(_provider);
        if (_popupManager) _popupManager->OpenPopup(sign_in_popups::kAreYouSure, true);
    }

    std::shared_ptr<Connection> _provider;
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
    std::shared_ptr<PopupManager> _popupManager;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&ProviderLogoutButton::_audioController),
                      di::Field(&ProviderLogoutButton::_provider).Optional(),
                      di::Field(&ProviderLogoutButton::_nakamaAuthenticator).Optional(),
                      di::Field(&ProviderLogoutButton::_popupManager).Optional())
};

class GoogleLogoutButton final : public ProviderLogoutButton<GoogleConnection> {};
class AppleLogoutButton final : public ProviderLogoutButton<AppleConnection> {};
class FaceBookLogoutButton final : public ProviderLogoutButton<FacebookConnection> {};

// The confirming button: the busy popup, then the chosen provider's logout.
class LogoutButton final : public AbstractButtonListener {
  protected:
    // With no provider chosen, it logs an error and returns before the busy popup opens, so that
    // popup is not left waiting on a logout that never started.
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&LogoutButton::_audioController),
                      di::Field(&LogoutButton::_nakamaAuthenticator).Optional(),
                      di::Field(&LogoutButton::_popupManager).Optional())
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
    std::shared_ptr<PopupManager> _popupManager;
};

// The account's sign-out without a provider's.
class LogoutWithoutSynchronize final : public AbstractButtonListener {
  protected:
    // Needs no chosen provider: it starts the authenticator's LogoutAllSessions and returns
    // without waiting for it, so the sign-out may still be running after the click. It opens no
    // popup.
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&LogoutWithoutSynchronize::_audioController),
                      di::Field(&LogoutWithoutSynchronize::_nakamaAuthenticator).Optional())
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
};

// Deletes nothing itself: the click opens the confirmation, and the deletion is started by
// DeleteAccount.
class OpenDeleteAccountPopupButton final : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&OpenDeleteAccountPopupButton::_audioController),
                      di::Field(&OpenDeleteAccountPopupButton::_popupManager).Optional())
    std::shared_ptr<PopupManager> _popupManager;
};

// Deletes the account on every platform, through the Apple provider.
class DeleteAccount final : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&DeleteAccount::_audioController),
                      di::Field(&DeleteAccount::_appleConnection).Optional())
    std::shared_ptr<AppleConnection> _appleConnection;
};

// Raises its approval; nothing in the game listens.
class DataSynchronizeButton final : public AbstractButtonListener {
  public:
    // Hands out the sink for subscribing, while raising the event stays with the click handler
    // because _approved is private.
    Event<>::Sink OnDataSynchronizeApproved() { return _approved.AsSink(); }

  protected:
    void OnClickListener() override { _approved.Invoke(); }

  private:
    Event<> _approved;
};

}  // namespace pev
