#pragma once

#include <cstdint>

#include "gameplay/level/i_can_spawn_power_ups.h"
#include "platform/di/injection.h"

namespace pev {

// This game spawns no power-ups on the board, so no tick ever waits for one.
class Vared3ACanSpawnPowerUps : public ICanSpawnPowerUps {
  public:
    using Interfaces = di::TypeList<ICanSpawnPowerUps>;

    bool CanSpawnPowerUps(std::int32_t) const override { return false; }
    bool IsSpawningPowerUps() const override { return _isSpawningPowerUps; }
    void SetIsSpawningPowerUps(bool) override {}
    bool WillSpawn(MPPowerUpSource) const override { return false; }

  private:
    bool _isSpawningPowerUps = false;
};

}  // namespace pev
