#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "purchases/remove_ads/remove_ads_campaign_data.h"

namespace pev {

// The remove-ads campaign of the project: its stage data and its stage clock.
class RemoveAdsCampaignInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kCampaignDataKey = "purchases/RemoveAdsCampaignData";

    engine::Ref<RemoveAdsCampaignData> _removeAdsCampaignData;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
