#pragma once

#include <memory>

#include "live_features/rewarded_campaign/sequence/rewarded_campaign_sequence_controller_new.h"
#include "platform/di/injection.h"

namespace pev {

// After a level: the popup while the campaign may be offered, its popup not yet shown and
// opened fewer than 11 times.
class RewardedCampaignMapSequenceControllerNew final
    : public RewardedCampaignSequenceControllerNew {
  public:
    static constexpr const char* kName = "RewardedCampaignMapSequence";

    PEV_INJECT(RewardedCampaignMapSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
               std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
               std::shared_ptr<di::SignalBus> signalBus)
        : RewardedCampaignSequenceControllerNew(
              std::move(popupManager), std::move(rewardedCampaignSystemController),
              std::move(rewardedCampaignDataModel), std::move(signalBus)) {}

    std::string Name() const override { return kName; }

  protected:
    bool CanOpen() const override {
        return _rewardedCampaignSystemController &&
               _rewardedCampaignSystemController->CanOpenPopupOnMapSequence();
    }
};

// At the session's first map entry: the popup while the campaign may be offered and its popup
// was not shown yet.
class RewardedCampaignSessionSequenceControllerNew final
    : public RewardedCampaignSequenceControllerNew {
  public:
    static constexpr const char* kName = "RewardedCampaignSessionSequence";

    PEV_INJECT(RewardedCampaignSessionSequenceControllerNew,
               std::shared_ptr<PopupManager> popupManager,
               std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
               std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
               std::shared_ptr<di::SignalBus> signalBus)
        : RewardedCampaignSequenceControllerNew(
              std::move(popupManager), std::move(rewardedCampaignSystemController),
              std::move(rewardedCampaignDataModel), std::move(signalBus)) {}

    std::string Name() const override { return kName; }

  protected:
    bool CanOpen() const override {
        return _rewardedCampaignSystemController &&
               _rewardedCampaignSystemController->CanOpenPopupOnSessionSequence();
    }
};

}  // namespace pev
