#pragma once

#include <memory>

#include "backend/auth/nakama_authenticator.h"
#include "backend/providers/i_connection.h"
#include "platform/di/injection.h"
#include "platform/sdk/social.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_utilities.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Sign-in with the social network; its SDK keeps the login and the access token.
class FacebookConnection : public IConnection {
  public:
    using Interfaces = di::TypeList<IConnection>;

    PEV_INJECT(FacebookConnection, std::shared_ptr<NakamaAuthenticator> nakamaAuthenticator,
               di::Optional<PopupManager> popupManager);

    void Login() override;
    void LogOut() override;
    void LoginFail() override;
    // The popups live with the scene: its sign-in buttons hand their manager over.
    void UsePopupManager(const std::shared_ptr<PopupManager>& popupManager) {
        if (popupManager) _popupManager = popupManager;
    }

    // The login's answer; null: the SDK gave none.
    tasks::Task<> FaceBookResponse(const sdk::SocialLoginResult* result);
    const tasks::Task<>& LastResponse() const { return _lastResponse; }
    const tasks::Task<>& LastLogOut() const { return _lastLogOut; }

  private:
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
    std::weak_ptr<PopupManager> _popupManager;
    tasks::Task<> _lastResponse = tasks::CompletedTask();
    tasks::Task<> _lastLogOut = tasks::CompletedTask();
};

}  // namespace pev
