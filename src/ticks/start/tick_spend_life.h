#pragma once

#include <memory>

#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "ticks/start/i_life_spender.h"

namespace pev {

// Spends one life, display copy included; a refusal (no life left) is ignored. The level's
// first input already spends a life, so no default list holds this tick.
class TickSpendLife : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<ILifeSpender> lifeController);

    std::shared_ptr<ILifeSpender> _lifeController;
};

}  // namespace pev
