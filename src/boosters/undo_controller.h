/*
 * Fits the shared bottom-booster controller to undo: this class supplies the booster type and an
 * UndoJob, and the rest of the behaviour is inherited.
 */
#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_controller.h"
#include "boosters/bottom/undo_job.h"

namespace pev {

// The in-level undo booster; its button signal is SignalEnableBoosterButton<UndoController>.
class UndoController : public BottomBoosterController {
  public:
    using Interfaces = di::TypeList<IGPBoosterBase>;

    GPBoosterType BoosterType() const override { return GPBoosterType::GPBooster1; }

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<UndoJob> job) {
        // Both members belong to the base class, so its logic depends on this injection.
        _signalBus = std::move(signalBus);
        _bottomBoosterJob = std::move(job);
    }
};

}  // namespace pev
