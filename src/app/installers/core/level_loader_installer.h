#pragma once

#include "app/installers/parent_container_installer.h"
#include "platform/di/container.h"

namespace pev {

// The level loader, bound into the project container by the first scene that holds this
// installer, so the loaded level and its handles outlive the scene.
class LevelLoaderInstaller : public ParentContainerInstaller<LevelLoaderInstaller> {
  protected:
    void InstallBindingsInParent(di::Container& parent) override;
};

}  // namespace pev
