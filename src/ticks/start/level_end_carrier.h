#pragma once

#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"

namespace pev {

// The application-wide carriers the level flow reads at the moment of use: the record is
// replaced at every level start, so ticks hold the carrier, never the record.
using LevelEndCarrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;
using ScriptableLevelCarrier = DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>;

}  // namespace pev
