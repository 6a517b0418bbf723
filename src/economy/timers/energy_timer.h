#pragma once

#include <memory>

#include "economy/timers/consumable_timer_base.h"
#include "foundation/models/player_data.h"
#include "platform/di/injection.h"

namespace pev {

class LifeController;

// The lives' countdown: the unlimited time while it runs (device clock), else the time to
// the next life, which also lets the life controller catch up.
class EnergyTimer : public ConsumableTimerBase<PlayerData> {
  protected:
    void GetValues() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&EnergyTimer::_lifeController),
                      di::Field(&EnergyTimer::_playerData))

    std::shared_ptr<LifeController> _lifeController;
    std::shared_ptr<pev::PlayerData> _playerData;
};

}  // namespace pev
