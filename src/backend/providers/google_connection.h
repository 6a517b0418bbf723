#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/auth/nakama_authenticator.h"
#include "backend/providers/i_connection.h"
#include "platform/di/injection.h"
#include "platform/sdk/google_sign_in.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_utilities.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Sign-in with the device's Google account: the id token joins the player's server account.
class GoogleConnection : public IConnection {
  public:
    using Interfaces = di::TypeList<IConnection>;
    static constexpr const char* kLoggedInKey = "GoogleLoggedIn";
    static constexpr double kSignInSeconds = 15;
    static constexpr std::size_t kAuthApiLength = 72;

    PEV_INJECT(GoogleConnection, std::shared_ptr<NakamaAuthenticator> nakamaAuthenticator,
               di::Optional<PopupManager> popupManager);

    // The web client id the build was registered with (the build setting
    // PEV_GOOGLE_WEB_CLIENT_ID).
    static std::string AuthApi();
    // Twelve digits, a hyphen, 32 lower-case letters or digits and the service's suffix.
    static bool IsWellFormedAuthApi(std::string_view id);

    static bool IsGoogleLoggedIn();
    static void SetIsGoogleLoggedIn(bool value);

    void Login() override;
    void LogOut() override;
    void LoginFail() override;
    // The popups live with the scene: its sign-in buttons hand their manager over.
    void UsePopupManager(const std::shared_ptr<PopupManager>& popupManager) {
        if (popupManager) _popupManager = popupManager;
    }

    // The sign-in's end, on the main thread; the task the authenticator's link runs in.
    tasks::Task<> FinishSignIn(tasks::Task<sdk::GoogleSignInUser> task);
    // The last sign-in's whole run, for whoever needs to wait for it.
    const tasks::Task<>& LastSignIn() const { return _lastSignIn; }
    const tasks::Task<>& LastLogOut() const { return _lastLogOut; }

  private:
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
    std::weak_ptr<PopupManager> _popupManager;
    sdk::GoogleSignInConfiguration _signInConfiguration;
    tasks::Task<> _lastSignIn = tasks::CompletedTask();
    tasks::Task<> _lastLogOut = tasks::CompletedTask();
};

}  // namespace pev
