#pragma once

#include "platform/di/installer.h"

namespace pev {

// Installs the signal bus in the project container and declares every signal type of the
// game on it, so that a signal fired in one scene reaches handlers in any other. Firing a
// type that is not declared here is an error of the bus.
class SignalBusMonoInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
