#pragma once

#include "platform/di/installer.h"

namespace pev {

// The battle pass for the whole app: its definition (started at once, not awaited by the
// boot), the controller (also the economy's, analytics' and tutorial's IBattlePassController
// and the banner's IBattlePassState) and the saved model (also the IBattlePassOwnership of
// the banner, the user properties and the save migration), read while the container is built.
class BattlePassControllerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
