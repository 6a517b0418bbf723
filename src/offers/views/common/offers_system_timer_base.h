#pragma once

#include <cstdint>

#include "foundation/behaviours/slow_behaviour.h"

namespace pev {

// The once-a-second countdown of the offer and banner timers: shows D, D-1, ..., 0, then runs
// the finish actions and stops (RemainingTime -1) until it is enabled again or the app
// resumes. A finish the offers refused (the countdown ran ahead of the clock) asks for a
// reload with ReloadValuesAtNextStep, so the countdown picks the offer up again.
class OffersSystemTimerBase : public SlowBehaviour {
  public:
    std::int64_t RemainingTime = -1;

  protected:
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void SlowLateTick() override;

    // Sets RemainingTime from what is counted; finishes at once when that already ended.
    virtual void GetValues() = 0;
    virtual void UpdateText(std::int64_t text) = 0;
    virtual void OnTimerFinishActions() = 0;

    void ReloadValuesAtNextStep() { _reloadValues = true; }

  private:
    bool _reloadValues = false;
};

}  // namespace pev
