#pragma once

#include "app/installers/parent_container_installer.h"
#include "platform/di/container.h"

namespace pev {

// The loader that keeps the current level's asset loaded, bound into the project container
// by the first scene that holds this installer. Bound without an id under IInitializeAsync,
// so the boot check waits for its first load.
class OnCurrentLevelChangeLoadScriptableLevelInstaller
    : public ParentContainerInstaller<OnCurrentLevelChangeLoadScriptableLevelInstaller> {
  protected:
    void InstallBindingsInParent(di::Container& parent) override;
};

}  // namespace pev
