#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {

// Puts a new level-end record into the carrier with the current level and the level asset's
// revision, which the win chain reports.
class TickSetLevelEndData : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   di::WithId<"ScriptableLevel", std::shared_ptr<ScriptableLevelCarrier>> level);

    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<ScriptableLevelCarrier> _levelDataCarrier;
};

}  // namespace pev
