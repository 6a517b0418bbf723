#pragma once

#include "platform/di/installer.h"

namespace pev {

// The meta rewards: their data set, started at once, and the controller that reads it.
class MetaRewardSystemInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
