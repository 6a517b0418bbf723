#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "platform/di/injection.h"
#include "ui/views/level_view_sources.h"

namespace pev {

// The level's goals as the goal slots of the level popups read them.
class LevelGoalsSourceVared3A : public ILevelGoalsSource {
  public:
    PEV_INJECT(LevelGoalsSourceVared3A,
               std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider)
        : _levelDataProvider(std::move(levelDataProvider)) {}
    std::vector<MissionSlotData> GetLevelGoals() const override;

  private:
    std::shared_ptr<ILevelDataProviderVared3A> _levelDataProvider;
};

// The stars of the record in the carrier "LevelEndData", read at the moment of use (the
// level start replaces the record).
class LevelEndStarsSourceVared3A : public ILevelEndStarsSource {
  public:
    using Carrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;
    PEV_INJECT(LevelEndStarsSourceVared3A,
               di::WithId<"LevelEndData", std::shared_ptr<Carrier>> carrier)
        : _carrier(std::move(carrier)) {}
    std::int32_t LevelStar() const override;

  private:
    std::shared_ptr<Carrier> _carrier;
};

}  // namespace pev
