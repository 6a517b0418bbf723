#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_job.h"

namespace pev {

namespace di {
class SignalBus;
}

// Sends the right-most settled item of the holder bar back to the board; the use is done at
// once, before the item lands.
class UndoJob : public BottomBoosterJob {
  public:
    std::string BottomBoosterAnimationSound() const override { return "UndoJobAnimationSound"; }
    std::string BottomBoosterHapticName() const override { return "UndoJobAnimationHaptic"; }
    void DoJob(std::function<void()> onJobDone) override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<di::SignalBus> signalBus) {
        _signalBus = std::move(signalBus);
    }

    std::shared_ptr<di::SignalBus> _signalBus;
};

}  // namespace pev
