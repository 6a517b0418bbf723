/*
 * Joins the mix job to the shared bottom booster controller, adding little more than the booster
 * type and the injected parts.
 */
#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_controller.h"
#include "boosters/bottom/mix_job.h"

namespace pev {

// The in-level mix booster; its button signal is SignalEnableBoosterButton<MixController>.
class MixController : public BottomBoosterController {
  public:
    using Interfaces = di::TypeList<IGPBoosterBase>;

    // Its number is 4, not 3, because the enum skips 3.
    GPBoosterType BoosterType() const override { return GPBoosterType::GPBooster4; }

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<MixJob> job) {
        _signalBus = std::move(signalBus);
        _bottomBoosterJob = std::move(job);
    }
};

}  // namespace pev
