#pragma once

#include "platform/di/installer.h"

namespace pev {

// The rewarded campaign for the whole app: its document, the saved campaign and life-banner
// states, the weekday schedule and the controller, in that order.
class RewardedCampaignSystemInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
