#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// Which chest model each ladder step shows: the first three steps fixed, the top the final
// chest, every other step one of the pool, drawn from a generator with a fixed seed so that
// every opening of the same ladder shows the same chests.
class WinStreakChestHelper : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "WinStreakChestHelper";
    static constexpr std::int64_t kSeed = 23;
    static constexpr int kFixedSteps = 3;
    static constexpr const char* kNoPoolChest =
        "WinStreakChestHelper | Step {0} needs a chest from the pool, but the pool has {1} "
        "chests; the step shows none.";
    static constexpr const char* kNoFixedChest =
        "WinStreakChestHelper | Step {0} needs a fixed chest, but the fixed list has {1}; the "
        "step shows none.";
    static constexpr const char* kNoFinalChest =
        "WinStreakChestHelper | The top step has no final chest; it shows none.";

    std::vector<engine::Ref<engine::ObjectTemplate>> firstPartWinStreakChestList;
    std::vector<engine::Ref<engine::ObjectTemplate>> randomWinStreakChestList;
    engine::Ref<engine::ObjectTemplate> finalChest;
    std::vector<std::int32_t> availableIndices;
    std::int32_t previousIndex = -1;

    // One pool index per step, from the fixed seed.
    void InitChestList(int count);
    // The step's chest model; null (logged) when the lists cannot serve the step.
    const engine::ObjectTemplate* GetChestObject(int stepIndex, bool isFinalStep) const;
    const engine::ObjectTemplate* GetRandomChestObject(int stepIndex) const;
};

}  // namespace pev
