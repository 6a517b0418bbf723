#pragma once

#include "gameplay/board/platform_controller.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The scene's holder bar: the editor-set instance, as itself and its interfaces, single, at
// once.
class PlatformControllerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<PlatformController> platformController;

    void InstallBindings(di::Container& Container) override;
};

// The item-to-bar bridge, single, at once.
class PlatformableControllerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The registry of the board's items, single, at once.
class HolderInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
