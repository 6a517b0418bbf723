#pragma once

#include "platform/di/installer.h"

namespace pev {

// The prefetch of the live events' content: bound under its own type only, so the boot's
// bundle downloads do not include it.
class LiveEventInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
