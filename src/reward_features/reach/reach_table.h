#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/json_fields.h"
#include "platform/base/random.h"

namespace pev {

// One step of a reach track: a chest every `Range` stars or levels, holding one of `Rewards`
// (one candidate, always given, or three, one drawn).
struct ReachStepData {
    std::int32_t Range = 0;
    std::vector<ConsumableData> Rewards;

    ReachStepData() = default;
    ReachStepData(const ReachStepData& other);
    ReachStepData& operator=(const ReachStepData& other);
    ReachStepData(ReachStepData&&) = default;
    ReachStepData& operator=(ReachStepData&&) = default;

    PEV_JSON_FIELDS(ReachStepData, Range, Rewards)
};

// (progress, range); (0, 0) when no step applies.
using ReachProgress = std::pair<std::int32_t, std::int32_t>;

// A step found for a count: its threshold and the step (null: none applies).
struct ReachStep {
    std::int32_t threshold = 0;
    const ReachStepData* step = nullptr;
};

// The lookups both tracks share, over one table's thresholds and steps. A table that is not
// well formed is read safely: lists of unequal length up to the shorter, a step whose range
// is not positive as no step, a step without rewards as a chest that pays nothing.
namespace reach {

// The step of the highest threshold not above `count` (`strict`: below it), walking from the
// last threshold down, as the table is read.
ReachStep FindStep(const std::vector<std::int32_t>& thresholds,
                   const std::vector<ReachStepData>& steps, std::int32_t count, bool strict);

// The chest's contents: the one candidate, else one of the first three drawn evenly (of the
// first two when the list holds only two); empty without a step or without candidates.
ConsumableData Draw(const ReachStepData* step, RandomGenerator& random);

// The problems of a table, one line each (empty when it is well formed), for the log of the
// table's read.
std::vector<std::string> Problems(const char* table, const std::vector<std::int32_t>& thresholds,
                                  const std::vector<ReachStepData>& steps);
void LogProblems(const char* table, const std::vector<std::int32_t>& thresholds,
                 const std::vector<ReachStepData>& steps);

}  // namespace reach

}  // namespace pev
