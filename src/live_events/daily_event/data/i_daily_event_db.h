#pragma once

#include "ticks/level_end/daily_event_types.h"

namespace pev {

// Where the daily-event controller keeps the player's progress.
class IDailyEventDB {
  public:
    virtual ~IDailyEventDB() = default;
    virtual DailyEventPlayerData LoadData() = 0;
    virtual void SaveData(const DailyEventPlayerData& playerData) = 0;
};

}  // namespace pev
