#pragma once

#include "platform/di/installer.h"

namespace pev {

// The offers' price tier for the whole run: its rules and its saved model, read at start-up.
class TierSystemProjectInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
