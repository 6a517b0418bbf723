/*
 * Adapts level data to what the popups read, with an empty goal list or 0 stars when the source is
 * missing.
 */
#include "gameplay/level/level_view_sources_vared3a.h"

namespace pev {

std::vector<MissionSlotData> LevelGoalsSourceVared3A::GetLevelGoals() const {
    std::vector<MissionSlotData> goals;
    if (!_levelDataProvider) return goals;
    for (const auto& goal : _levelDataProvider->GetLevelGoals())
        goals.push_back(MissionSlotData{goal.ItemCount, goal.GoalIcon});
    return goals;
}

std::int32_t LevelEndStarsSourceVared3A::LevelStar() const {
    // The carrier can be there without a record, so both are checked; 0 stays distinct from a
    // win's 1 to 3.
    return _carrier && _carrier->Data ? _carrier->Data->LevelStar : 0;
}

}  // namespace pev
