#pragma once

#include <memory>
#include <string>

#include "backend/auth/nakama_authenticator.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "sequence/engine/new_sequence_element.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The "Session" list's step that tells the player, once back on the map, that the sign-in
// (then the sign-out) has happened; each popup once, each waited for until it closes.
class LoginLogoutSequenceControllerNew final : public NewSequenceElement {
  public:
    static constexpr const char* kName = "LoginLogoutSequence";
    static constexpr const char* kLoginPopup = "Popup_SignInSuccessful";
    static constexpr const char* kLogoutPopup = "Popup_SignInDisconnect";

    PEV_INJECT(LoginLogoutSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               di::Optional<NakamaAuthenticator> nakamaAuthenticator);

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void OnPopupClosed(Popup* popup);

  private:
    // Opens the popup and waits until it has closed; at once when it cannot open.
    tasks::FrameTask<> ShowAndWait(const char* popupName);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
    Popup* _sequencePopup = nullptr;
    Subscription closed_;
};

}  // namespace pev
