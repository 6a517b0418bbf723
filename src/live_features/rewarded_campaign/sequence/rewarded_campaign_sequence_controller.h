/*
 * Declares a chain element that shows the campaign popup, with the open condition left to two
 * small subclasses. The base keeps the wait and the controller; the map and session variants
 * differ only in which question they put to that controller.
 */
#pragma once

#include <memory>

#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "live_features/rewarded_campaign/sequence/rewarded_campaign_popup_wait.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The campaign in the older callback chain: one report per run, no action when its list may
// not open the popup, else completed as the map sequence's element completes.
class RewardedCampaignSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* SequencePopup = "Popup_RewardedCampaign";

    void Construct(
        std::shared_ptr<PopupManager> popupManager,
        std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
        std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
        std::shared_ptr<di::SignalBus> signalBus);

    void StartElementSequence() override;
    bool IsWaiting() const { return wait_ && wait_->IsWaiting(); }

  protected:
    // Asked once at each start, after the check that the wait exists.
    virtual bool CanOpen() const = 0;
    void OpenCampaignPopup();
    void CompleteSequence();
    void OnDestroy() override;

    // Protected because the subclasses' CanOpen reads it; null until Construct.
    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;

  private:
    // Null until Construct, so a start before that reports no action and IsWaiting is false.
    std::unique_ptr<RewardedCampaignPopupWait> wait_;
};

// Without a controller the answer is false, and the element passes its turn with no action.
class RewardedCampaignMapSequenceController : public RewardedCampaignSequenceController {
  protected:
    bool CanOpen() const override {
        return _rewardedCampaignSystemController &&
               _rewardedCampaignSystemController->CanOpenPopupOnMapSequence();
    }
};

class RewardedCampaignSessionSequenceController : public RewardedCampaignSequenceController {
  protected:
    bool CanOpen() const override {
        return _rewardedCampaignSystemController &&
               _rewardedCampaignSystemController->CanOpenPopupOnSessionSequence();
    }
};

}  // namespace pev
