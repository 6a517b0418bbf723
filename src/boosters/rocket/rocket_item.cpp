/*
 * Runs the crown rocket from tap to volley. OnSelect freezes the body and plays a charge tween,
 * whose completion calls Fire; Fire asks the rocket controller for a volley and destroys the item.
 * The volley runs as a detached task that does not need the item any more.
 */
#include "boosters/rocket/rocket_item.h"

#include <typeindex>

#include "foundation/async/task_extensions.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void RocketItem::Constructor(di::Optional<IRocketController> rocketController,
                             std::shared_ptr<ItemHolder> itemHolder) {
    _rocketController = rocketController.Get();
    _itemHolderOwner = std::move(itemHolder);
    // The raw pointer is only a view; _itemHolderOwner keeps the holder alive for as long as this
    // item exists.
    _itemHolder = _itemHolderOwner.get();
}

const RocketVisualSettings& RocketItem::Settings() const {
    static const RocketVisualSettings defaults;
    const RocketVisualSettings* s = rocketVisualSettings.Get();
    return s ? *s : defaults;
}

void RocketItem::OnSelect() {
    PlaySound(kChargeSound);
    if (physics::Rigidbody* body =
            Rigidbody ? Rigidbody.Get() : GetComponent<physics::Rigidbody>()) {
        // A kinematic body is not moved by forces, so physics does not disturb the turn, scale and
        // shake below.
        body->SetIsKinematic(true);
    }
    const RocketVisualSettings& s = Settings();
    engine::Transform* t = transform();
    _attackSequence = tween::CreateSequence();
    _attackSequence.Append(tween::LookAt(t, t->position() + s.RocketLookOffset, s.LookUpDuration));
    _attackSequence.Append(tween::Scale(t, s.ScaleOffset, s.ScaleDuration));
    // Join runs the shake alongside the scaling. With the defaults, the charge lasts 0.25 s for
    // the turn plus 0.25 s for both together, so Fire comes after 0.5 s.
    _attackSequence.Join(tween::ShakeRotation(t, s.ShakeDuration, s.ShakeStrength, s.Vibrato,
                                              s.Randomness, s.FadeOut));
    // The sequence dies with the item's object, so `this` is alive whenever this runs.
    _attackSequence.OnComplete([this] { Fire(); });
}

void RocketItem::Fire() {
    PlayHaptic(kClickHaptic);
    if (physics::Collider* collider =
            Collider ? Collider.Get() : GetComponent<physics::Collider>()) {
        collider->SetEnabled(false);
    }
    // The controller is optional; without it the item still disappears, but no rockets start.
    if (_rocketController) {
        TaskExtensions::FireAndForget(_rocketController
                                          ->CreateRockets(kVolleySize, transform()->position(),
                                                          Settings().RocketSpawnWaitMilliSeconds)
                                          .AsTask());
    }
    engine::Object::Destroy(gameObject());
}

}  // namespace pev
