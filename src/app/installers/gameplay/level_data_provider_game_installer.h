#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level scene's level data provider, as itself and its interfaces, made when the context
// is built (that is when it stamps the item templates of the held level).
class LevelDataProviderGameInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
