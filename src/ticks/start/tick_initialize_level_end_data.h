#pragma once

#include <memory>

#include "gameplay/level/i_meta_data_provider_vared3a.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {

// Puts a new, empty level-end record into the carrier, then the level's goal list into it.
class TickInitializeLevelEndData : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                   std::shared_ptr<IMetaDataProviderVared3A> levelDataProvider);

    std::shared_ptr<LevelEndCarrier> _levelEndDataVared3A;
    std::shared_ptr<IMetaDataProviderVared3A> _levelDataProviderVared3A;
};

}  // namespace pev
