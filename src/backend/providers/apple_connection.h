#pragma once

#include <memory>
#include <string>

#include "backend/auth/nakama_authenticator.h"
#include "backend/providers/i_connection.h"
#include "platform/di/injection.h"
#include "platform/di/tickable.h"
#include "platform/sdk/apple_sign_in.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Sign-in with the device's Apple ID. The service answers only from Tick, once a frame.
class AppleConnection : public IConnection, public di::ITickable {
  public:
    using Interfaces = di::TypeList<IConnection, di::ITickable>;
    static constexpr const char* AppleUserIdKey = "AppleUserId";

    PEV_INJECT(AppleConnection, std::shared_ptr<NakamaAuthenticator> nakamaAuthenticator,
               di::Optional<PopupManager> popupManager);

    static bool IsAppleLoggedIn();

    void Tick() override;
    void Login() override;
    void LogOut() override;
    void LoginFail() override;
    // The popups live with the scene: its sign-in buttons hand their manager over.
    void UsePopupManager(const std::shared_ptr<PopupManager>& popupManager) {
        if (popupManager) _popupManager = popupManager;
    }
    // Serves the account deletion on every platform.
    void DeleteAccount();

    // A fresh random nonce per login, as lower-case hex; the service gets its SHA-256.
    static std::string NewNonce();
    static std::string HashOfNonce(const std::string& rawNonce);

    bool HasManager() const { return static_cast<bool>(_appleAuthManager); }
    // The last login's session (faulted with the reason when it failed).
    tasks::Task<server::SessionPtr> LastLogin() { return _lastLogin.Task(); }
    const tasks::Task<>& LastLogOut() const { return _lastLogOut; }

  private:
    tasks::Task<> FinishLogin(std::shared_ptr<const sdk::AppleCredential> credential,
                              std::string rawNonce,
                              tasks::TaskCompletionSource<server::SessionPtr> done);

    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
    std::weak_ptr<PopupManager> _popupManager;
    std::shared_ptr<sdk::IAppleAuthManager> _appleAuthManager;
    tasks::TaskCompletionSource<server::SessionPtr> _lastLogin;
    tasks::Task<> _lastLogOut = tasks::CompletedTask();
};

}  // namespace pev
