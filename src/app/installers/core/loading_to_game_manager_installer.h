#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level pictures between the map and an early level. The manager is a component of the
// loading overlay, so the binding serves the one on the overlay the loading-screen installer
// made; that installer must run first.
class LoadingToGameManagerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kNotOnOverlay =
        "LoadingToGameManagerInstaller | The loading overlay holds no LoadingToGameManager.";

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
