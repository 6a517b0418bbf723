#pragma once

#include <cstdint>

#include "gameplay/level/mp_power_up_source.h"

namespace pev {

// The gate the button and crown-booster ticks ask before waiting for power-ups to spawn.
class ICanSpawnPowerUps {
  public:
    virtual ~ICanSpawnPowerUps() = default;
    virtual bool CanSpawnPowerUps(std::int32_t count) const = 0;
    virtual bool IsSpawningPowerUps() const = 0;
    virtual void SetIsSpawningPowerUps(bool value) = 0;
    virtual bool WillSpawn(MPPowerUpSource source) const = 0;
};

}  // namespace pev
