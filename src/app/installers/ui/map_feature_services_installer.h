#pragma once

#include "platform/di/installer.h"

namespace pev {

// What the map's banners ask of later subsystems, bound to their implementations.
class MapFeatureServicesInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
