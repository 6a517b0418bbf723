#pragma once

#include "platform/di/installer.h"

namespace pev {

// What the settings and the general buttons use of later subsystems, in their local form
// until those subsystems bind their own: the reward flight, the user report, the rewarded
// ads settings and the attribution and default analytics back ends. Every binding yields
// to one made earlier in the same container.
class UiNeighbourServicesInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
