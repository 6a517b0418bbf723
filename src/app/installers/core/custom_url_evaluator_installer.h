#pragma once

#include "platform/di/installer.h"

namespace pev {

// The remote content address. Created while the container is built, so the remote path is
// known before anything waits for it (the level loads do).
class CustomUrlEvaluatorInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
