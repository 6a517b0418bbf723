/*
 * Adapts the life controller to the interface the win chain uses for granting lives. It keeps no
 * state of its own.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/life/life_controller.h"
#include "platform/di/injection.h"
#include "ticks/win/i_win_chain_services.h"

namespace pev {

// The win chain's view of the life system.
class LifeControllerLifeAdder : public ILifeAdder {
  public:
    using Interfaces = di::TypeList<ILifeAdder>;

    PEV_INJECT(LifeControllerLifeAdder, std::shared_ptr<LifeController> lifeController)
        : _lifeController(std::move(lifeController)) {}

    // Arguments pass through unchanged, so the controller's rules apply: amounts below 1 throw,
    // larger ones are clipped to the cap.
    void AddLife(std::int64_t amount, bool updateUI, const std::string& source,
                 bool triggerEarnEvent) override {
        _lifeController->AddLife(amount, updateUI, source, triggerEarnEvent);
    }

  private:
    std::shared_ptr<LifeController> _lifeController;
};

}  // namespace pev
