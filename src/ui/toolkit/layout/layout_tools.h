#pragma once

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// Gives its own rectangle the height of another one plus an offset, once that frame's
// layout is done.
class GenericContentSizeFixer : public engine::Behaviour {
  public:
    static constexpr const char* kRectNotFound = "GenericContentSizeFixer | Rect not found!";

    engine::Ref<engine::RectTransform> _targetContent;
    float _offset = 0.0f;

  protected:
    // Routines need an enabled behaviour, which Awake does not have yet: the first enable
    // stands for the creation.
    void OnEnable() override;

  private:
    engine::Routine FixAtEndOfFrame();

    bool _started = false;
};

// An axis-aligned box: its centre and half extents.
struct RectBounds {
    engine::Vector3 center;
    engine::Vector3 extents;
};

class RectTransformBoundsFinder : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> _rect;

    RectBounds GetRectTransformBounds() const;
};

class DistanceCalculator : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> firstObject;
    engine::Ref<engine::RectTransform> secondObject;

    float CalculateDistance() const;
};

// Moves its object against a scroll view's vertical position, as a background parallax.
class ScrollRectParallaxEffect : public engine::Behaviour {
  public:
    engine::Ref<engine::ScrollRect> _scrollRect;
    float _scrollSpeed = 0.0f;

    void ParallaxEffect(engine::Vector2 scrollPosition);

  protected:
    void Awake() override;
    // Removes only its own listener: others of the same scroll view keep working.
    void OnDestroy() override { _valueChanged.Reset(); }

  private:
    Subscription _valueChanged;
};

}  // namespace pev
