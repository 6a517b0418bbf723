/*
 * Opens the test popup for a campaign name, handing the name over through a field of the campaign
 * controller; if the controller or the popup manager is absent, it logs and does neither.
 */
#include "qa/panel/actions/campaign_test_actions.h"

#include <utility>

#include "live_features/rewarded_campaign/map/rewarded_campaign_map_button.h"
#include "qa/panel/actions/panel_numbers.h"

namespace pev {

CampaignTestActions::CampaignTestActions(
    di::Optional<RewardedCampaignSystemController> rewardedCampaignSystemController,
    di::Optional<PopupManager> popupManager)
    : _rewardedCampaignSystemController(std::move(rewardedCampaignSystemController).Get()),
      _popupManager(std::move(popupManager).Get()) {}

void CampaignTestActions::OpenRewardedCampaign(const std::string& campaignName) {
    if (!_rewardedCampaignSystemController || !_popupManager)
        return PanelNumbers::LogMissing("OpenRewardedCampaign", "rewarded campaign");
    // Stored before the popup opens, because the OpenPopup call does not carry the campaign's
    // name.
    _rewardedCampaignSystemController->CampaignPopupTestName = campaignName;
    _popupManager->OpenPopup(RewardedCampaignPopupNames::kTestPopup, true);
}

}  // namespace pev
