#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"

namespace pev {

// One window of the week: whole days from the week anchor, Monday 08:00 UTC.
struct WinStreakActiveDays {
    std::int32_t StartDayIndex = 0;
    std::int32_t FinishDayIndex = 0;
    // The run's name in analytics.
    std::string EventName;

    PEV_JSON_FIELDS(WinStreakActiveDays, StartDayIndex, FinishDayIndex, EventName)
};

// One rung of the ladder.
struct WinStreakStepData {
    // The wins of this step alone (the ladder views show it).
    std::int32_t StepStreakCount = 0;
    // The wins from the start of the run that reach the step.
    std::int32_t TotalStreakCount = 0;
    ConsumableData ConsumableDataRewards;
    // Paid instead when the step is the top of the run's ladder.
    ConsumableData ConsumableDataRewardsForFinalStep;
    // The ladder may end here.
    bool IsItFinalStep = false;

    // Both counts, the flag and copies of both reward sets.
    WinStreakStepData Copy() const;

    PEV_JSON_FIELDS(WinStreakStepData, StepStreakCount, TotalStreakCount, ConsumableDataRewards,
                    ConsumableDataRewardsForFinalStep, IsItFinalStep)
};

// The configuration of the feature: the week's windows, the full ladder (bottom step
// first) and the ladder popup's texts.
struct WinStreakData {
    std::string Key;
    std::string FeatureType;
    std::vector<WinStreakActiveDays> WinStreakActiveDaysList;
    std::string HeaderLocalizationKey;
    std::string NormalScreenSloganLocalizationKey;
    std::string TimeUpScreenSloganLocalizationKey;
    std::string CompletedScreenSloganLocalizationKey;
    std::vector<WinStreakStepData> WinStreakStepDataList;
    // A custom win streak has no behaviour in this game.
    bool IsItCustomWinStreak = false;

    // The texts and the flag, a new window list with the same entries, every step copied.
    WinStreakData Copy() const;
    static std::vector<WinStreakStepData> CopyList(const std::vector<WinStreakStepData>& steps);

    // Nothing to prepare either way; kept so the document keeps its serialisation hooks.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    PEV_JSON_FIELDS(WinStreakData, Key, FeatureType, WinStreakActiveDaysList, HeaderLocalizationKey,
                    NormalScreenSloganLocalizationKey, TimeUpScreenSloganLocalizationKey,
                    CompletedScreenSloganLocalizationKey, WinStreakStepDataList,
                    IsItCustomWinStreak)
};

// The remote document "WinStreak": a copy replaces the local one only with a higher version.
class WinStreak : public IHasVersion {
  public:
    WinStreak() = default;
    WinStreak(std::int32_t version, ::pev::WinStreakData winStreakData);

    int Version() const override { return version; }
    WinStreak Copy() const;

    std::int32_t version = 0;
    ::pev::WinStreakData WinStreakData;

    PEV_JSON_FIELDS(WinStreak, version, WinStreakData)
};

}  // namespace pev
