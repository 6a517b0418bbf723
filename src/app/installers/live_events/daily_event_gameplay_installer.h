#pragma once

#include "platform/di/installer.h"

namespace pev {

// The daily event's in-level item counter, made when the level scene's context is built and
// disposed with it.
class DailyEventGameplayInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
