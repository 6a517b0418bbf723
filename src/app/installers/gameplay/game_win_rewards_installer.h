#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level scene's win-reward accumulator: an empty ConsumableData under "GameWinRewards",
// made when first asked for. The project's carrier of that id is another type and binding.
class GameWinRewardsInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
