#pragma once

#include <memory>

#include "foundation/models/daily_event_data_model.h"
#include "live_events/daily_event/data/i_daily_event_db.h"
#include "platform/di/injection.h"

namespace pev {

// The progress kept in the saved model "det". A save stores the kind, progress, step and
// viewed flag as one change, so the file never holds a new kind with the old progress; the
// start level stays as it is.
class DailyEventDBPlayerData : public IDailyEventDB {
  public:
    PEV_INJECT(DailyEventDBPlayerData, std::shared_ptr<DailyEventDataModel> model);

    // A model without a kind gives an empty kind name, and an empty name saves as no kind.
    DailyEventPlayerData LoadData() override;
    void SaveData(const DailyEventPlayerData& playerData) override;

  private:
    std::shared_ptr<DailyEventDataModel> _model;
};

}  // namespace pev
