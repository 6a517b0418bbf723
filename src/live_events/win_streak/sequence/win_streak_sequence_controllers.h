#pragma once

#include <memory>
#include <string>

#include "live_events/win_streak/sequence/win_streak_sequence_conditions.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The win streak in the older callback chain: the same shared steps as the map sequence's
// elements, run at once, reporting through the chain instead of a task.
class WinStreakSequenceControllerBase : public AbstractSequenceElement {
  public:
    void StartElementSequence() override;

  protected:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel);
    // Opens the info screen or the first-win ladder; sets shouldWait when it did.
    void BasePopupControls();
    void OpenAndAwait(const char* popupName);
    void OnInfoPopupClose(Popup* popup);
    virtual void OnPopupClosed(Popup* popup);
    // One report per run of the element, whatever closes later.
    void ReportOnce(SequenceActions action);
    void OnDestroy() override;

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    WinStreakSequenceConditions _conditions;
    bool shouldWait = false;

  private:
    bool reported_ = false;
    std::string awaitedPopup_;
    Subscription infoClosed_;
    Subscription closed_;
};

class WinStreakMapSequenceController : public WinStreakSequenceControllerBase {
  public:
    static constexpr const char* kTypeName = "WinStreakMapSequenceController";
    void StartElementSequence() override;
};

class WinStreakSessionSequenceController : public WinStreakSequenceControllerBase {
  public:
    static constexpr const char* kTypeName = "WinStreakSessionSequenceController";
    void StartElementSequence() override;
};

}  // namespace pev
