#pragma once

#include "platform/di/installer.h"

namespace pev {

// The project's daily-event manager: the blank event until the live-events subsystem runs
// real ones.
class DailyEventManagerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
