#pragma once

#include <string>
#include <vector>

#include "platform/engine/math/animation_curve.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/persistent_call.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace pev {

enum class TweenType { Move = 0, Rotate = 1, Scale = 2, Color = 3, Fade = 4, Jump = 5 };
enum class MoveType { Absolute = 0, Offset = 1, Target = 2 };
// Which component of the target a Color or Fade step drives.
enum class VisualType { Image = 0, Sprite = 1, TMP = 2 };

// One designer-made tween step. The field order is the one the editor data is written in.
struct TweenData {
    bool IsTransformAutoSet = false;
    engine::Ref<engine::Transform> objectToTween;
    TweenType tweenType = TweenType::Move;
    MoveType moveType = MoveType::Absolute;
    engine::Vector3 targetVector;
    engine::Ref<engine::RectTransform> targetTransform;
    engine::Vector2 jumpPowerRange;
    VisualType targetVisual = VisualType::Image;
    engine::Color targetColor = engine::Color::white();
    float alpha = 0.0f;
    bool useCurve = false;
    tween::Ease ease = tween::Ease::Unset;
    engine::AnimationCurve curve;
    float duration = 1.0f;
    bool join = false;
    bool insert = false;
    float insertPoint = 0.0f;
    bool callback = false;
    engine::PersistentCalls onStepEvent;

    // One tween of this step, or a null handle when the target lacks what the step drives.
    // A given transform becomes the step's target for good.
    tween::Tween GetTween(engine::Transform* transform = nullptr);

  private:
    tween::Tween MakeTween(engine::Transform& target) const;
};

// A named list of steps that plays as one sequence.
struct TweenDataList {
    std::string name;
    std::vector<TweenData> TweenDatas;

    // A new sequence of the steps, paused and kept after it completes so it can be
    // restarted. With a transform, every step aims at it.
    tween::Sequence BuildSequence(engine::Transform* transform = nullptr);
};

// The document forms of both records (and their enums), for data assets and templates.
void RegisterTweenDataTypes();

}  // namespace pev
