/*
 * Joins the freeze job to the shared bottom booster controller, adding little more than the
 * booster type and the injected parts.
 */
#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_controller.h"
#include "boosters/bottom/freeze_job.h"

namespace pev {

// The in-level freeze booster; its button signal is SignalEnableBoosterButton<FreezeController>.
class FreezeController : public BottomBoosterController {
  public:
    using Interfaces = di::TypeList<IGPBoosterBase>;

    GPBoosterType BoosterType() const override { return GPBoosterType::GPBooster3; }

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<FreezeJob> job) {
        // Both parts are stored in inherited members.
        _signalBus = std::move(signalBus);
        _bottomBoosterJob = std::move(job);
    }
};

}  // namespace pev
