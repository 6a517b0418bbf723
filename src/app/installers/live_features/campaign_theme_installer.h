#pragma once

#include "live_features/campaign_theme/data/campaign_theme_data.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The theme campaign for the whole app: its entries, its rules, the saved state.
class CampaignThemeInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kCampaignDataKey =
        "live_features/campaign_theme/CampaignThemeData";

    engine::Ref<CampaignThemeDataSO> campaignDatas;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
