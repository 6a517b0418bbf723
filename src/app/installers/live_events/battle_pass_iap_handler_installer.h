#pragma once

#include "platform/di/installer.h"

namespace pev {

// The premium purchase's follow-up, made when a buy button first asks for it. It opens the
// pass screens on the scene's popup manager, so each main scene binds its own.
class BattlePassIAPHandlerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
