#pragma once

#include "platform/di/container.h"
#include "platform/di/installer.h"

namespace pev {

// Binds the player's core models: the balance sheet and its display copy "UIPlayerData",
// the synchroniser between them, the core progress and the settings. The providers are
// non-lazy, so the save files are read while the container is built.
class PlayerDataInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kUIPlayerDataId = "UIPlayerData";

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
