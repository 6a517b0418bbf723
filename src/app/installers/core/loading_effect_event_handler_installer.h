#pragma once

#include "platform/di/installer.h"

namespace pev {

// The hub of the level-loading fades, there from the start for the overlay that listens to it.
class LoadingEffectEventHandlerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
