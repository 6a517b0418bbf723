/*
 * Takes a selected item off the board and flies it to the event counter. Selection first hands the
 * object over from physics to the tweens, then builds one sequence: rise and grow, then fly and
 * shrink. The sequence's completion callback fires the collect signal with the item's event kind
 * and destroys the object. The signal bus comes from injection, and without one the item still
 * flies and is destroyed but nothing is fired.
 */
#include "gameplay/board/daily_event_item.h"

#include <exception>
#include <string>

#include "gameplay/board/ui_holder.h"
#include "gameplay/board/ui_position_to_world_position_helper.h"
#include "platform/base/random.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

namespace {
// The static is built on first use and lives until the program ends, so the reference that
// Settings passes on stays valid.
const EventItemVisualSettings& DefaultSettings() {
    static const EventItemVisualSettings settings;
    return settings;
}
}  // namespace

void DailyEventItem::Constructor(di::Optional<UIHolder> uiHolder,
                                 std::shared_ptr<di::SignalBus> signalBus) {
    _uiHolder = uiHolder.Get();
    _signalBus = std::move(signalBus);
}

// Falls back to the default settings when the item has none set, so callers need no null check.
const EventItemVisualSettings& DailyEventItem::Settings() const {
    const EventItemVisualSettings* s = _eventItemVisualSettings.Get();
    return s ? *s : DefaultSettings();
}

void DailyEventItem::OnSelect() {
    // A second selection during the flight would start another sequence on the same transform and
    // report the item twice.
    if (IsFlying()) return;
    const EventItemVisualSettings& s = Settings();
    engine::Transform* t = transform();
    // Without the counter's anchor the item still leaves the board and is counted.
    const engine::Vector3 counter =
        _uiHolder ? _uiHolder->GetSpecialItemCounterPosition() : t->position();
    const engine::Vector3 target =
        UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(counter, kTargetHeight);
    const float x = Random::Range(-3.0f, 3.0f);
    const float z = Random::Range(-2.0f, 2.0f);

    // From here on the tweens move the transform. The disabled collider no longer touches the
    // pile, and a kinematic body ignores gravity and forces that would pull against the tweens.
    if (physics::Collider* collider = Collider.Get()) collider->SetEnabled(false);
    if (physics::Rigidbody* body = Rigidbody.Get()) body->SetIsKinematic(true);
    t->SetRotation(engine::Quaternion::identity());
    if (!_animator)
        _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kStartRotationTrigger);

    // The end point is chosen around the play area's origin, not around the item: x within 3
    // units, z within 2, at height 5.
    tween::Tween rise = tween::Jump(t, {x, 5.0f, z}, 1.0f, 1, 0.4f).SetEase(tween::Ease::Linear);
    tween::Tween grow =
        tween::Scale(t, s.startScaleValue, s.startScaleDuration).SetEase(tween::Ease::Linear);
    tween::Tween fly =
        tween::Jump(t, target, s.jumpForce, 1, s.MoveDuration).SetEase(tween::Ease::InQuad);
    tween::Tween shrink = tween::Scale(t, s.ScaleDownEndValue, s.ScaleDownDuration);
    // An empty curve has no shape to follow, so the tween then keeps its default ease.
    if (s.scaleDownCurve.length() > 0) shrink.SetEase(s.scaleDownCurve);

    // The callback gets its own object reference, bus and kind instead of `this`, so it doesn't
    // read the item's members when it runs.
    engine::Ref<engine::GameObject> object(gameObject());
    std::shared_ptr<di::SignalBus> bus = _signalBus;
    std::string type = _dailyEventType;
    // Append starts a new step and Join runs beside the step just appended, so the order of these
    // calls sets the pairs: rise with grow, fly with shrink.
    _moveSequence =
        tween::CreateSequence().Append(rise).Join(grow).Append(fly).Join(shrink).OnComplete(
            [object, bus, type = std::move(type)] {
                if (bus) {
                    // A standard exception thrown out of Fire is logged here, so that the Destroy
                    // below still runs and the item doesn't stay behind at the counter.
                    try {
                        bus->Fire(IPevSignalDailyEventGameplayEvents::DailyEventItemCollect{type});
                    } catch (const std::exception& e) {
                        engine::Debug::LogError(std::string("DailyEventItem | collect failed: ") +
                                                e.what());
                    }
                }
                if (engine::GameObject* go = object.Get()) engine::Object::Destroy(go);
            });
}

}  // namespace pev
