#pragma once

#include <memory>
#include <string>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The battle pass's element of the callback chain: opens the popup the controller picks and
// reports once, when that popup or the whole stack has closed.
class BattlePassSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "BattlePassSequenceController";

    void StartElementSequence() override;
    Popup* SequencePopup() const { return _sequencePopup; }

  protected:
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<PopupManager> popupManager);
    void OpPopupClosed(Popup* popup);
    void AllPopupClosed();
    void Complete();

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<PopupManager> _popupManager;
    Popup* _sequencePopup = nullptr;
    bool _reported = false;
    Subscription popupClosed_;
    Subscription allClosed_;
};

}  // namespace pev
