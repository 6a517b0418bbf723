#pragma once

#include "platform/di/installer.h"

namespace pev {

// The build's revision, read once at start-up.
class CommitHashLoaderInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
