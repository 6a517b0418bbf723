#include "ui/toolkit/state_modifiers/change_local_position_base.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void ChangeLocalPositionBase::Awake() {
    // A plain transform moves the same way; UI objects carry a rectangle.
    engine::Transform* rect = gameObject()->rectTransform();
    _rectTransform = engine::Ref<engine::Transform>(rect ? rect : transform());
    SubscribeToEvents();
}

void ChangeLocalPositionBase::Start() {
    if (!useCustomDefaultPosition && _rectTransform)
        defaultPosition = _rectTransform->localPosition();
}

void ChangeLocalPositionBase::ChangePosition(engine::Vector3 position) {
    if (!_rectTransform) return;
    // The sequence dies with the rectangle, so its callback never outlives this component.
    tween::CreateSequence()
        .Insert(0.0f, tween::LocalMove(_rectTransform.Get(), position, moveDuration).SetEase(ease))
        .OnComplete([this] { TriggerAnimationCompleted(); });
}

}  // namespace pev
