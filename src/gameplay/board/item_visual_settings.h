/*
 * Holds the visual tunings of board items as three data assets: one shared by all items, one for
 * standard items and one for the daily event item. They are plain values with no logic, so an edit
 * here acts only through the code that reads the field. Each initialiser is the value an instance
 * has until something else sets it.
 */
#pragma once

#include "platform/engine/data_asset.h"
#include "platform/engine/math/animation_curve.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/tween/ease.h"

namespace pev {

// Highlight, kick, mix and destruction tunings of every item.
class ItemBaseVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "ItemBaseVisualSettings";

    float FingerEnterScaleDuration = 0.1f;
    float FingerEnterScaleOffset = 1.15f;
    float ForceOffset = 100.0f;
    float FingerEnterForceMinVelocity = 2.0f;
    float MixRotationSpeed = 5.0f;
    float MixForceMultiplier = 25.0f;
    float ScaleDuration = 1.0f;
    engine::Vector2 ShaderValueOffset{-0.2f, -0.2f};
    float ShaderValueDuration = 1.0f;
};

// Flight, hop and merge tunings of a standard item.
class StandardItemVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "StandardItemVisualSettings";

    // A duration in seconds, despite the name.
    float MoveSpeed = 20.0f;
    engine::Vector3 PlatformLookingRotation{-90.0f, 180.0f, 0.0f};
    float MoveJumpPower = 3.0f;
    int MoveJumpCount = 1;
    engine::AnimationCurve scaleCurve;
    // This offset and the next three share one default, so the left, middle and right paths differ
    // only once they are tuned apart.
    engine::Vector3 MergePathLeftItemOffset{0.0f, 2.0f, 1.0f};
    engine::Vector3 MergePathMiddleOffset{0.0f, 2.0f, 1.0f};
    engine::Vector3 MergePathRightOffset{0.0f, 2.0f, 1.0f};
    engine::Vector3 MergeCenterOffset{0.0f, 2.0f, 1.0f};
    float MergeJumpDuration = 0.25f;
    // InBack first runs backwards past its start, so an item shrinking to MergeScaleEndValue
    // swells briefly before it goes to zero.
    tween::Ease MergeScaleEase = tween::Ease::InBack;
    float MergeScaleDownDuration = 0.25f;
    engine::Vector3 MergeScaleEndValue{0.0f, 0.0f, 0.0f};
    // Starts unset, so code that spawns it has to check for null.
    engine::Ref<engine::ObjectTemplate> MergeParticlePrefab;
    float ShiftDuration = 0.1f;
    float ShiftJumpPower = 1.0f;
    int ShiftJumpCount = 1;
};

// The daily event item's flight to its counter.
class EventItemVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "EventItemVisualSettings";

    float MoveDuration = 1.0f;
    float jumpForce = 0.0f;
    engine::Vector3 startScaleValue{0.0f, 0.0f, 0.0f};
    float startScaleDuration = 0.0f;
    engine::Vector3 ScaleDownEndValue{1.0f, 1.0f, 1.0f};
    float ScaleDownDuration = 1.0f;
    engine::AnimationCurve scaleDownCurve;
};

}  // namespace pev
