#pragma once

#include <memory>
#include <string>

#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "platform/di/injection.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The panel's rewarded-campaign previews: the test popup shows the campaign it is given.
class CampaignTestActions {
  public:
    static constexpr const char* kMorning = "CampaignMorning";
    static constexpr const char* kAfternoon = "CampaignAfternoon";
    static constexpr const char* kNight = "CampaignNight";
    static constexpr const char* kNewWeek = "CampaignNewWeek";
    static constexpr const char* kMondayAfternoon = "CampaignMondayAfternoon";
    static constexpr const char* kMondayNight = "CampaignMondayNight";

    PEV_INJECT(CampaignTestActions,
               di::Optional<RewardedCampaignSystemController> rewardedCampaignSystemController,
               di::Optional<PopupManager> popupManager);

    // Names the campaign for the test popup and opens it with its background.
    void OpenRewardedCampaign(const std::string& campaignName);

  private:
    std::shared_ptr<RewardedCampaignSystemController> _rewardedCampaignSystemController;
    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
