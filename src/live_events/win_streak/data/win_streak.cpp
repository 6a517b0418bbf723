/*
 * Copies the win-streak document from the outside in: the document copies its configuration, the
 * configuration its steps, and a step its two reward sets through their own Copy. Fields are
 * listed by hand, so a new field left out here would keep its default value in copies.
 */
#include "live_events/win_streak/data/win_streak.h"

#include <utility>

namespace pev {

WinStreakStepData WinStreakStepData::Copy() const {
    WinStreakStepData copy;
    copy.StepStreakCount = StepStreakCount;
    copy.TotalStreakCount = TotalStreakCount;
    copy.ConsumableDataRewards = ConsumableDataRewards.Copy();
    copy.ConsumableDataRewardsForFinalStep = ConsumableDataRewardsForFinalStep.Copy();
    copy.IsItFinalStep = IsItFinalStep;
    return copy;
}

WinStreakData WinStreakData::Copy() const {
    WinStreakData copy;
    copy.Key = Key;
    copy.FeatureType = FeatureType;
    // A plain assignment is enough, because the entries hold just two integers and a string.
    copy.WinStreakActiveDaysList = WinStreakActiveDaysList;
    copy.HeaderLocalizationKey = HeaderLocalizationKey;
    copy.NormalScreenSloganLocalizationKey = NormalScreenSloganLocalizationKey;
    copy.TimeUpScreenSloganLocalizationKey = TimeUpScreenSloganLocalizationKey;
    copy.CompletedScreenSloganLocalizationKey = CompletedScreenSloganLocalizationKey;
    copy.WinStreakStepDataList = CopyList(WinStreakStepDataList);
    copy.IsItCustomWinStreak = IsItCustomWinStreak;
    return copy;
}

std::vector<WinStreakStepData> WinStreakData::CopyList(
    const std::vector<WinStreakStepData>& steps) {
    std::vector<WinStreakStepData> copies;
    copies.reserve(steps.size());
    for (const auto& step : steps) copies.push_back(step.Copy());
    return copies;
}

// The parameter type carries its namespace because the member of the same name hides the type
// inside the class.
WinStreak::WinStreak(std::int32_t version, ::pev::WinStreakData winStreakData)
    : version(version), WinStreakData(std::move(winStreakData)) {}

WinStreak WinStreak::Copy() const {
    return WinStreak(version, WinStreakData.Copy());
}

}  // namespace pev
