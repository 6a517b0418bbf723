/*
 * Asks the injected life spender for one life and drops the result, ending without yielding.
 */
#include "ticks/start/tick_spend_life.h"

#include <utility>

namespace pev {

void TickSpendLife::Construct(std::shared_ptr<ILifeSpender> lifeController) {
    _lifeController = std::move(lifeController);
}

engine::Routine TickSpendLife::Tick() {
    _lifeController->TrySpendLife(true);
    co_return;
}

}  // namespace pev
