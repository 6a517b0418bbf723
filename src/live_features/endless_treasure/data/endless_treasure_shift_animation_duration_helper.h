#pragma once

#include <cstdint>

#include "platform/engine/data_asset.h"

namespace pev {

// The timings of the treasure popup's shift after a claim, in seconds; eases by code
// (tween::EaseFromCode; 0: the library's default).
class EndlessTreasureShiftAnimationDurationHelper : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureShiftAnimationDurationHelper";

    float ClaimAnimationDuration = 1.0f;
    float ScaleDownAndDeleteAnimationDuration = 1.0f;
    float ShiftBgColorAnimationDuration = 1.0f;
    float ScaleUpAnimationDuration = 1.0f;
    float MoveAnimationDuration = 1.0f;
    float WaitBeforeMoveDuration = 0.9f;
    std::int32_t ScaleDownAndDeleteAnimationEase = 0;
    std::int32_t ScaleUpAnimationEase = 0;
    std::int32_t MoveAnimationEase = 0;
    std::int32_t ShiftBgColorAnimationEase = 0;
};

}  // namespace pev
