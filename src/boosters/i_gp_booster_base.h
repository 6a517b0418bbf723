#pragma once

#include "boosters/gp_booster_type.h"

namespace pev {

// The common contract of the in-level boosters; the generic button signal
// SignalEnableBoosterButton<IGPBoosterBase> is named after it.
class IGPBoosterBase {
  public:
    virtual ~IGPBoosterBase() = default;
    virtual void Init() = 0;
    virtual void Select() = 0;
    virtual void AbortUse() = 0;
    virtual void FinishUsage() = 0;
    virtual GPBoosterType BoosterType() const = 0;
    virtual bool IsRunning() const = 0;
};

}  // namespace pev
