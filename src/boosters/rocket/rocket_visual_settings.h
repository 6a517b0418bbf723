#pragma once

#include "platform/engine/data_asset.h"
#include "platform/engine/math/animation_curve.h"
#include "platform/engine/math/vector3.h"

namespace pev {

// The flight of one rocket from its launch point to its target.
class RocketAttackVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "RocketAttackVisualSettings";

    // Added to the midpoint between launch point and target, so the flight arcs.
    engine::Vector3 MovePeakMiddleOffset{0.0f, 2.0f, 0.0f};
    float MovePeakDuration = 1.0f;
    // No keys: the flight runs linearly.
    engine::AnimationCurve AnimationCurve;
};

// The charge of the crown rocket item before its volley.
class RocketVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "RocketVisualSettings";

    int RocketSpawnWaitMilliSeconds = 300;
    float LookUpDuration = 0.25f;
    // Up plus back: the item tips its nose up and away from the camera.
    engine::Vector3 RocketLookOffset{0.0f, 1.0f, -1.0f};
    engine::Vector3 ScaleOffset{3.0f, 2.0f, 3.0f};
    float ScaleDuration = 0.25f;
    float ShakeDuration = 0.25f;
    float ShakeStrength = 10.0f;
    int Vibrato = 10;
    float Randomness = 90.0f;
    bool FadeOut = true;
};

}  // namespace pev
