#pragma once

namespace pev {

// The rewarded life of the life shop: one life into the saved model when a video rewards.
class IRewardedAdLifeShop {
  public:
    virtual ~IRewardedAdLifeShop() = default;
    virtual void OnRewardedSuccess() = 0;
    virtual void OnRewardedFail() = 0;
};

// The rewarded campaign as the life shop sees it.
class IRewardedCampaignSystemController {
  public:
    virtual ~IRewardedCampaignSystemController() = default;
    // True while the cooldown after the last rewarded life runs.
    virtual bool GetIsLifeBannerCampaignAvailable() const = 0;
};

}  // namespace pev
