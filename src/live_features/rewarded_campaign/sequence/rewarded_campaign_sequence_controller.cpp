/*
 * Runs the campaign popup as one element of a callback chain. Construct must come first, since it
 * builds the wait; the start then either reports no action or opens the popup, and the wait's
 * callback reports completion.
 */
#include "live_features/rewarded_campaign/sequence/rewarded_campaign_sequence_controller.h"

#include <utility>

namespace pev {

void RewardedCampaignSequenceController::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
    std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
    std::shared_ptr<di::SignalBus> signalBus) {
    _rewardedCampaignSystemController = std::move(rewardedCampaignSystemController);
    wait_ = std::make_unique<RewardedCampaignPopupWait>(
        std::move(popupManager), std::move(rewardedCampaignDataModel), std::move(signalBus));
}

void RewardedCampaignSequenceController::StartElementSequence() {
    if (!wait_ || !CanOpen()) {
        OnSequenceElementNoAction();
        return;
    }
    OpenCampaignPopup();
}

void RewardedCampaignSequenceController::OpenCampaignPopup() {
    wait_->Open([this] { CompleteSequence(); });
}

void RewardedCampaignSequenceController::CompleteSequence() {
    if (wait_) wait_->Release();
    OnSequenceElementCompleted();
}

// Destroying the element drops the callback, which captures this, so a later close or flight
// reports nothing.
void RewardedCampaignSequenceController::OnDestroy() {
    if (wait_) wait_->Release();
}

}  // namespace pev
