#pragma once

#include "platform/engine/data_asset.h"
#include "platform/engine/math/animation_curve.h"
#include "platform/tween/ease.h"

namespace pev {

// The timing of the daily event's map fly-in and of its in-level "+amount" pop-up.
class DailyEventInOutParameters : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "DailyEventInOutParameters";

    // Seconds.
    float mapInOutDuration = 0.0f;
    // After a fixed 0.2 s.
    float mapInOutWaitDuration = 0.0f;
    float mapInOutBackgroundOpenDuration = 0.0f;
    float mapInOutBackgroundCloseDuration = 0.0f;
    float mapInOutScaleDuration = 0.0f;
    // Easing of the first pop to 1.5.
    engine::AnimationCurve scaleCurve;
    float jumpPower = 0.0f;
    tween::Ease mapInOutEase = tween::Ease::Linear;
    float gameInOutDuration = 0.0f;
    float gameInOutOffSetY = 0.0f;
    // 0..1.
    float gameInOutFadeValue = 0.0f;
};

}  // namespace pev
