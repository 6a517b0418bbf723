#pragma once

#include <memory>

#include "boosters/i_gp_booster_base.h"
#include "platform/di/injection.h"

namespace pev {

class BottomBoosterJob;
class IGPBoosterSpendResult;
namespace di {
class SignalBus;
}

// One booster's use: one at a time, one unit per use. The job starts only when the unit was
// spent; a use without one is aborted, so no path gets the effect for nothing.
class BottomBoosterController : public IGPBoosterBase {
  public:
    void Init() override {}
    void Select() override;
    void AbortUse() override {}
    void FinishUsage() override;
    bool IsRunning() const override { return _isRunning; }

  protected:
    // Set by the concrete controllers' Constructor.
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<BottomBoosterJob> _bottomBoosterJob;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   di::Optional<IGPBoosterSpendResult> spendResult);
    void OnJobDone();

    bool _isRunning = false;
    std::shared_ptr<IGPBoosterSpendResult> _spendResult;
};

}  // namespace pev
