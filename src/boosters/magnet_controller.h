/*
 * Joins the magnet job to the shared bottom booster controller, adding little more than the
 * booster type and the injected parts.
 */
#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_controller.h"
#include "boosters/bottom/magnet_job.h"

namespace pev {

// The in-level magnet booster; its button signal is SignalEnableBoosterButton<MagnetController>.
class MagnetController : public BottomBoosterController {
  public:
    using Interfaces = di::TypeList<IGPBoosterBase>;

    GPBoosterType BoosterType() const override { return GPBoosterType::GPBooster2; }

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<MagnetJob> job) {
        // Both parts are stored in inherited members.
        _signalBus = std::move(signalBus);
        _bottomBoosterJob = std::move(job);
    }
};

}  // namespace pev
