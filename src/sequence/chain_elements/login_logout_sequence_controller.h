#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "sequence/chain_elements/i_account_authenticator_flags.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// Chain element: announces a finished login (first) or logout with its popup and
// completes when that popup closes; no action when neither is to be announced.
class LoginLogoutSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* kLoginPopup = "Popup_SignInSuccessful";
    static constexpr const char* kLogoutPopup = "Popup_SignInDisconnect";

    void StartElementSequence() override;

  protected:
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   di::Optional<IAccountAuthenticatorFlags> accountAuthenticator);
    void OnPopupClosed(Popup* popup);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<IAccountAuthenticatorFlags> _accountAuthenticator;
    engine::Ref<Popup> _sequencePopup;
    Subscription popupClosed_;
};

}  // namespace pev
