#pragma once

#include "platform/di/injection.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// The daily event while no event runs: the blank event, never available, with nothing to
// move or save; no current event, the blank type and the first step.
class BlankDailyEventController : public IDailyEventController {
  public:
    bool IsEventAvailable() const override { return false; }
    void ResetTempProgress() override { tempProgress_ = 0; }
    // The blank event has no progress to keep.
    void SaveTempProgress() override { tempProgress_ = 0; }
    void SaveData() override {}

  private:
    int tempProgress_ = 0;
};

class BlankDailyEventManager : public IDailyEventManager {
  public:
    using Interfaces = di::TypeList<IDailyEventManager>;

    IDailyEventController* Controller() override { return &controller_; }

  private:
    BlankDailyEventController controller_;
};

}  // namespace pev
