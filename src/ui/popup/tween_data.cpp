/*
 * Turns designer-made step records into tweens, and a list of them into one paused sequence.
 * BuildSequence asks each step for its tween through GetTween, which settles the target, lets
 * MakeTween pick the motion, then adds the easing and the completion calls. A step that cannot act
 * on its target yields a null handle and is left out of the sequence. End points and jump heights
 * are worked out while building, so restarting a kept sequence repeats the same values.
 */
#include "ui/popup/tween_data.h"

#include "platform/base/random.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/persistent_calls_codec.h"
#include "platform/tween/transform_tweens.h"
#include "ui/popup/visual_tweens.h"

namespace pev {

tween::Tween TweenData::GetTween(engine::Transform* transform) {
    if (transform) objectToTween = engine::Ref<engine::Transform>(transform);
    engine::Transform* target = objectToTween.Get();
    if (!target) return {};
    tween::Tween tween = MakeTween(*target);
    if (!tween) return {};
    // The curve wins over the named ease whenever `useCurve` is set; `ease` is then not read at
    // all.
    if (useCurve) {
        tween.SetEase(curve);
    } else {
        tween.SetEase(tween::EaseFromCode(static_cast<std::int32_t>(ease)));
    }
    // Both the flag and a non-empty list are needed, so calls left in the data stay silent while
    // `callback` is off.
    if (callback && !onStepEvent.empty()) {
        // A copy: the step may be rebuilt or its list replaced while the tween still runs.
        tween.OnComplete([calls = onStepEvent] { calls.Invoke(); });
    }
    return tween;
}

tween::Tween TweenData::MakeTween(engine::Transform& target) const {
    // Null for a plain transform: Move and Jump then give no tween, while Rotate and Scale work on
    // either kind.
    auto* rect = dynamic_cast<engine::RectTransform*>(&target);
    const engine::Vector2 planar{targetVector.x, targetVector.y};
    switch (tweenType) {
        case TweenType::Move:
            if (!rect) return {};
            switch (moveType) {
                case MoveType::Absolute:
                    return tween::AnchorMove(rect, planar, duration);
                case MoveType::Offset:
                    // The end point is fixed here, not at play time: from (10, 20) an offset of
                    // (5, -5) ends at (15, 15), and a restart goes to that same point.
                    return tween::AnchorMove(rect, rect->anchoredPosition() + planar, duration);
                case MoveType::Target: {
                    engine::RectTransform* goal = targetTransform.Get();
                    if (!goal) return {};
                    // The goal's position is read once, so a goal that moves later is not
                    // followed.
                    return tween::Move(rect, goal->position(), duration);
                }
            }
            return {};
        case TweenType::Rotate:
            return tween::Rotate(&target, targetVector, duration, tween::RotateMode::FastBeyond360);
        case TweenType::Scale:
            return tween::Scale(&target, targetVector, duration);
        case TweenType::Color:
            return ColorTween(*target.gameObject(), targetVisual, targetColor, duration);
        case TweenType::Fade:
            return FadeTween(*target.gameObject(), targetVisual, alpha, duration);
        case TweenType::Jump: {
            if (!rect) return {};
            // Drawn once per build: restarts jump equally high, and only a rebuild draws again.
            const float height = Random::Range(jumpPowerRange.x, jumpPowerRange.y);
            return tween::AnchorJump(rect, planar, height, 1, duration);
        }
    }
    return {};
}

tween::Sequence TweenDataList::BuildSequence(engine::Transform* transform) {
    tween::Sequence sequence = tween::CreateSequence();
    sequence.Pause();
    sequence.SetAutoKill(false);
    for (TweenData& step : TweenDatas) {
        tween::Tween tween = step.GetTween(transform);
        // Skipped before it is placed, so it takes no time; a `join` step after it pairs with
        // whatever was added earlier.
        if (!tween) continue;
        // `join` is tested first and wins when `insert` is set too. With 1 s appended, 0.5 s
        // joined and another step appended, the joined one starts with the first and the last
        // starts at 1 s.
        if (step.join) {
            sequence.Join(tween);
        } else if (step.insert) {
            sequence.Insert(step.insertPoint, tween);
        } else {
            sequence.Append(tween);
        }
    }
    return sequence;
}

void RegisterTweenDataTypes() {
    engine::RegisterEnum<TweenType>({{"Move", TweenType::Move},
                                     {"Rotate", TweenType::Rotate},
                                     {"Scale", TweenType::Scale},
                                     {"Color", TweenType::Color},
                                     {"Fade", TweenType::Fade},
                                     {"Jump", TweenType::Jump}});
    engine::RegisterEnum<MoveType>({{"Absolute", MoveType::Absolute},
                                    {"Offset", MoveType::Offset},
                                    {"Target", MoveType::Target}});
    engine::RegisterEnum<VisualType>(
        {{"Image", VisualType::Image}, {"Sprite", VisualType::Sprite}, {"TMP", VisualType::TMP}});
    engine::RegisterStruct<TweenData>()
        .Field("IsTransformAutoSet", &TweenData::IsTransformAutoSet)
        .Field("objectToTween", &TweenData::objectToTween)
        .Field("tweenType", &TweenData::tweenType)
        .Field("moveType", &TweenData::moveType)
        .Field("targetVector", &TweenData::targetVector)
        .Field("targetTransform", &TweenData::targetTransform)
        .Field("jumpPowerRange", &TweenData::jumpPowerRange)
        .Field("targetVisual", &TweenData::targetVisual)
        .Field("targetColor", &TweenData::targetColor)
        .Field("alpha", &TweenData::alpha)
        .Field("useCurve", &TweenData::useCurve)
        .Field("ease", &TweenData::ease)
        .Field("curve", &TweenData::curve)
        .Field("duration", &TweenData::duration)
        .Field("join", &TweenData::join)
        .Field("insert", &TweenData::insert)
        .Field("insertPoint", &TweenData::insertPoint)
        .Field("callback", &TweenData::callback)
        .Field("onStepEvent", &TweenData::onStepEvent);
    engine::RegisterStruct<TweenDataList>()
        .Field("name", &TweenDataList::name)
        .Field("TweenDatas", &TweenDataList::TweenDatas);
}

}  // namespace pev
