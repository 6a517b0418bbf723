#pragma once

#include "platform/di/installer.h"

namespace pev {

// The popover service; as a per-frame object the container creates it at build.
class PopoverProviderInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
