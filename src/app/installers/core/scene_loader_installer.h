#pragma once

#include "platform/base/time_span.h"
#include "platform/di/installer.h"

namespace pev {

// The scene loader, made on first use.
class SceneLoaderInstaller : public di::ComponentInstaller {
  public:
    // How long the steps before a scene switch may take.
    static TimeSpan Timeout() { return TimeSpan::FromSeconds(5); }

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
