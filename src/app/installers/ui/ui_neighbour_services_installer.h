#pragma once

#include "platform/di/installer.h"

namespace pev {

// What the settings and the general buttons use of later subsystems, in their local form
// until those subsystems bind their own: the reward flight, the user report, the rewarded
// ads settings, and a silent sound service while the app binds none. The analytics back ends
// are the project context's. Every binding yields to one made earlier in the same container.
class UiNeighbourServicesInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
