/*
 * Copies the two level lists into hash sets at injection and tests the current level against them
 * at each query.
 */
#include "levelend/hard_levels/hard_levels_base_so.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {
namespace {

std::unordered_set<std::int32_t> SetOf(const engine::Ref<HardLevelSO>& list) {
    // An unset list becomes an empty set, so no level matches it.
    if (!list) return {};
    const auto& levels = list->LevelIndex();
    return {levels.begin(), levels.end()};
}

}  // namespace

void HardLevelsBaseSO::Construct(std::shared_ptr<CoreDataModel> coreDataModel) {
    _coreDataModel = std::move(coreDataModel);
    if (!hardLevels || !superHardLevels)
        engine::Debug::LogWarning(
            "HardLevelsBaseSO | A level list is not set; its levels count as normal.");
    _hardLevelSet = SetOf(hardLevels);
    _superHardLevelSet = SetOf(superHardLevels);
}

int HardLevelsBaseSO::GetLevelState() const {
    // Without a data model the level is 0, which 1-based lists do not hold, so the answer is
    // Normal.
    const int level = CurrentLevel();
    if (IsLevelHard(level)) return HardLevelState::Hard;
    if (IsLevelSuperHard(level)) return HardLevelState::SuperHard;
    return HardLevelState::Normal;
}

}  // namespace pev
