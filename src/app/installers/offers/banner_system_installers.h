#pragma once

#include "app/installers/parent_container_installer.h"
#include "platform/di/installer.h"

namespace pev {

// The banners' configuration refresh, frozen configuration and saved state, for the whole run.
class BannerSystemProjectInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
    // The same bindings again; the composition does not call it.
    void BindBanners(di::Container& Container);
};

// The one banner configuration view of the run, bound into the project container from the
// boot scene: a reload of "Main" keeps it.
class BannerSystemMainSceneInstaller final
    : public ParentContainerInstaller<BannerSystemMainSceneInstaller> {
  protected:
    void InstallBindingsInParent(di::Container& parent) override;
};

// Each map and level scene has its own banner controller (test pair and events end with it).
class BannerSystemMapSceneInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

class BannerSystemGameSceneInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
