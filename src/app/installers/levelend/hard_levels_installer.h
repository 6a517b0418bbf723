#pragma once

#include "levelend/hard_levels/hard_levels_base_so.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The hard-level lists and the popup-name variants every level-end opener asks. The asset is
// injected with the core progress when the container is built, so its sets exist before any
// variant answers. Without an asset every level is normal.
class HardLevelsInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<HardLevelsBaseSO> _hardLevelSO;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
