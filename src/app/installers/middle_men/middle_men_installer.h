#pragma once

#include "platform/di/installer.h"

namespace pev {

// The project-wide connectors between subsystems that must not include each other; each is
// made when the project container is built and lives as long as the app.
class MiddleMenInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
