#pragma once

#include "platform/di/installer.h"

namespace pev {

// The daily event's schedule (started at once, not awaited by the boot) and the player's
// saved progress, read while the container is built.
class DailyEventEventInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
