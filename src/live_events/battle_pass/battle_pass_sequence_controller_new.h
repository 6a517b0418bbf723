#pragma once

#include <memory>
#include <optional>
#include <string>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/tasks/frame_task.h"
#include "sequence/flyer/features_with_flyer_sequence_element.h"

namespace pev {

// The battle pass's flyer step: the last win's keys fly into the map button, then the popup
// the controller picks for the map opens (a new pass, a reminder, the bonus bank, the end of
// a season) and the step ends when that popup, or the whole stack, has closed. One per map
// scene, so one visit.
class BattlePassSequenceControllerNew final : public FeaturesWithFlyerSequenceElement {
  public:
    static constexpr const char* kName = "BattlePass";
    static constexpr const char* kPopupName = "Screen_BattlePass";

    PEV_INJECT(BattlePassSequenceControllerNew,
               std::shared_ptr<BattlePassController> battlePassController,
               std::shared_ptr<PopupManager> popupManager, engine::Ref<MapButton> mapButton);

    std::string Name() const override { return kName; }
    std::string PopupName() const override { return kPopupName; }
    // Only asks the controller; the choice is committed when its popup opens.
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void Dispose() override;

    Popup* SequencePopup() const { return _sequencePopup; }

  private:
    tasks::FrameTask<> WaitForCompletion();
    void OpPopupClosed(Popup* popup);
    void AllPopupClosed();

    std::shared_ptr<BattlePassController> _battlePassController;
    Popup* _sequencePopup = nullptr;
    std::string _sequencePopupName;
    bool disposed_ = false;
    Subscription popupClosed_;
    Subscription allClosed_;
};

}  // namespace pev
