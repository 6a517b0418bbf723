#pragma once

#include "platform/di/installer.h"

namespace pev {

// The life rule of a level, for the whole run: it keeps no per-level state.
class OnLevelExitTrySpendLifeInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
