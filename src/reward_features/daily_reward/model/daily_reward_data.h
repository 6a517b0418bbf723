#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// Copies of a list of reward sets (the sets themselves are move-only).
inline std::vector<ConsumableData> CopyRewardSets(const std::vector<ConsumableData>& sets) {
    std::vector<ConsumableData> copy;
    for (const auto& set : sets) copy.push_back(set.Copy());
    return copy;
}

// One calendar day: every set is granted on its claim; the cell shows the first.
struct DailyRewardConsumableData {
    std::vector<ConsumableData> ConsumableDataReward;
    // Travels with the data; the day is chosen by list position.
    std::int32_t DayIndex = 0;

    DailyRewardConsumableData() = default;
    DailyRewardConsumableData(const DailyRewardConsumableData& other)
        : ConsumableDataReward(CopyRewardSets(other.ConsumableDataReward)),
          DayIndex(other.DayIndex) {}
    DailyRewardConsumableData& operator=(const DailyRewardConsumableData& other) {
        if (this != &other) {
            ConsumableDataReward = CopyRewardSets(other.ConsumableDataReward);
            DayIndex = other.DayIndex;
        }
        return *this;
    }
    DailyRewardConsumableData(DailyRewardConsumableData&&) = default;
    DailyRewardConsumableData& operator=(DailyRewardConsumableData&&) = default;

    PEV_JSON_FIELDS(DailyRewardConsumableData, ConsumableDataReward, DayIndex)
};

// A streak chest: paid by the claim that raises the streak to its level.
struct DailyRewardBigConsumableData {
    std::vector<ConsumableData> ConsumableDataReward;
    std::int32_t BigDailyRewardLevel = 0;

    DailyRewardBigConsumableData() = default;
    DailyRewardBigConsumableData(const DailyRewardBigConsumableData& other)
        : ConsumableDataReward(CopyRewardSets(other.ConsumableDataReward)),
          BigDailyRewardLevel(other.BigDailyRewardLevel) {}
    DailyRewardBigConsumableData& operator=(const DailyRewardBigConsumableData& other) {
        if (this != &other) {
            ConsumableDataReward = CopyRewardSets(other.ConsumableDataReward);
            BigDailyRewardLevel = other.BigDailyRewardLevel;
        }
        return *this;
    }
    DailyRewardBigConsumableData(DailyRewardBigConsumableData&&) = default;
    DailyRewardBigConsumableData& operator=(DailyRewardBigConsumableData&&) = default;

    PEV_JSON_FIELDS(DailyRewardBigConsumableData, ConsumableDataReward, BigDailyRewardLevel)
};

// The calendar's table: the days by position, the chests in ascending level order.
class DailyRewardData : public IHasVersion {
  public:
    std::int32_t version = 0;
    std::vector<DailyRewardConsumableData> NormalDailyRewardConsumableDatas;
    std::vector<DailyRewardBigConsumableData> BigDailyRewardConsumableDatas;

    int Version() const override { return version; }

    PEV_JSON_FIELDS(DailyRewardData, version, NormalDailyRewardConsumableDatas,
                    BigDailyRewardConsumableDatas)
};

class DailyRewardInitializer : public RemoteServiceDataInitializer<DailyRewardData> {
  public:
    static constexpr const char* kPersistentFileName = "DR";
    static constexpr const char* kRemoteConfigKey = "DailyReward";
    static constexpr const char* kResourcesFilePath = "DailyReward";

    PEV_INJECT(DailyRewardInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
