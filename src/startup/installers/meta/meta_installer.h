#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

class BossterInOutTarget;

// The map scene's meta-game objects; for now the level button's flight target.
class MetaInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<BossterInOutTarget> _metaLevelButtonTarget;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
