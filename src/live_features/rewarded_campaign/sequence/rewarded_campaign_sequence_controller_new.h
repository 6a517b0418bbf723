#pragma once

#include <memory>

#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "live_features/rewarded_campaign/sequence/rewarded_campaign_popup_wait.h"
#include "platform/di/signal_bus.h"
#include "platform/tasks/frame_task.h"
#include "sequence/engine/new_sequence_element.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The campaign's step of a map sequence: when its list may open the popup, it opens it and
// ends once the popup has closed and, after a watched ad, the reward flight has landed.
class RewardedCampaignSequenceControllerNew : public NewSequenceElement {
  public:
    static constexpr const char* SequencePopup = "Popup_RewardedCampaign";

    bool HasAction() override { return CanOpen(); }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void KillElement() override;

    bool IsWaiting() const { return wait_.IsWaiting(); }

  protected:
    RewardedCampaignSequenceControllerNew(
        std::shared_ptr<PopupManager> popupManager,
        std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
        std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
        std::shared_ptr<di::SignalBus> signalBus);

    virtual bool CanOpen() const = 0;
    void OpenCampaignPopup();
    void CompleteSequence();

    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;

  private:
    RewardedCampaignPopupWait wait_;
};

}  // namespace pev
