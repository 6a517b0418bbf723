/*
 * Lets the level flow spend a life without knowing the life controller, by forwarding one call.
 */
#pragma once

#include <memory>

#include "economy/life/life_controller.h"
#include "platform/di/injection.h"
#include "ticks/start/i_life_spender.h"

namespace pev {

// The level flow's view of the life system.
class LifeControllerLifeSpender : public ILifeSpender {
  public:
    using Interfaces = di::TypeList<ILifeSpender>;

    PEV_INJECT(LifeControllerLifeSpender, std::shared_ptr<LifeController> lifeController);

    // False means the level flow got no life; true may also mean unlimited time covered it.
    bool TrySpendLife(bool updateUI) override { return _lifeController->TrySpendLife(updateUI); }

  private:
    std::shared_ptr<LifeController> _lifeController;
};

}  // namespace pev
